#include "workbench/settings/recent_files.h"

#include "workbench/settings/settings_write.h"

#include <QFileInfo>
#include <QSettings>

namespace kilnwise::workbench {

namespace {

constexpr const char* RecentFilesKey = "files/recent";

void Store(const QStringList& files) {
    QSettings settings;
    settings.setValue(RecentFilesKey, files);
    SaveSettingsNow(settings);
}

// The same file however it was named: relative, with "..", or (on Windows)
// in another letter case.
bool SameFile(const QString& a, const QString& b) { return QFileInfo(a) == QFileInfo(b); }

} // namespace

QStringList LoadRecentFiles() {
    QStringList files = QSettings().value(RecentFilesKey).toStringList();
    files.removeAll(QString());
    if (files.size() > RecentFilesKept) files.resize(RecentFilesKept);
    return files;
}

QStringList AddRecentFile(const QString& path) {
    QStringList files = RemoveRecentFile(path);
    files.prepend(QFileInfo(path).absoluteFilePath());
    if (files.size() > RecentFilesKept) files.resize(RecentFilesKept);
    Store(files);
    return files;
}

QStringList RemoveRecentFile(const QString& path) {
    QStringList files = LoadRecentFiles();
    files.removeIf([&](const QString& file) { return SameFile(file, path); });
    Store(files);
    return files;
}

void ClearRecentFiles() { Store({}); }

} // namespace kilnwise::workbench
