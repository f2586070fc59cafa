// The edit boxes: whole text selected when reached from the keyboard, caret
// placed by a click, change event only for a real change of text, and the
// background role that follows the palette.

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "modal_dialog_guard.h"
#include "ui/auto_select_edit.h"

// Drives two TAutoSelectEdit boxes in a shown, active window with key, mouse and activation
// events, and checks their selection, caret, change signal and colours. Qt Test calls init()
// before and cleanup() after each test function and each of its data rows, so a case can't inherit
// text, focus or palette from the one before. A function ending in _data supplies the rows that
// its namesake fetches with QFETCH. The dialog guard is made before the window and outlives it,
// and its failures are reported in cleanup().
class AutoSelectEditTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keyboardFocusSelectsAll_data();
    void keyboardFocusSelectsAll();
    void clickPlacesTheCaret();
    void firstControlOfAWindowIsSelected();
    void reactivatedWindowKeepsTheCaret();
    void changeEventOnlyForADifferentText_data();
    void changeEventOnlyForADifferentText();
    void fillRoleFollowsThePalette_data();
    void fillRoleFollowsThePalette();

private:
    // Two boxes under labels with accelerators, focus in the first with the
    // caret at its end and nothing selected.
    std::unique_ptr<QWidget> host_;
    // Children of host_, which deletes them, so both pointers are valid only between init() and
    // cleanup().
    TAutoSelectEdit* first_ = nullptr;
    TAutoSelectEdit* second_ = nullptr;
    std::unique_ptr<ModalDialogGuard> guard_;
};

void AutoSelectEditTest::init() {
    guard_ = std::make_unique<ModalDialogGuard>();
    host_ = std::make_unique<QWidget>();
    auto* layout = new QFormLayout(host_.get());
    first_ = new TAutoSelectEdit(host_.get());
    second_ = new TAutoSelectEdit(host_.get());
    first_->setText(QStringLiteral("1049"));
    second_->setText(QStringLiteral("800"));
    // The ampersand gives the label an Alt+letter shortcut that moves focus to its buddy. The
    // accelerator rows of keyboardFocusSelectsAll rely on the letters F and S.
    auto* firstLabel = new QLabel(QStringLiteral("&First"), host_.get());
    auto* secondLabel = new QLabel(QStringLiteral("&Second"), host_.get());
    // QFormLayout sets a buddy only for a label it makes itself from a text. These labels are
    // ready-made, so without these calls the accelerators would lead nowhere.
    firstLabel->setBuddy(first_);
    secondLabel->setBuddy(second_);
    layout->addRow(firstLabel, first_);
    layout->addRow(secondLabel, second_);
    host_->show();
    // Keyboard focus belongs to the active window: focusWidget() means nothing here until the
    // window system has activated this one.
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
    QCOMPARE(QApplication::focusWidget(), first_);
    // The activation has just selected all of 1049, as firstControlOfAWindowIsSelected shows.
    // Clearing that here means that a selection found later comes from the step under test.
    first_->deselect();
    first_->end(false);
}

void AutoSelectEditTest::cleanup() {
    // The window is destroyed while the guard is still in place. The failures are then copied out
    // and the guard released before QVERIFY2, because a failing check returns from the function at
    // once.
    host_.reset();
    const QStringList failures = guard_->failures();
    guard_.reset();
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
}

void AutoSelectEditTest::keyboardFocusSelectsAll_data() {
    QTest::addColumn<Qt::Key>("key");
    // A test row accepts only values of the column's exact type, and Qt::ShiftModifier alone is a
    // plain enumerator, so the modifiers are wrapped in the flags type.
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("toSecond");
    QTest::newRow("Tab") << Qt::Key_Tab << Qt::KeyboardModifiers() << true;
    // The labels take no focus, so going backwards from the first box wraps round to the second:
    // Tab and Shift+Tab both end there.
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
    QTest::newRow("accelerator of the other box") << Qt::Key_S << Qt::KeyboardModifiers(Qt::AltModifier) << true;
    QTest::newRow("accelerator back to the first box") << Qt::Key_F << Qt::KeyboardModifiers(Qt::AltModifier)
                                                    << false;
}

void AutoSelectEditTest::keyboardFocusSelectsAll() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, toSecond);
    // A partial selection left in the target must not survive either.
    second_->setSelection(1, 1);
    if (!toSecond) {
        // Arrive in the first box from the second, by the first's accelerator.
        second_->setFocus(Qt::MouseFocusReason);
        // Set once focus has left the box, so that only the 0 of 1049 is selected when the
        // accelerator brings focus back. The last check then needs all four digits selected.
        first_->setSelection(1, 1);
    }
    TAutoSelectEdit* target = toSecond ? second_ : first_;
    // The key goes to the box that has the focus, as a real key press would, so the focus change
    // itself is part of the test.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCOMPARE(QApplication::focusWidget(), target);
    QCOMPARE(target->selectedText(), target->text());
}

