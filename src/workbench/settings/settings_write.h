#pragma once
// The settings written now and checked, rather than by QSettings when it
// is destroyed, where a failure goes unseen. On a full disk QSettings
// renames a cut-off file over the settings file and still says NoError:
// a written file is checked for every key it should hold, and a cut-off one
// gets the earlier settings back. A failure is told to the window through
// SettingsWrites, with the reason.

#include <QObject>
#include <QString>

class QSettings;

namespace kilnwise::workbench {

class SettingsWrites : public QObject {
    Q_OBJECT

public:
    static SettingsWrites& instance();

signals:
    // The settings in file could not be written, for the reason given; the
    // file holds the settings saved before unless earlierKept is false (a
    // cut-off file that could not be put back).
    void failed(const QString& file, const QString& reason, bool earlierKept);
    void saved();

private:
    SettingsWrites() = default;
};

// Writes what settings holds to its store now; false (told to
// SettingsWrites) when it could not.
bool SaveSettingsNow(QSettings& settings);

} // namespace kilnwise::workbench
