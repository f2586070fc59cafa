#include "workbench/settings/stored_values.h"

#include <QSettings>
#include <QVariant>

namespace kilnwise::workbench {

bool ReadStoredBool(const QSettings& settings, const QString& key, bool fallback) {
    const QVariant value = settings.value(key);
    // A native store may hand back a bool or a number; a file, text.
    if (value.typeId() == QMetaType::Bool) return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return fallback;
}

int ReadStoredIndex(const QSettings& settings, const QString& key, int count, int fallback) {
    const QVariant value = settings.value(key);
    if (!value.isValid()) return fallback;
    bool whole = false;
    // toInt reads "2" and 2 alike, and refuses "2.5", "x" and "".
    const int index = value.toString().trimmed().toInt(&whole);
    return whole && index >= 0 && index < count ? index : fallback;
}

} // namespace kilnwise::workbench
