#pragma once
// Records the first modal message box that appears and dismisses it, so a
// test can drive code that shows a box and blocks until it is closed.

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>

struct ShownMessageBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

class MessageBoxWatcher : public QObject {
public:
    MessageBoxWatcher();

    // The box seen since construction, if any.
    const std::optional<ShownMessageBox>& Seen() const { return seen_; }

private:
    void Poll();

    QTimer timer_;
    std::optional<ShownMessageBox> seen_;
};
