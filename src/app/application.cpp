#include "app/application.h"
#include "app/launch_show_command.h"
#include "app/startup_probe.h"
#include "ui/message_box.h"

#include <QIcon>
#include <QWidget>

#include <stdexcept>

namespace kilnwise::app {

namespace {

constexpr const char* Title = "Kilnwise";
constexpr const char* DesktopId = KILNWISE_DESKTOP_ID;
constexpr const char* Version = KILNWISE_VERSION;

// Qt keeps a reference to the argument count and to the vector for the life
// of the application object, of which a process has one: static storage.
char fallbackProgramName[] = "kilnwise";
char* programNameOnly[] = {fallbackProgramName, nullptr};
int programNameCount = 1;

int& ProgramNameOnly(int argc, char** argv) {
    if (argc > 0 && argv[0] != nullptr)
        programNameOnly[0] = argv[0];
    return programNameCount;
}

QIcon ApplicationIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/kilnwise-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/kilnwise-32.png"), QSize(32, 32));
    return icon;
}

} // namespace

KilnwiseApplication::KilnwiseApplication(int& argc, char** argv)
    : QApplication(ProgramNameOnly(argc, argv), programNameOnly) {
    setApplicationName(QString::fromLatin1(Title));
    // Qt appends the display name to window captions that do not already end
    // with it; every caption of this program does, so they stay as set.
    setApplicationDisplayName(QString::fromLatin1(Title));
    setApplicationVersion(QString::fromLatin1(Version));
    setDesktopFileName(QString::fromLatin1(DesktopId));
    setWindowIcon(ApplicationIcon());
}

bool KilnwiseApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowErrorBox(ExceptionMessage(std::current_exception()));
        return false;
    }
}

QString ExceptionMessage(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Library messages quote the user's text, which the window passes as UTF-8.
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

void ShowErrorBox(const QString& message) {
    ShowMessageBox(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(), message,
                   MessageBoxIcon::Error);
}

int RunMainWindow(const MainWindowFactory& createMainWindow) {
    std::unique_ptr<QWidget> mainWindow;
    try {
        mainWindow = createMainWindow();
        if (!mainWindow)
            throw std::runtime_error("The main window could not be created.");
        ReportFirstPaintIfAsked(mainWindow.get());
        ShowAsLaunched(*mainWindow);
    } catch (...) {
        ShowErrorBox(ExceptionMessage(std::current_exception()));
        return 1;
    }
    return QApplication::exec();
}

} // namespace kilnwise::app
