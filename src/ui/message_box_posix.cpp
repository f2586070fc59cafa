/*
 * Hands the request on unchanged to Qt's box, which blocks until closed.
 */
#include "ui/message_box.h"

void ShowMessageBox(QWidget* owner, const QString& caption, const QString& text, MessageBoxIcon icon) {
    ShowQtMessageBox(owner, caption, text, icon);
}
