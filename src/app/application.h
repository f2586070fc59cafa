#pragma once
// The application object and the start-up sequence around the main window.

#include "app/application_identity.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

class QWidget;

namespace kilnwise::app {

// The one QApplication of the process. Its constructor sets the program's
// names, version and icon from its identity. Qt is given the program name
// alone, so Qt's own options (-reverse, -stylesheet, -qwindowtitle and the
// like) cannot change the window; a program that takes a file name reads it
// from the command line itself. An exception that escapes the handling of
// one event is reported in the error box and the event loop goes on with the
// next event: the program holds no data an interrupted handler could spoil.
class KilnwiseApplication : public QApplication {
public:
    KilnwiseApplication(int& argc, char** argv, const ApplicationIdentity& identity = KilnwiseIdentity());

    bool notify(QObject* receiver, QEvent* event) override;
};

// The text the error box shows for an exception: its own message when it
// has one.
QString ExceptionMessage(const std::exception_ptr& error);

// Modal error box captioned with the application title: error icon, one OK
// button, `message` as its text. Returns when the user has dismissed it.
void ShowErrorBox(const QString& message);

using MainWindowFactory = std::function<std::unique_ptr<QWidget>()>;

// Creates the main window, shows it and runs the event loop until the last
// window closes. Returns the process exit code: the loop's (0 after a normal
// close), or 1 when creating or showing the window threw; that exception is
// reported in the error box first.
int RunMainWindow(const MainWindowFactory& createMainWindow);

} // namespace kilnwise::app
