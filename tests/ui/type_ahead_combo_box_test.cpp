// The alloy list's own behaviour: type-ahead completion, the selected index
// after edits, and exactly when it raises its change event.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <memory>

#include "calc/carbon_potential.h"
#include "modal_dialog_guard.h"
#include "ui/type_ahead_combo_box.h"

namespace {

// Keys are written as text; these stand for keys that type nothing.
#define BS "\b"
#define DEL "\x7f"
#define HOME "\x02"
#define END "\x03"
#define DOWN "\x0e"
#define UP "\x10"
#define UNDO "\x1a"
#define CUT "\x18"
#define PASTE "\x16"
#define ENTER "\r"

void Press(QWidget* target, const QString& keys) {
    for (const QChar key : keys) {
        switch (key.unicode()) {
        case '\b': QTest::keyClick(target, Qt::Key_Backspace); break;
        case 0x7f: QTest::keyClick(target, Qt::Key_Delete); break;
        case 0x02: QTest::keyClick(target, Qt::Key_Home); break;
        case 0x03: QTest::keyClick(target, Qt::Key_End); break;
        case 0x0e: QTest::keyClick(target, Qt::Key_Down); break;
        case 0x10: QTest::keyClick(target, Qt::Key_Up); break;
        case 0x1a: QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier); break;
        case 0x18: QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier); break;
        case 0x16: QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier); break;
        case '\r': QTest::keyClick(target, Qt::Key_Return); break;
        default: QTest::keyClick(target, key.toLatin1()); break;
        }
    }
}

} // namespace

class TypeAheadComboBoxTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void itemIndexSetByProgram_data();
    void itemIndexSetByProgram();
    void pickingFromTheOpenList();
    void keysInTheOpenList_data();
    void keysInTheOpenList();
    void openListShowsAllItems();
    void losingFocusKeepsNoSelection();
    void wheelStepsLikeUpAndDown();

private:
    // A host window with the list (its nine alloy items, "(None)" selected)
    // and an edit box to move the focus to; the list has the focus with its
    // whole text selected, as after tabbing into it.
    std::unique_ptr<QWidget> host_;
    TTypeAheadComboBox* list_ = nullptr;
    QLineEdit* other_ = nullptr;
    std::unique_ptr<ModalDialogGuard> guard_;
};

void TypeAheadComboBoxTest::init() {
    guard_ = std::make_unique<ModalDialogGuard>();
    host_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(host_.get());
    list_ = new TTypeAheadComboBox(host_.get());
    other_ = new QLineEdit(host_.get());
    layout->addWidget(list_);
    layout->addWidget(other_);
    for (const std::string_view name : kilnwise::AlloyNames) {
        list_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
    list_->setMaxVisibleItems(9);
    list_->setItemIndex(0);
    host_->show();
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
    other_->setFocus();
    QTest::keyClick(other_, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), list_);
    QCOMPARE(list_->lineEdit()->selectedText(), QStringLiteral("(None)"));
}

