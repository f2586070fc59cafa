#include "ui/message_box.h"

#include <QLabel>
#include <QMessageBox>
#include <QShowEvent>

namespace {

// A message box that keeps each line of its text on one line. QMessageBox
// wraps text wider than half the screen, which on a small or scaled screen
// would break a line of the About text in two.
class TUnwrappedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        // The label's font is final once the box is polished, which it is
        // by now; QMessageBox sizes itself in its own showEvent.
        if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            label->setWordWrap(false);
            label->setMinimumWidth(label->sizeHint().width());
        }
        QMessageBox::showEvent(event);
    }
};

} // namespace

void ShowQtMessageBox(QWidget* owner, const QString& caption, const QString& text, MessageBoxIcon icon) {
    TUnwrappedMessageBox box(icon == MessageBoxIcon::Error ? QMessageBox::Critical : QMessageBox::Information,
                             caption, text, QMessageBox::Ok, owner);
    box.exec();
}
