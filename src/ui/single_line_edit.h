#pragma once
// An edit box of one line, as a dialog's text field is:
//
// - Text that arrives in one piece (a paste by key, by the context menu or
//   by the middle button, a drop, an input method's commit) is taken up to
//   its first line break. A line break never enters the text: a spreadsheet
//   cell copied as "1049\r\n" pastes as "1049".
// - Shift+F10 opens the context menu, as the Menu key does.
// - The menu bar's keyboard mode takes the focus and gives it back; the
//   selection and the caret are then as the user left them.

#include <QClipboard>
#include <QLineEdit>

class TSingleLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TSingleLineEdit(QWidget* parent = nullptr);

    // The text in front of the first line break (CR, LF, U+2028 or U+2029),
    // or all of it when there is none.
    static QString FirstLine(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void PasteLine(QClipboard::Mode mode);
    void OpenContextMenuFromKeyboard(Qt::KeyboardModifiers modifiers);

    // What the selection was when the menu bar took the focus: QLineEdit
    // drops it then, and does not bring it back.
    struct Selection {
        bool saved = false;
        int anchor = 0;
        int cursor = 0;
    };
    Selection beforeMenuBar_;
};
