#include "workbench/mapping/run_aside.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <chrono>
#include <exception>
#include <future>
#include <thread>

namespace kilnwise::workbench {

namespace {

// Work done within this shows no busy cursor and spins no event loop.
constexpr std::chrono::milliseconds Quick{30};

} // namespace

void RunAside(const std::function<void()>& work) {
    QEventLoop loop;
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    std::thread worker([&] {
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    if (finished.wait_for(Quick) != std::future_status::ready) {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Quits once the worker has asked it to, however early it asked.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        QApplication::restoreOverrideCursor();
    }
    worker.join();
    finished.get();
}

} // namespace kilnwise::workbench
