#pragma once
// Keeps a modal dialog from hanging a test. While a guard lives, every modal
// window that appears is handed to the next expected handler, or, when none
// is expected, recorded as unexpected and closed. Handlers run from the
// dialog's own event loop, once it is running, so they can inspect the
// dialog and close it as a user would.

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>

class QWidget;

class ModalDialogGuard : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<void(QWidget* dialog)>;

    ModalDialogGuard();
    ~ModalDialogGuard() override;

    // The next modal window goes to this handler, which must close it.
    void expect(Handler handler);

    int pendingExpectations() const { return static_cast<int>(expected_.size()); }
    // Window titles of the modal windows that appeared without being expected,
    // and of expected ones their handler left open.
    QStringList failures() const { return failures_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handle(QWidget* dialog, Handler handler);

    std::deque<Handler> expected_;
    QStringList failures_;
};
