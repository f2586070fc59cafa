#pragma once
// Opt-in measurement point for bench/startup.sh: when the program is started
// with KILNWISE_STARTUP_PROBE set, it reports the moment its window's first
// frame has been painted and flushed to the window system, with its resident
// memory and the processor time it has used up to that moment. Without the
// variable nothing is installed.
//
// Header-only and Qt-only so that the benchmark's bare comparison window
// reports through exactly the same code.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace kilnwise::app {

inline constexpr const char* StartupProbeVariable = "KILNWISE_STARTUP_PROBE";

namespace detail {

inline long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

inline long long Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: runs once this paint, and the flush that follows it in
            // the same repaint, have completed.
            QMetaObject::invokeMethod(this, [this] { Report(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void Report() {
        std::fprintf(stderr, "startup-probe first-paint-ns %lld rss-kib %ld cpu-ns %lld\n",
                     Nanoseconds(CLOCK_REALTIME), ResidentKiB(), Nanoseconds(CLOCK_PROCESS_CPUTIME_ID));
        std::fflush(stderr);
        deleteLater();
    }
};

} // namespace detail

inline void ReportFirstPaintIfAsked(QWidget* window) {
    if (std::getenv(StartupProbeVariable) == nullptr)
        return;
    window->installEventFilter(new detail::FirstPaintProbe(window));
}

} // namespace kilnwise::app