void TypeAheadComboBoxTest::cleanup() {
    host_.reset();
    const QStringList failures = guard_->failures();
    guard_.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void TypeAheadComboBoxTest::typing_data() {
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("highlighted");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("changes");

    // Completion from the whole text highlighted.
    QTest::newRow("m completes Manganese, case kept") << 0 << "m" << "manganese" << "anganese" << 2 << 1;
    QTest::newRow("then o: Molybdenum") << 0 << "mo" << "molybdenum" << "lybdenum" << 5 << 2;
    QTest::newRow("then x: no item") << 0 << "mx" << "mx" << "" << -1 << 2;
    QTest::newRow("upper case typed stays") << 0 << "M" << "Manganese" << "anganese" << 2 << 1;
    QTest::newRow("mixed case") << 0 << "sIL" << "sILicon" << "icon" << 1 << 1;
    QTest::newRow("same item again: no event") << 0 << "ma" << "manganese" << "nganese" << 2 << 1;
    QTest::newRow("first item in list order") << 0 << "c" << "chromium" << "hromium" << 3 << 1;
    QTest::newRow("a later item") << 0 << "co" << "copper" << "pper" << 7 << 2;
    QTest::newRow("the selected item itself: no event") << 0 << "(" << "(None)" << "None)" << 0 << 0;
    QTest::newRow("whole name typed") << 0 << "nickel" << "nickel" << "" << 4 << 1;
    QTest::newRow("past the whole name") << 0 << "nickels" << "nickels" << "" << -1 << 2;
    QTest::newRow("no item at all") << 0 << "z" << "z" << "" << -1 << 1;
    QTest::newRow("each uncompleted character") << 0 << "zq" << "zq" << "" << -1 << 2;
    QTest::newRow("completes again after no item") << 0 << "z" BS BS "v" << "vanadium" << "anadium" << 8 << 4;
    // With nothing highlighted the candidate is the whole text plus the
    // character, wherever the caret is; unmatched, it goes in at the caret.
    QTest::newRow("caret at start, no match") << 4 << HOME "s" << "sNickel" << "" << -1 << 1;
    QTest::newRow("caret at end completes on") << 0 << END BS BS BS BS BS BS "co"
                                                << "copper" << "pper" << 7 << 8;

    // Backspace: always one event; on a non-empty field the index is -1.
    QTest::newRow("Backspace on highlighted text") << 0 << BS << "" << "" << -1 << 1;
    QTest::newRow("Backspace on an empty field") << 0 << BS BS << "" << "" << -1 << 2;
    QTest::newRow("Backspace with the caret at the start") << 1 << HOME BS << "Silicon" << "" << -1 << 1;
    QTest::newRow("Backspace after a completion") << 0 << "m" BS << "m" << "" << -1 << 2;
    QTest::newRow("Backspace at the end") << 4 << END BS << "Nicke" << "" << -1 << 1;

    // Other edits.
    QTest::newRow("Delete") << 1 << HOME DEL << "ilicon" << "" << -1 << 1;
    QTest::newRow("Delete at the end changes nothing") << 1 << END DEL << "Silicon" << "" << 1 << 0;
    QTest::newRow("cut") << 3 << CUT << "" << "" << -1 << 1;
    QTest::newRow("paste of an item's name: still no item") << 3 << PASTE << "Copper" << "" << -1 << 1;
    QTest::newRow("undo back to an item's text: still no item")
        << 1 << HOME DEL UNDO << "Silicon" << "" << -1 << 2;

    // Up and Down choose neighbouring items.
    QTest::newRow("Down") << 0 << DOWN << "Silicon" << "Silicon" << 1 << 1;
    QTest::newRow("Down twice") << 0 << DOWN DOWN << "Manganese" << "Manganese" << 2 << 2;
    QTest::newRow("Up at the first item") << 0 << UP << "(None)" << "(None)" << 0 << 0;
    QTest::newRow("Down at the last item") << 8 << DOWN << "Vanadium" << "Vanadium" << 8 << 0;
    QTest::newRow("Down from no item") << 0 << "x" DOWN << "(None)" << "(None)" << 0 << 2;
    QTest::newRow("Up from no item does nothing") << 2 << BS UP << "" << "" << -1 << 1;

    // Enter belongs to the window: no item is picked by it.
    QTest::newRow("Enter after an item's name by undo") << 1 << HOME DEL UNDO ENTER << "Silicon" << "" << -1 << 2;
    QTest::newRow("Enter after an item's name pasted") << 0 << PASTE ENTER << "Copper" << "" << -1 << 1;
}

void TypeAheadComboBoxTest::typing() {
    QFETCH(int, startIndex);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, highlighted);
    QFETCH(int, index);
    QFETCH(int, changes);
    QApplication::clipboard()->setText(QStringLiteral("Copper"));
    if (startIndex != 0) {
        list_->setItemIndex(startIndex);
        list_->lineEdit()->selectAll();
    }
    QSignalSpy change(list_, &TTypeAheadComboBox::Change);
    Press(list_, keys);
    QCOMPARE(list_->currentText(), text);
    QCOMPARE(list_->lineEdit()->selectedText(), highlighted);
    QCOMPARE(list_->itemIndex(), index);
    QCOMPARE(change.count(), changes);
}

void TypeAheadComboBoxTest::itemIndexSetByProgram_data() {
    QTest::addColumn<QString>("keysBefore");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::newRow("another item") << "" << 6 << "Aluminium";
    QTest::newRow("the same item keeps the typed text") << "m" << 2 << "manganese";
    QTest::newRow("no item empties the field") << "" << -1 << "";
    QTest::newRow("the item last current before an edit") << "mx" << 2 << "Manganese";
    QTest::newRow("the item whose name the field reads") << HOME DEL UNDO << 0 << "(None)";
}

void TypeAheadComboBoxTest::itemIndexSetByProgram() {
    QFETCH(QString, keysBefore);
    QFETCH(int, set);
    QFETCH(QString, text);
    Press(list_, keysBefore);
    QSignalSpy change(list_, &TTypeAheadComboBox::Change);
    list_->setItemIndex(set);
    QCOMPARE(list_->itemIndex(), set);
    QCOMPARE(list_->currentText(), text);
    QCOMPARE(change.count(), 0);
}

