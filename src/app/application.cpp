#include "app/application.h"
#include "app/launch_show_command.h"
#include "app/startup_probe.h"
#include "ui/message_box.h"

#include <QIcon>
#include <QWidget>

#include <cstring>
#include <stdexcept>

namespace kilnwise::app {

namespace {

constexpr const char* Version = KILNWISE_VERSION;

// Qt keeps a reference to the argument count and to the vector for the life
// of the application object, of which a process has one: static storage.
char fallbackProgramName[64] = {};
char* programNameOnly[] = {fallbackProgramName, nullptr};
int programNameCount = 1;

int& ProgramNameOnly(int argc, char** argv, const ApplicationIdentity& identity) {
    if (argc > 0 && argv[0] != nullptr)
        programNameOnly[0] = argv[0];
    else
        std::strncpy(fallbackProgramName, identity.programName, sizeof fallbackProgramName - 1);
    return programNameCount;
}

QIcon ApplicationIcon(const ApplicationIdentity& identity) {
    QIcon icon;
    for (int side : {16, 32})
        icon.addFile(QStringLiteral("%1-%2.png").arg(QLatin1String(identity.iconResource)).arg(side), QSize(side, side));
    return icon;
}

} // namespace

const ApplicationIdentity& KilnwiseIdentity() {
    static const ApplicationIdentity identity{"kilnwise", "Kilnwise", "", KILNWISE_DESKTOP_ID, ":/icons/kilnwise"};
    return identity;
}

KilnwiseApplication::KilnwiseApplication(int& argc, char** argv, const ApplicationIdentity& identity)
    : QApplication(ProgramNameOnly(argc, argv, identity), programNameOnly) {
    const QString title = QString::fromUtf8(identity.title);
    setOrganizationName(QString::fromUtf8(identity.organisation));
    setApplicationName(title);
    // Qt appends the display name to window captions that do not already end
    // with it: the main windows' captions do and stay as set, and any other
    // window names the program it belongs to.
    setApplicationDisplayName(title);
    setApplicationVersion(QString::fromLatin1(Version));
    setDesktopFileName(QString::fromLatin1(identity.desktopId));
    setWindowIcon(ApplicationIcon(identity));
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
