#pragma once
// The application's modal message box: one OK button, an icon, a caption and
// a text of lines separated by '\n'. Where the window system is Windows' own
// it is the system's message box, owned by the given window, which the
// system disables while the box is up; elsewhere, and on Windows under a
// platform without native windows (the offscreen one of the tests), it is
// Qt's, modal to the application.

class QString;
class QWidget;

enum class MessageBoxIcon { Information, Error };

void ShowMessageBox(QWidget* owner, const QString& caption, const QString& text, MessageBoxIcon icon);

// Qt's own box, whatever the platform.
void ShowQtMessageBox(QWidget* owner, const QString& caption, const QString& text, MessageBoxIcon icon);
