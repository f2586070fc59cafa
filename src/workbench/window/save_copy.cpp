#include "workbench/window/save_copy.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kilnwise::workbench {

namespace {

QString Quoted(const QString& path) { return QLatin1Char('\'') + QDir::toNativeSeparators(path) + QLatin1Char('\''); }

} // namespace

bool SaveCopy(const QString& source, const QString& target, QString& error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(Quoted(source), in.errorString());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(Quoted(target), out.errorString());
        return false;
    }
    constexpr qint64 Chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(Chunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            error = QStringLiteral("cannot read %1: %2").arg(Quoted(source), in.errorString());
            out.cancelWriting();
            return false;
        }
        if (out.write(bytes) != bytes.size()) {
            error = QStringLiteral("cannot write %1: %2").arg(Quoted(target), out.errorString());
            out.cancelWriting();
            return false;
        }
    }
    // The rename happens here, and only when every byte reached the disk.
    if (!out.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(Quoted(target), out.errorString());
        return false;
    }
    return true;
}

} // namespace kilnwise::workbench
