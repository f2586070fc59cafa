/*
 * Cuts text that arrives in one piece down to its first line before it enters the field. Pastes
 * insert the cut text directly, while a drop or an input method's commit is rebuilt as a shorter
 * event for QLineEdit, and the outcome is copied back to the original event. Shift+F10 is turned
 * into a context menu event sent to the box itself. When the menu bar takes the focus the
 * selection is stored, and the next focus-in uses it or discards it.
 */
#include "ui/single_line_edit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

TSingleLineEdit::TSingleLineEdit(QWidget* parent) : QLineEdit(parent) {}

// The result is as long as the text only when there is no break; dropEvent and inputMethodEvent
// compare the sizes to learn whether anything was cut.
QString TSingleLineEdit::FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            return text.left(i);
        }
    }
    return text;
}

void TSingleLineEdit::keyPressEvent(QKeyEvent* event) {
    // Caught before QLineEdit, whose own paste would bypass FirstLine().
    if (event == QKeySequence::Paste && !isReadOnly()) {
        PasteLine(QClipboard::Clipboard);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        OpenContextMenuFromKeyboard(event->modifiers());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TSingleLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QPointer<QMenu> menu = createStandardContextMenu();
    if (menu.isNull()) {
        return;
    }
    // The menu's Paste goes through this box's own paste. QLineEdit names
    // it by its (translated) caption only.
    const QString pasteCaption = QLineEdit::tr("&Paste");
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(pasteCaption)) {
            // Qt's own connection has to go first, or one click would paste twice, once uncut.
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { PasteLine(QClipboard::Clipboard); });
        }
    }
    // popup() returns while the menu is still open, so the menu deletes itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TSingleLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    // Where the window system has a selection clipboard, the middle button
    // pastes it.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QApplication::clipboard()->supportsSelection()) {
        // insert() replaces a selection; without one the text goes in at the caret and nothing is
        // lost.
        deselect();
        insert(FirstLine(QApplication::clipboard()->text(QClipboard::Selection)));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TSingleLineEdit::dropEvent(QDropEvent* event) {
    const QString text = event->mimeData()->text();
    const QString line = FirstLine(text);
    if (line.size() == text.size()) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData cut;
    cut.setText(line);
    QDropEvent drop(event->position(), event->possibleActions(), &cut, event->buttons(), event->modifiers(),
                    event->type());
    // The action goes in and the one QLineEdit settles on comes back out, because the drag's
    // source learns from it whether the text was moved or copied.
    drop.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&drop);
    event->setDropAction(drop.dropAction());
    event->setAccepted(drop.isAccepted());
}

void TSingleLineEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString line = FirstLine(event->commitString());
    if (line.size() == event->commitString().size()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(line, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&cut);
    event->setAccepted(cut.isAccepted());
    if (line.isEmpty()) {
        // Text came, if only a line break: it replaces the selection, as a
        // paste of it does.
        insert(QString());
    }
}

void TSingleLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::MenuBarFocusReason && beforeMenuBar_.saved) {
        // The length is signed, which keeps the caret on its side: anchor 5 and cursor 2 give
        // setSelection(5, -3).
        setSelection(beforeMenuBar_.anchor, beforeMenuBar_.cursor - beforeMenuBar_.anchor);
    }
    // Cleared whatever the reason for the focus, so a stored selection is never applied on a later
    // return.
    beforeMenuBar_ = {};
}

void TSingleLineEdit::focusOutEvent(QFocusEvent* event) {
    if (event->reason() == Qt::MenuBarFocusReason) {
        const int cursor = cursorPosition();
        // The anchor is the end opposite the caret: with 2 to 5 selected and the caret at 2 it is
        // 5. It must be read before the base class handles the event.
        const int anchor = !hasSelectedText() ? cursor
                           : cursor == selectionStart() ? selectionEnd()
                                                        : selectionStart();
        beforeMenuBar_ = {true, anchor, cursor};
    }
    QLineEdit::focusOutEvent(event);
}

void TSingleLineEdit::PasteLine(QClipboard::Mode mode) {
    const QString text = QApplication::clipboard()->text(mode);
    // As Qt's own paste: an empty clipboard still replaces a selection.
    if (!text.isEmpty() || hasSelectedText()) {
        // Text that starts with a line break inserts nothing but still removes the selection.
        insert(FirstLine(text));
    }
}

void TSingleLineEdit::OpenContextMenuFromKeyboard(Qt::KeyboardModifiers modifiers) {
    // Where the Menu key puts it: at the caret.
    const QPoint at = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, mapToGlobal(at), modifiers);
    // Sent as an event, not called directly, so that event filters and the context menu policy
    // apply.
    QApplication::sendEvent(this, &menuEvent);
}
