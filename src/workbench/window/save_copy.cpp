#include "workbench/window/save_copy.h"

#include "atmosphere/files/whole_file_write.h"
#include "workbench/window/whole_file.h"

#include <QDir>
#include <QFile>

#include <string_view>

namespace kilnwise::workbench {

namespace {

QString Quoted(const QString& path) { return QLatin1Char('\'') + QDir::toNativeSeparators(path) + QLatin1Char('\''); }

QString CannotWrite(const QString& target, const std::string& reason) {
    return QStringLiteral("cannot write %1: %2").arg(Quoted(target), QString::fromStdString(reason));
}

} // namespace

bool SaveCopy(const QString& source, const QString& target, QString& error) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(Quoted(source), in.errorString());
        return false;
    }
    // Until the commit the target is the old file; a writer dropped on a
    // failure takes its temporary file with it.
    atmosphere::WholeFileWriter out(EnginePath(target));
    if (const auto failure = out.Open()) {
        error = CannotWrite(target, *failure);
        return false;
    }
    constexpr qint64 Chunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(Chunk);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError) {
            error = QStringLiteral("cannot read %1: %2").arg(Quoted(source), in.errorString());
            return false;
        }
        if (const auto failure = out.Write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
            error = CannotWrite(target, *failure);
            return false;
        }
    }
    // The rename happens here, and only when every byte reached the disk.
    if (const auto failure = out.Commit()) {
        error = CannotWrite(target, *failure);
        return false;
    }
    return true;
}

} // namespace kilnwise::workbench
