#include "app/window_system_start.h"
#include "app/application.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace kilnwise::app {

namespace {

#if defined(Q_OS_WIN)
constexpr std::string_view DefaultPlatform = "windows";
#else
constexpr std::string_view DefaultPlatform = "xcb";
#endif

struct HeldMessage {
    QtMsgType type;
    // Qt passes file, function and category names from static storage.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
// The program starting: Qt's message handler takes no context of ours.
const char* startingProgram = "kilnwise";

std::string PlatformAskedFor() {
    const QByteArray asked = qgetenv("QT_QPA_PLATFORM");
    return asked.isEmpty() ? std::string(DefaultPlatform) : asked.toStdString();
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The only fatal message while the application object is created is
        // the window system's: Qt would abort right after this returns.
        const std::string line = WindowSystemFailureLine(startingProgram, PlatformAskedFor(), std::getenv("DISPLAY"),
                                                         std::getenv("WAYLAND_DISPLAY")) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Nothing has been created that needs an orderly end, and Qt is half
        // initialised: leave without running its clean-up.
        std::_Exit(1);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

std::unique_ptr<KilnwiseApplication> StartApplication(int& argc, char** argv, const ApplicationIdentity& identity) {
    startingProgram = identity.programName;
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrFail);
    auto app = std::make_unique<KilnwiseApplication>(argc, argv, identity);
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        qt_message_output(message.type,
                          QMessageLogContext(message.file, message.line, message.function, message.category),
                          message.text);
    }
    return app;
}

std::string WindowSystemFailureLine(std::string_view program, std::string_view platform, const char* display,
                                    const char* waylandDisplay) {
    // "xcb:option=value" passes options, "wayland;xcb" lists fallbacks: the
    // first name is the one that failed first.
    const std::string_view name = platform.substr(0, platform.find_first_of(":;"));
    const std::string prefix = std::string(program) + ": ";
    if (name == "xcb") {
        if (display == nullptr || *display == '\0')
            return prefix + "cannot open a display: DISPLAY is not set";
        return prefix + "cannot open the display '" + display + "'";
    }
    if (name.substr(0, 7) == "wayland") {
        const char* socket = waylandDisplay != nullptr && *waylandDisplay != '\0' ? waylandDisplay : "wayland-0";
        return prefix + "cannot open the display '" + socket + "'";
    }
    return prefix + "cannot start the window system '" + std::string(name) + "'";
}

} // namespace kilnwise::app
