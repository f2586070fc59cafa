#pragma once
// Saving a finished file under the name the user chose: written to a
// temporary file beside the target and renamed over it only once whole, so
// that a failed save leaves the target as it was.

#include <QString>

namespace kilnwise::workbench {

// Copies source to target byte for byte. False, with a sentence naming the
// file and the reason, when it cannot.
bool SaveCopy(const QString& source, const QString& target, QString& error);

} // namespace kilnwise::workbench