void AutoSelectEditTest::clickPlacesTheCaret() {
    // Four pixels from the right edge is past the end of the short text 800, so the caret must
    // land at position 3, after the last digit.
    QTest::mouseClick(second_, Qt::LeftButton, {}, QPoint(second_->width() - 4, second_->height() / 2));
    QCOMPARE(QApplication::focusWidget(), second_);
    QVERIFY(!second_->hasSelectedText());
    QCOMPARE(second_->cursorPosition(), second_->text().size());
}

void AutoSelectEditTest::firstControlOfAWindowIsSelected() {
    // init() left the first box deselected; a fresh window shows what the
    // window's first activation does.
    QWidget window;
    auto* layout = new QFormLayout(&window);
    auto* box = new TAutoSelectEdit(&window);
    box->setText(QStringLiteral("1049"));
    layout->addRow(box);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), box);
    QCOMPARE(box->selectedText(), QStringLiteral("1049"));
}

void AutoSelectEditTest::reactivatedWindowKeepsTheCaret() {
    // Position 2, between 10 and 49, is neither the start nor the end where init() left the caret,
    // so a caret moved by the activation would show.
    first_->setCursorPosition(2);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    // Had the first window stayed active, its box would not have lost the focus and the rest would
    // prove nothing.
    QVERIFY(!host_->isActiveWindow());
    host_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(host_.get()));
    QCOMPARE(QApplication::focusWidget(), first_);
    QVERIFY(!first_->hasSelectedText());
    QCOMPARE(first_->cursorPosition(), 2);
}

void AutoSelectEditTest::changeEventOnlyForADifferentText_data() {
    QTest::addColumn<QString>("assigned");
    QTest::addColumn<int>("events");
    // init() has already put 1049 in the box.
    QTest::newRow("same text") << "1049" << 0;
    QTest::newRow("different text") << "1050" << 1;
    QTest::newRow("empty text") << "" << 1;
    // The comparison is of texts, not of numbers: a trailing space is a change.
    QTest::newRow("same digits, one space more") << "1049 " << 1;
}

void AutoSelectEditTest::changeEventOnlyForADifferentText() {
    QFETCH(QString, assigned);
    QFETCH(int, events);
    QStringList seenDuringEvent;
    // Reads the box instead of the signal's argument, so each entry shows what the box itself
    // holds at that moment, and the length of the list is the number of signals.
    connect(first_, &QLineEdit::textChanged, this,
            [this, &seenDuringEvent] { seenDuringEvent << first_->text(); });
    first_->setText(assigned);
    // Raised before the assignment returns, with the new text in place.
    QCOMPARE(seenDuringEvent.size(), events);
    if (events > 0) {
        QCOMPARE(seenDuringEvent.front(), assigned);
    }
    // Enabling, disabling and recolouring raise nothing.
    first_->setEnabled(false);
    first_->setFillRole(QPalette::Window);
    first_->setEnabled(true);
    first_->setFillRole(QPalette::Base);
    QCOMPARE(seenDuringEvent.size(), events);
}

void AutoSelectEditTest::fillRoleFollowsThePalette_data() {
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::newRow("input colour") << QPalette::Base;
    QTest::newRow("window face") << QPalette::Window;
}

// The box paints its background with its own Base colour, and the role says which colour of the
// parent's palette that is. With the role Window, the box's Base must equal the host's Window
// colour in all three groups.
void AutoSelectEditTest::fillRoleFollowsThePalette() {
    QFETCH(QPalette::ColorRole, role);
    first_->setFillRole(role);
    const auto groups = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};
    for (const QPalette::ColorGroup group : groups) {
        QCOMPARE(first_->palette().color(group, QPalette::Base), host_->palette().color(group, role));
    }
    // A dark theme arriving later: the box follows the new colour of its role.
    QPalette dark = host_->palette();
    for (const QPalette::ColorGroup group : groups) {
        // The three colours differ from one another, so a box that took its background from the
        // wrong role would fail the comparison.
        dark.setColor(group, QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(group, QPalette::Base, QColor(0x19, 0x19, 0x19));
        dark.setColor(group, QPalette::Text, QColor(0xee, 0xee, 0xee));
    }
    // Set on the parent alone. The boxes must pick the colours up through Qt's palette
    // propagation, without another call of setFillRole().
    host_->setPalette(dark);
    for (const QPalette::ColorGroup group : groups) {
        QCOMPARE(first_->palette().color(group, QPalette::Base), dark.color(group, role));
        QCOMPARE(first_->palette().color(group, QPalette::Text), dark.color(group, QPalette::Text));
    }
    // The other box keeps the plain input colour.
    QCOMPARE(second_->palette().color(QPalette::Active, QPalette::Base), dark.color(QPalette::Active, QPalette::Base));
}

// Supplies main() with a QApplication. The .moc include after it is needed because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(AutoSelectEditTest)
#include "auto_select_edit_test.moc"
