#include "app/end_on_signal.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>

#include <windows.h>

#include <utility>

namespace kilnwise::app {

namespace {

// WM_ENDSESSION with wParam TRUE: the session ends and the process is
// ended once the message is answered, so the work is done inside it. The
// message is passed on to Qt as well.
class EndSessionFilter : public QAbstractNativeEventFilter {
public:
    explicit EndSessionFilter(std::function<void(int)> end) : end_(std::move(end)) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->message == WM_ENDSESSION && msg->wParam == TRUE && !ended_) {
            ended_ = true;
            end_(0);
        }
        return false;
    }

private:
    std::function<void(int)> end_;
    bool ended_ = false;
};

} // namespace

void EndOnSignal(QCoreApplication& app, std::function<void(int code)> end) {
    // Outlives the application object; its destructor unregisters it.
    static EndSessionFilter filter(std::move(end));
    app.installNativeEventFilter(&filter);
}

} // namespace kilnwise::app
