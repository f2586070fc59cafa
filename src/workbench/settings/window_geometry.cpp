#include "workbench/settings/window_geometry.h"

#include "workbench/settings/settings_write.h"

#include <QByteArray>
#include <QSettings>
#include <QWidget>

namespace kilnwise::workbench {

namespace {
constexpr const char* GeometryKey = "window/geometry";
} // namespace

void SaveWindowGeometry(const QWidget& window) {
    QSettings settings;
    settings.setValue(GeometryKey, window.saveGeometry());
    SaveSettingsNow(settings);
}

bool RestoreWindowGeometry(QWidget& window) {
    const QByteArray geometry = QSettings().value(GeometryKey).toByteArray();
    // restoreGeometry also moves a window kept on a screen that has gone
    // back onto one that is there.
    return !geometry.isEmpty() && window.restoreGeometry(geometry);
}

} // namespace kilnwise::workbench
