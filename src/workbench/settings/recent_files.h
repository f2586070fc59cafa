#pragma once
// The logs opened last, newest first, for File > Recent files; kept between
// runs in the platform's settings store.

#include <QString>
#include <QStringList>

namespace kilnwise::workbench {

inline constexpr int RecentFilesKept = 8;

QStringList LoadRecentFiles();
// Puts the path first, dropping an earlier entry of the same file and any
// beyond RecentFilesKept; returns the new list.
QStringList AddRecentFile(const QString& path);
// Drops the path (a file that has gone, or that cannot be read any more).
QStringList RemoveRecentFile(const QString& path);
void ClearRecentFiles();

} // namespace kilnwise::workbench
