#include "ui/auto_select_edit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include <limits>

#include "ui/key_text.h"

TAutoSelectEdit::TAutoSelectEdit(QWidget* parent) : TSingleLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

void TAutoSelectEdit::keyPressEvent(QKeyEvent* event) {
    if (IsAltAccelerator(event)) {
        event->ignore();
        return;
    }
    TSingleLineEdit::keyPressEvent(event);
}

void TAutoSelectEdit::setFillRole(QPalette::ColorRole role) {
    if (role == fillRole_) {
        return;
    }
    fillRole_ = role;
    applyFillRole();
}

void TAutoSelectEdit::focusInEvent(QFocusEvent* event) {
    TSingleLineEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool fromKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                              reason == Qt::ShortcutFocusReason;
    // A window that is activated with no focused control hands the focus to
    // its first control; that counts as arriving from the keyboard.
    const bool firstControlOfWindow = reason == Qt::ActiveWindowFocusReason && !focusLeftWithWindow_;
    focusLeftWithWindow_ = false;
    if (fromKeyboard || firstControlOfWindow) {
        selectAll();
    }
}

void TAutoSelectEdit::focusOutEvent(QFocusEvent* event) {
    focusLeftWithWindow_ = event->reason() == Qt::ActiveWindowFocusReason;
    TSingleLineEdit::focusOutEvent(event);
}

void TAutoSelectEdit::changeEvent(QEvent* event) {
    TSingleLineEdit::changeEvent(event);
    // The role's colour comes from the inherited palette: follow it when the
    // theme or the parent's palette changes.
    if (event->type() == QEvent::PaletteChange && fillRole_ != QPalette::Base) {
        applyFillRole();
    }
}

void TAutoSelectEdit::applyFillRole() {
    if (applyingFill_) {
        return;
    }
    applyingFill_ = true;
    // Drop the previous override first so the role is read from the palette
    // this box inherits, not from the colour it was given last time.
    setPalette(QPalette());
    if (fillRole_ != QPalette::Base) {
        QPalette filled = palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            filled.setColor(group, QPalette::Base, filled.color(group, fillRole_));
        }
        setPalette(filled);
    }
    applyingFill_ = false;
}
