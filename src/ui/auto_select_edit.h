#pragma once
// An edit box that behaves like a dialog's text field: arriving from the
// keyboard (Tab, Shift+Tab, an accelerator, or as the window's first control)
// selects the whole text so typing replaces it, while a mouse click only
// places the caret. Its background is drawn from a chosen palette role, so a
// box can take the colour of the window face and still follow the desktop
// theme. Like a dialog's text field it has no length limit, holds one line
// (see TSingleLineEdit), and a key held with Alt is an accelerator or
// nothing, never text.

#include <QPalette>

#include "ui/single_line_edit.h"

class TAutoSelectEdit : public TSingleLineEdit {
    Q_OBJECT
    // Base is the normal colour of input boxes; Window is the face colour of
    // the window, used by boxes that accept no input.
    Q_PROPERTY(QPalette::ColorRole fillRole READ fillRole WRITE setFillRole)

public:
    explicit TAutoSelectEdit(QWidget* parent = nullptr);

    QPalette::ColorRole fillRole() const { return fillRole_; }
    void setFillRole(QPalette::ColorRole role);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyFillRole();

    QPalette::ColorRole fillRole_ = QPalette::Base;
    bool applyingFill_ = false;
    // Set when the box kept the focus while its window went inactive: the
    // focus then comes back by window activation and must keep the caret and
    // selection the user left, instead of selecting everything.
    bool focusLeftWithWindow_ = false;
};