void TypeAheadComboBoxTest::pickingFromTheOpenList() {
    Press(list_, QStringLiteral("mx"));
    QCOMPARE(list_->itemIndex(), -1);
    for (const int pick : {2, 5, 5}) {
        QSignalSpy change(list_, &TTypeAheadComboBox::Change);
        const int before = list_->itemIndex();
        list_->showPopup();
        QAbstractItemView* view = list_->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect item = view->visualRect(view->model()->index(pick, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
        QVERIFY(!view->isVisible());
        QCOMPARE(list_->itemIndex(), pick);
        QCOMPARE(list_->currentText(), list_->itemText(pick));
        QCOMPARE(change.count(), pick != before ? 1 : 0);
    }
}

void TypeAheadComboBoxTest::keysInTheOpenList_data() {
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("changes");
    QTest::addColumn<int>("highlightedRow");
    // Up and Down select, with the field showing the item.
    QTest::newRow("Down twice") << 1 << DOWN DOWN << "Chromium" << 3 << 2 << 3;
    QTest::newRow("Up") << 3 << UP << "Manganese" << 2 << 1 << 2;
    QTest::newRow("Up at the first item") << 0 << UP << "(None)" << 0 << 0 << 0;
    QTest::newRow("Down at the last item") << 8 << DOWN << "Vanadium" << 8 << 0 << 8;
    // Typing reaches the field and follows the type-ahead rules; the list
    // highlights the selected item, or the first the text begins.
    QTest::newRow("a letter completes") << 0 << "m" << "manganese" << 2 << 1 << 2;
    QTest::newRow("then another") << 0 << "mo" << "molybdenum" << 5 << 2 << 5;
    QTest::newRow("a letter that completes nothing") << 0 << "mx" << "mx" << -1 << 2 << -1;
    QTest::newRow("Backspace") << 2 << "m" BS << "m" << -1 << 1 << 2;
    QTest::newRow("Down after no item") << 0 << "mx" DOWN << "(None)" << 0 << 3 << 0;
    QTest::newRow("Delete at the start") << 1 << HOME DEL << "ilicon" << -1 << 1 << -1;
}

void TypeAheadComboBoxTest::keysInTheOpenList() {
    QFETCH(int, startIndex);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(int, changes);
    QFETCH(int, highlightedRow);
    list_->setItemIndex(startIndex);
    list_->lineEdit()->selectAll();
    list_->showPopup();
    QAbstractItemView* view = list_->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    QSignalSpy change(list_, &TTypeAheadComboBox::Change);
    Press(view, keys);
    QVERIFY(view->isVisible());
    QCOMPARE(list_->currentText(), text);
    QCOMPARE(list_->itemIndex(), index);
    QCOMPARE(change.count(), changes);
    QCOMPARE(view->currentIndex().row(), highlightedRow);
    list_->hidePopup();
}

void TypeAheadComboBoxTest::openListShowsAllItems() {
    list_->showPopup();
    QAbstractItemView* view = list_->view();
    QVERIFY(QTest::qWaitForWindowExposed(view->window()));
    QVERIFY(!view->verticalScrollBar()->isVisible());
    const QRect last = view->visualRect(view->model()->index(list_->count() - 1, 0));
    QVERIFY(view->viewport()->rect().contains(last));
    list_->hidePopup();
}

void TypeAheadComboBoxTest::losingFocusKeepsNoSelection() {
    // The field reads an item's name but no item is selected; leaving the box
    // must not select it behind the user's back.
    QApplication::clipboard()->setText(QStringLiteral("Copper"));
    Press(list_, QStringLiteral(PASTE));
    QCOMPARE(list_->currentText(), QStringLiteral("Copper"));
    QCOMPARE(list_->itemIndex(), -1);
    QSignalSpy change(list_, &TTypeAheadComboBox::Change);
    QTest::keyClick(list_, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), other_);
    QCOMPARE(list_->itemIndex(), -1);
    QCOMPARE(change.count(), 0);
}

void TypeAheadComboBoxTest::wheelStepsLikeUpAndDown() {
    const auto turn = [this](int delta) {
        const QPointF centre = QRectF(list_->rect()).center();
        QWheelEvent wheel(centre, list_->mapToGlobal(centre), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(list_, &wheel);
    };
    Press(list_, QStringLiteral("x"));
    QSignalSpy change(list_, &TTypeAheadComboBox::Change);
    turn(-120);
    QCOMPARE(list_->itemIndex(), 0);
    turn(-120);
    turn(-120);
    QCOMPARE(list_->itemIndex(), 2);
    QCOMPARE(list_->currentText(), QStringLiteral("Manganese"));
    turn(120);
    QCOMPARE(list_->itemIndex(), 1);
    QCOMPARE(change.count(), 4);
}

QTEST_MAIN(TypeAheadComboBoxTest)
#include "type_ahead_combo_box_test.moc"
