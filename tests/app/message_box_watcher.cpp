#include "message_box_watcher.h"

#include <QApplication>
#include <QPushButton>

MessageBoxWatcher::MessageBoxWatcher() {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &MessageBoxWatcher::Poll);
    timer_.start();
}

void MessageBoxWatcher::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    if (!seen_)
        seen_ = ShownMessageBox{box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
    // Press OK as a user would; a box without one must still not hang the test.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->done(QMessageBox::Cancel);
}
