#pragma once
// An editable drop-down list whose field completes item names as the user
// types, and whose selected index tells exactly whether the field still names
// a list item.
//
// - itemIndex() is the selected item, or -1 once the user has edited the
//   field in any way that did not complete an item: the index, not the text,
//   says which item is meant, even when the text still reads like one.
// - Each printable character typed forms a candidate: the text in front of
//   the highlighted part (or the whole text when nothing is highlighted)
//   followed by the character. The first item that begins with it, case
//   ignored, is selected; the field shows the candidate as typed followed by
//   the rest of the item, highlighted. When no item matches, the character is
//   inserted as usual and the index becomes -1.
// - Change() is raised once per user action that may alter the selection:
//   a completion that changed the index, a character that completed nothing,
//   every Backspace (even one that deletes nothing), any other edit of the
//   field, and a new item picked with Up/Down, the wheel or the open list.
//   It is never raised for setItemIndex().
// - While the list is open, Up and Down (and the page keys) select the item
//   next to the highlighted one, as they do with the list closed: the field
//   shows it and Change() is raised. Typing and the other editing keys go to
//   the field and follow the rules above unchanged; the list then highlights
//   the selected item or, with none selected, the first item that begins
//   with the field's text. Enter, Escape, Tab and F4 stay the list's own.
//
// The field is a TSingleLineEdit: pasted line breaks never enter it.
//
// Qt's own completer and insert policy are switched off: they would change
// the current item or the list behind the user's back.

#include <QComboBox>

class TTypeAheadComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TTypeAheadComboBox(QWidget* parent = nullptr);

    int itemIndex() const;
    // Selects the item (or none for -1) and shows its text, silently; setting
    // the index the box already has changes nothing, the text included.
    void setItemIndex(int index);

    void showPopup() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool OpenListKeyPress(QKeyEvent* event);
    void StepOpenList(int step);
    void HighlightInOpenList();
    void TypeText(const QString& typed, QKeyEvent* event);
    void Backspace(QKeyEvent* event);
    void StepSelection(int step);
    void SelectByUser(int index, int previousIndex);
    void FieldEditedByUser();
    int FirstItemBeginningWith(const QString& prefix) const;

    // QComboBox cannot hold "no item" without emptying the field, so the box
    // keeps Qt's current index on the last item and marks it stale here.
    bool noSelection_ = false;
    // Set while the box itself edits the field, so that the edit is not
    // mistaken for one made by the user.
    bool editingField_ = false;
    // Qt re-selects an item whose text the field matches when the field
    // loses the focus; that is no choice of the user.
    bool losingFocus_ = false;
    // Qt has already made a picked list item current when it reports it, so
    // the index to compare with is the one the list was opened with.
    int indexBeforePopup_ = -1;
    // Set when the list opens, until the first key typed into it.
    bool selectFieldOnFirstKey_ = false;
};
