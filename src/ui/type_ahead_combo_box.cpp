#include "ui/type_ahead_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

#include <limits>

#include "ui/key_text.h"

TTypeAheadComboBox::TTypeAheadComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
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
    // With no item selected the list would highlight the stale one; point it
    // at the first item the field's text begins, if any.
    if (noSelection_) {
        const int match = FirstItemBeginningWith(currentText());
        view()->setCurrentIndex(match >= 0 ? model()->index(match, modelColumn(), rootModelIndex())
                                           : QModelIndex());
    }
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
