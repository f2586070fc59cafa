/*
 * Watches the events of the whole application for a modal window being shown, then deals with that
 * window one zero timer later. Its handler leaves the queue at the Show event, not when the timer
 * fires, so handlers match windows in order of appearance. A window with no handler, or still
 * visible after its handler ran, is recorded by title and dismissed.
 */
#include "modal_dialog_guard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

ModalDialogGuard::ModalDialogGuard() { qApp->installEventFilter(this); }

ModalDialogGuard::~ModalDialogGuard() { qApp->removeEventFilter(this); }

void ModalDialogGuard::expect(Handler handler) { expected_.push_back(std::move(handler)); }

bool ModalDialogGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) {
            Handler handler;
            if (!expected_.empty()) {
                handler = std::move(expected_.front());
                expected_.pop_front();
            }
            handle(widget, std::move(handler));
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalDialogGuard::handle(QWidget* dialog, Handler handler) {
    // Closing a dialog from inside its Show event, before its exec() has
    // started the event loop, would leave that loop running forever: wait for
    // the loop to deliver this zero timer instead.
    QPointer<QWidget> guarded(dialog);
    // The guard is the timer's context object, so destroying it cancels the call. The QPointer
    // becomes null if the dialog is deleted first.
    QTimer::singleShot(0, this, [this, guarded, handler = std::move(handler)] {
        if (guarded.isNull()) {
            return;
        }
        if (handler) {
            handler(guarded);
            if (guarded.isNull() || !guarded->isVisible()) {
                return;
            }
            failures_ << QStringLiteral("left open: ") + guarded->windowTitle();
        } else {
            failures_ << QStringLiteral("unexpected: ") + guarded->windowTitle();
        }
        if (auto* asDialog = qobject_cast<QDialog*>(guarded.data())) {
            asDialog->reject();
        } else {
            guarded->close();
        }
    });
}
