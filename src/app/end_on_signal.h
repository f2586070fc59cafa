#pragma once
// Ends the program as a close would when the system asks it to end: on
// POSIX at SIGTERM (a logout, a service manager, kill), SIGINT (Ctrl+C in
// the terminal that started it) and SIGHUP (that terminal closed); on
// Windows when the session ends. What the program holds in temporary
// files goes with it.

#include <functional>

class QCoreApplication;

namespace kilnwise::app {

// For the life of app. On POSIX, end(code) runs in the event loop, after
// the signal handler has returned, with 128 + the signal's number, and
// should leave the event loop so that destructors run. On Windows the
// process is ended as soon as the end-of-session message is answered:
// end(0) runs at once, inside that message, and must do what has to be
// done there.
void EndOnSignal(QCoreApplication& app, std::function<void(int code)> end);

} // namespace kilnwise::app
