#include "ui/type_ahead_combo_box.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <limits>

#include "ui/key_text.h"
#include "ui/single_line_edit.h"

TTypeAheadComboBox::TTypeAheadComboBox(QWidget* parent) : QComboBox(parent) {
    setLineEdit(new TSingleLineEdit(this));
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (!editingField_) {
            FieldEditedByUser();
        }
    });
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (!losingFocus_) {
            SelectByUser(index, indexBeforePopup_);
        }
    });
    // Keys pressed while the list is open go to the list's view first.
    view()->installEventFilter(this);
}

int TTypeAheadComboBox::itemIndex() const { return noSelection_ ? -1 : currentIndex(); }

void TTypeAheadComboBox::setItemIndex(int index) {
    if (index == itemIndex()) {
        return;
    }
    editingField_ = true;
    setCurrentIndex(index);
    editingField_ = false;
    noSelection_ = false;
}

void TTypeAheadComboBox::showPopup() {
    indexBeforePopup_ = itemIndex();
    QComboBox::showPopup();
    // As the system's drop-down box does: the field's whole text is
    // selected as the list opens, so typing replaces or completes it. Qt
    // drops the selection again once the list has taken the focus, so the
    // first key typed into the open list selects it anew.
    lineEdit()->selectAll();
    selectFieldOnFirstKey_ = true;
    HighlightInOpenList();
}

bool TTypeAheadComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view() && event->type() == QEvent::KeyPress && view()->isVisible()) {
        return OpenListKeyPress(static_cast<QKeyEvent*>(event));
    }
    return QComboBox::eventFilter(watched, event);
}

void TTypeAheadComboBox::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (plain) {
            StepSelection(-1);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (plain) {
            StepSelection(+1);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter neither picks an item nor edits the field; it belongs to the
        // window.
        event->ignore();
        return;
    case Qt::Key_Backspace:
        Backspace(event);
        return;
    default:
        break;
    }
    if (IsAltAccelerator(event)) {
        event->ignore();
        return;
    }
    if (TypesText(event)) {
        TypeText(event->text(), event);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TTypeAheadComboBox::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        event->ignore();
        return;
    }
    StepSelection(delta > 0 ? -1 : +1);
    event->accept();
}

void TTypeAheadComboBox::focusOutEvent(QFocusEvent* event) {
    losingFocus_ = true;
    QComboBox::focusOutEvent(event);
    losingFocus_ = false;
}

bool TTypeAheadComboBox::OpenListKeyPress(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::AltModifier));
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (!plain) {
            return false; // Alt+Up and Alt+Down close the list
        }
        StepOpenList(event->key() == Qt::Key_Up || event->key() == Qt::Key_PageUp ? -1 : +1);
        return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
        break;
    default:
        if (IsAltAccelerator(event)) {
            return true; // never text, and no accelerator reaches past the open list
        }
        // Enter, Escape, Tab, F4 and the rest stay the open list's own.
        if (!TypesText(event) && !IsEditingCommand(event)) {
            return false;
        }
        break;
    }
    // The field edits exactly as with the list closed; the list follows.
    if (selectFieldOnFirstKey_) {
        selectFieldOnFirstKey_ = false;
        lineEdit()->selectAll();
    }
    QApplication::sendEvent(this, event);
    HighlightInOpenList();
    return true;
}

void TTypeAheadComboBox::StepOpenList(int step) {
    const QModelIndex highlighted = view()->currentIndex();
    const int target = (highlighted.isValid() ? highlighted.row() : -1) + step;
    if (target < 0 || target >= count()) {
        return;
    }
    SelectByUser(target, itemIndex());
    HighlightInOpenList();
}

void TTypeAheadComboBox::HighlightInOpenList() {
    // The selected item; with none, the first item the field's text begins,
    // if any, rather than the stale one.
    const int row = noSelection_ ? FirstItemBeginningWith(currentText()) : currentIndex();
    view()->setCurrentIndex(row >= 0 ? model()->index(row, modelColumn(), rootModelIndex()) : QModelIndex());
}

void TTypeAheadComboBox::TypeText(const QString& typed, QKeyEvent* event) {
    QLineEdit* field = lineEdit();
    const QString text = field->text();
    const QString candidate = (field->hasSelectedText() ? text.left(field->selectionStart()) : text) + typed;
    const int match = FirstItemBeginningWith(candidate);
    if (match < 0) {
        // The line edit inserts the character and reports it as a user edit.
        QComboBox::keyPressEvent(event);
        return;
    }
    const bool indexChanged = match != itemIndex();
    const QString completed = candidate + itemText(match).mid(candidate.size());
    editingField_ = true;
    setCurrentIndex(match);
    field->setText(completed);
    field->setSelection(static_cast<int>(candidate.size()),
                        static_cast<int>(completed.size() - candidate.size()));
    editingField_ = false;
    noSelection_ = false;
    event->accept();
    if (indexChanged) {
        emit Change();
    }
}

void TTypeAheadComboBox::Backspace(QKeyEvent* event) {
    const bool hadText = !lineEdit()->text().isEmpty();
    editingField_ = true;
    QComboBox::keyPressEvent(event);
    editingField_ = false;
    if (hadText) {
        noSelection_ = true;
    }
    emit Change();
}

void TTypeAheadComboBox::StepSelection(int step) {
    const int target = itemIndex() + step;
    if (target < 0 || target >= count() || target == itemIndex()) {
        return;
    }
    SelectByUser(target, itemIndex());
}

void TTypeAheadComboBox::SelectByUser(int index, int previousIndex) {
    if (index < 0 || index >= count()) {
        return;
    }
    const bool indexChanged = index != previousIndex;
    editingField_ = true;
    setCurrentIndex(index);
    if (lineEdit()->text() != itemText(index)) {
        lineEdit()->setText(itemText(index));
    }
    lineEdit()->selectAll();
    editingField_ = false;
    noSelection_ = false;
    if (indexChanged) {
        emit Change();
    }
}

void TTypeAheadComboBox::FieldEditedByUser() {
    noSelection_ = true;
    emit Change();
}

int TTypeAheadComboBox::FirstItemBeginningWith(const QString& prefix) const {
    for (int index = 0; index < count(); ++index) {
        if (itemText(index).startsWith(prefix, Qt::CaseInsensitive)) {
            return index;
        }
    }
    return -1;
}
