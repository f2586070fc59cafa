#pragma once
// The engine's whole-file writer for the workbench's names: a file the
// workbench writes (a saved log, an exported chart) is the complete new
// file or the untouched old one, with the system's reason when it fails.

#include <QByteArray>
#include <QString>

#include <string>

namespace kilnwise::workbench {

// The name as the engine takes it: UTF-8 with the system's separators.
std::string EnginePath(const QString& path);

// Writes bytes whole to path. False, with the reason, when it cannot.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& reason);

} // namespace kilnwise::workbench
