#include "workbench/settings/settings_write.h"

#include "atmosphere/files/whole_file_write.h"
#include "workbench/window/whole_file.h"

#include <QFile>
#include <QSettings>

#include <string>

namespace kilnwise::workbench {

namespace {

// The store is a file (an INI file), not the Windows registry or a macOS
// property list, whose writes the system makes whole.
bool FileBacked(const QSettings& settings) {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return settings.format() == QSettings::IniFormat;
#else
    return settings.format() == QSettings::IniFormat || settings.format() == QSettings::NativeFormat;
#endif
}

// QSettings writes an INI file as section lines ("[units]"), blank lines
// between sections, and one line per key, a line break or a special
// character inside a value escaped. A file cut off anywhere lacks a key's
// line or its line's end.
bool HoldsEveryKey(const QByteArray& file, qsizetype keys) {
    if (keys == 0) return true;
    if (!file.endsWith('\n')) return false;
    qsizetype keyLines = 0;
    for (QByteArray line : file.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty() && !line.startsWith('[')) ++keyLines;
    }
    return keyLines == keys;
}

// Every key of the store, whatever group settings is in.
qsizetype KeysWritten(QSettings& settings) {
    const QString group = settings.group();
    while (!settings.group().isEmpty()) settings.endGroup();
    const qsizetype keys = settings.allKeys().size();
    if (!group.isEmpty()) settings.beginGroup(group);
    return keys;
}

QByteArray Contents(const QString& path, bool& exists) {
    QFile file(path);
    exists = file.exists();
    return exists && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Puts the earlier bytes back over the cut-off file, in place: the space
// the cut-off file holds is reused, so this fits where a new copy might not.
bool PutBack(const QString& path, const QByteArray& earlier, bool existed) {
    if (!existed) return QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.write(earlier) == earlier.size() && file.flush() &&
           file.resize(earlier.size());
}

// QSettings says no reason; the system says it to a file written beside
// the settings as large as they could take (twice the earlier settings and
// some), which is then dropped.
QString WhyNotWritten(const QString& path, qint64 earlierSize) {
    atmosphere::WholeFileWriter probe(EnginePath(path));
    if (const auto refused = probe.Open()) return QString::fromStdString(*refused);
    const std::string block(64 * 1024, '\0');
    for (qint64 written = 0; written < 2 * earlierSize + 64 * 1024; written += static_cast<qint64>(block.size())) {
        if (const auto failure = probe.Write(block)) return QString::fromStdString(*failure);
    }
    if (QFile::exists(path + QStringLiteral(".lock")))
        return QStringLiteral("its lock file '%1.lock' is held by another program").arg(path);
    return QStringLiteral("the file written was incomplete, and the system gave no reason");
}

} // namespace

SettingsWrites& SettingsWrites::instance() {
    static SettingsWrites writes;
    return writes;
}

bool SaveSettingsNow(QSettings& settings) {
    const QString path = settings.fileName();
    const bool file = FileBacked(settings);
    bool existed = false;
    const QByteArray earlier = file ? Contents(path, existed) : QByteArray();
    // The status keeps the first error: one from before (a program without
    // an organisation's name starts with AccessError) says nothing of this
    // write, which the file itself then shows. A FormatError is a file that
    // could not be read, and is written anew.
    const bool statusTells = settings.status() == QSettings::NoError;
    settings.sync();
    bool written = !statusTells || settings.status() != QSettings::AccessError;
    bool earlierKept = true;
    if (written && file) {
        bool exists = false;
        written = HoldsEveryKey(Contents(path, exists), KeysWritten(settings));
        if (!written) earlierKept = PutBack(path, earlier, existed);
    }
    if (written) {
        emit SettingsWrites::instance().saved();
        return true;
    }
    emit SettingsWrites::instance().failed(
        path, file ? WhyNotWritten(path, earlier.size()) : QStringLiteral("the system refused to store them"),
        earlierKept);
    return false;
}

} // namespace kilnwise::workbench
