#pragma once
// Values read back from the settings store, each checked before it is used:
// a file edited by hand, or written by another version, may hold anything
// ("fahrenheit=2", "alloy=99"). A value that is not one the program writes
// is the setting's default, so every part that reads a setting reads the
// same thing.

#include <QString>

class QSettings;

namespace kilnwise::workbench {

// true or false as the store writes them ("true", "false"), or 1 and 0;
// anything else is fallback.
bool ReadStoredBool(const QSettings& settings, const QString& key, bool fallback);

// A whole number from 0 to count - 1; anything else (out of range, a
// fraction, text) is fallback.
int ReadStoredIndex(const QSettings& settings, const QString& key, int count, int fallback);

} // namespace kilnwise::workbench
