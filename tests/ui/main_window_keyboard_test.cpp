// Working the main window from the keyboard alone: tab order, accelerators,
// the File menu and the result box's read-only focus.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <algorithm>

#include "ui/Main.h"
#include "window_fixture.h"

using FocusChain = QList<QString>;

// Each test with a matching _data function runs once per row of it. QFETCH reads a column by name,
// and its type must be the one given to addColumn, so a change to a column has to be made in both
// functions.
class MainWindowKeyboardTest : public WindowTestFixture {
    Q_OBJECT

private slots:
    void tabOrder_data();
    void tabOrder();
    void accelerators_data();
    void accelerators();
    void plainLetterIsText();
    void percentageAcceleratorDoesNothingWhileDisabled();
    void fileMenuByAccelerators();
    void resultBoxCanBeCopiedButNotChanged();
    void acceleratorsWithShift_data();
    void acceleratorsWithShift();
    void shiftF10OpensTheContextMenu_data();
    void shiftF10OpensTheContextMenu();
    void closingTheMenuGivesTheSelectionBack_data();
    void closingTheMenuGivesTheSelectionBack();
    void menuBarKeyboardModeIsVisible();

private:
    void chooseSilicon();
};

// Picks entry 1 of the alloy list, which enables txtAlloy, and then puts the focus back in
// txtProbeV. A failed QVERIFY returns from this helper only, not from the test, so callers check
// QTest::currentTestFailed() straight after the call.
void MainWindowKeyboardTest::chooseSilicon() {
    QVERIFY(chooseAlloy(1));
    // Back to the start: the first control.
    QVERIFY(tabTo(window().txtProbeV));
}

// Each chain names the focused control after one more key press, starting from txtProbeV and
// ending there again, so the wrap-around is covered too. With no alloy chosen txtAlloy is disabled
// and the focus skips it: five stops instead of six.
void MainWindowKeyboardTest::tabOrder_data() {
    QTest::addColumn<bool>("alloyChosen");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<FocusChain>("chain");
    QTest::newRow("Tab, no alloy") << false << Qt::Key_Tab
                                   << FocusChain{"txtTemp", "txtCO", "cbxAlloy", "txtCPot", "txtProbeV"};
    QTest::newRow("Tab, alloy chosen")
        << true << Qt::Key_Tab << FocusChain{"txtTemp", "txtCO", "cbxAlloy", "txtAlloy", "txtCPot", "txtProbeV"};
    // Qt reports Shift+Tab as a key of its own, Key_Backtab. The chain is the Tab chain walked
    // backwards.
    QTest::newRow("Shift+Tab, no alloy")
        << false << Qt::Key_Backtab << FocusChain{"txtCPot", "cbxAlloy", "txtCO", "txtTemp", "txtProbeV"};
    QTest::newRow("Shift+Tab, alloy chosen")
        << true << Qt::Key_Backtab << FocusChain{"txtCPot", "txtAlloy", "cbxAlloy", "txtCO", "txtTemp", "txtProbeV"};
}

void MainWindowKeyboardTest::tabOrder() {
    QFETCH(bool, alloyChosen);
    QFETCH(Qt::Key, key);
    QFETCH(FocusChain, chain);
    if (alloyChosen) {
        chooseSilicon();
        QVERIFY(!QTest::currentTestFailed());
    }
    QCOMPARE(QApplication::focusWidget(), window().txtProbeV);
    for (const QString& expected : chain) {
        // The key goes to whichever control has the focus now, so the focus widget is asked for
        // again at each step.
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
        // Every edit box arrived at from the keyboard has its whole text selected.
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            // cbxAlloy is not a QLineEdit, so the cast gives null there and its selection is not
            // checked.
            QCOMPARE(box->selectedText(), box->text());
        }
    }
}

void MainWindowKeyboardTest::accelerators_data() {
    QTest::addColumn<char>("key");
    QTest::addColumn<QString>("target");
    QTest::newRow("Alt+V") << 'v' << "txtProbeV";
    QTest::newRow("Alt+T") << 't' << "txtTemp";
    QTest::newRow("Alt+P") << 'p' << "txtCO";
    QTest::newRow("Alt+A") << 'a' << "cbxAlloy";
    // This row needs an enabled txtAlloy, which is why the test chooses an alloy before pressing
    // anything.
    QTest::newRow("Alt+%") << '%' << "txtAlloy";
}

void MainWindowKeyboardTest::accelerators() {
    QFETCH(char, key);
    QFETCH(QString, target);
    chooseSilicon();
    QVERIFY(!QTest::currentTestFailed());
    // Start from the result box, which no accelerator reaches.
    QVERIFY(tabTo(window().txtCPot));
    // From txtProbeV the Alt+V row would pass even if the key did nothing; from txtCPot every row
    // has to move the focus.
    QTest::keyClick(window().txtCPot, key, Qt::AltModifier);
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused->objectName(), target);
    if (auto* box = qobject_cast<QLineEdit*>(focused)) {
        QCOMPARE(box->selectedText(), box->text());
    }
}

void MainWindowKeyboardTest::plainLetterIsText() {
    TfrmMain& w = window();
    QVERIFY(tabTo(w.txtTemp));
    // These are the letters that act as accelerators when Alt is held. Without Alt they must be
    // typed like others.
    for (const char letter : {'v', 't', 'p', 'a', 'f'}) {
        QTest::keyClick(w.txtTemp, letter);
    }
    QCOMPARE(QApplication::focusWidget(), w.txtTemp);
    // Tabbing in selected the old "800", so the first letter replaces it and the rest follow:
    // "vtpaf", not "800vtpaf".
    QCOMPARE(w.txtTemp->text(), QStringLiteral("vtpaf"));
    // The plain f has not opened the File menu.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void MainWindowKeyboardTest::percentageAcceleratorDoesNothingWhileDisabled() {
    TfrmMain& w = window();
    QVERIFY(!w.txtAlloy->isEnabled());
    QVERIFY(tabTo(w.txtCO));
    QTest::keyClick(w.txtCO, '%', Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w.txtCO);
    // The start-up text is unchanged, so the % was not typed into the box either.
    QCOMPARE(w.txtCO->text(), QStringLiteral(".315"));
}

void MainWindowKeyboardTest::fileMenuByAccelerators() {
    TfrmMain& w = window();
    QTest::keyClick(w.txtProbeV, 'f', Qt::AltModifier);
    // The popup may need a turn of the event loop to appear, so this retries for a while instead
    // of comparing once.
    QTRY_COMPARE(QApplication::activePopupWidget(), w.mnuFile);

    // A chooses About.
    bool aboutShown = false;
    // The handler has to be queued before the key that opens the dialog, because the key click
    // below returns only after the dialog has closed. It records what it saw in a flag and leaves
    // the checking to the test, since a failed QVERIFY in here would return from the lambda alone.
    dialogs().expect([&aboutShown](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        aboutShown = box != nullptr && box->windowTitle() == TfrmMain::AboutCaption;
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    QTest::keyClick(w.mnuFile, 'a');
    QVERIFY(aboutShown);
    QVERIFY(w.isVisible());

    // Alt+F again, then X chooses Exit.
    QTRY_VERIFY(w.isActiveWindow());
    // While no widget of the application has the focus, focusWidget() is null, hence the wait
    // above for the window to be active again after the dialog.
    QTest::keyClick(QApplication::focusWidget(), 'f', Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), w.mnuFile);
    QTest::keyClick(w.mnuFile, 'x');
    QVERIFY(!w.isVisible());
}

void MainWindowKeyboardTest::resultBoxCanBeCopiedButNotChanged() {
    TfrmMain& w = window();
    const QString result = w.txtCPot->text();
    QVERIFY(!result.isEmpty());
    QVERIFY(tabTo(w.txtCPot));
    QCOMPARE(w.txtCPot->selectedText(), result);

    // A marker text goes in first, so a Ctrl+C that did nothing would leave "12345" behind and be
    // noticed.
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(w.txtCPot, 'c', Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), result);

    // The marker is set again for the editing keys. A working paste would bring "12345" into the
    // box, and a working cut would put the result on the clipboard, so the two comparisons at the
    // end catch both.
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(w.txtCPot, 'v', Qt::ControlModifier);
    QTest::keyClick(w.txtCPot, 'x', Qt::ControlModifier);
    QTest::keyClick(w.txtCPot, Qt::Key_Delete);
    QTest::keyClick(w.txtCPot, Qt::Key_Backspace);
    QTest::keyClicks(w.txtCPot, "42");
    QCOMPARE(w.txtCPot->text(), result);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12345"));
}

void MainWindowKeyboardTest::acceleratorsWithShift_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("target");
    QTest::newRow("Alt+Shift+V") << Qt::Key_V << "txtProbeV";
    QTest::newRow("Alt+Shift+T") << Qt::Key_T << "txtTemp";
    QTest::newRow("Alt+Shift+P") << Qt::Key_P << "txtCO";
    QTest::newRow("Alt+Shift+A") << Qt::Key_A << "cbxAlloy";
    // The File row names a menu, not a control that takes the focus, and the test handles it in a
    // branch of its own. There is no row for txtAlloy, as no alloy is chosen here and it is
    // disabled.
    QTest::newRow("Alt+Shift+F") << Qt::Key_F << "mnuFile";
}

void MainWindowKeyboardTest::acceleratorsWithShift() {
    QFETCH(Qt::Key, key);
    QFETCH(QString, target);
    QVERIFY(tabTo(window().txtCPot));
    // Through the window, as the window system delivers keys.
    QTest::keyClick(window().windowHandle(), key, Qt::AltModifier | Qt::ShiftModifier);
    if (target == QLatin1String("mnuFile")) {
        QTRY_COMPARE(QApplication::activePopupWidget(), window().mnuFile);
        // The popup is closed before leaving, so it does not stay open after this row.
        QTest::keyClick(window().mnuFile, Qt::Key_Escape);
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused->objectName(), target);
    if (auto* box = qobject_cast<QLineEdit*>(focused)) {
        QCOMPARE(box->selectedText(), box->text());
    }
    // Moving the focus must not put the letter into an input, so the start-up result still stands.
    QCOMPARE(window().txtCPot->text(), QStringLiteral("0.455311757025905"));
}

void MainWindowKeyboardTest::shiftF10OpensTheContextMenu_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("edit box") << "txtTemp";
    QTest::newRow("alloy field") << "cbxAlloy";
    QTest::newRow("result box") << "txtCPot";
}

void MainWindowKeyboardTest::shiftF10OpensTheContextMenu() {
    QFETCH(QString, box);
    // Only direct children are searched, so widgets nested inside a control, such as the editor
    // within cbxAlloy, cannot be found by mistake.
    auto* target = window().centralwidget->findChild<QWidget*>(box, Qt::FindDirectChildrenOnly);
    QVERIFY(tabTo(target));
    QTest::keyClick(window().windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu != nullptr);
    const QList<QAction*> items = menu->actions();
    // Matched by its beginning, because Qt can append the shortcut to the text of such an item
    // after a tab.
    QVERIFY(std::any_of(items.begin(), items.end(),
                        [](const QAction* item) { return item->text().startsWith(QLatin1String("&Copy")); }));
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), target);
}

namespace {

// Taps Alt alone, as the window system delivers it.
void TapAlt(QWindow* window) {
    // Alt counts as held during the press and as up by the release, with no other key in between.
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
}

} // namespace

// The word in each row selects a branch of the test. The click is the last else, so a misspelt
// word would run as a click.
void MainWindowKeyboardTest::closingTheMenuGivesTheSelectionBack_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Alt+F, Escape, Escape") << "escape";
    QTest::newRow("Alt+F, About, OK") << "about";
    QTest::newRow("Alt+F, a click elsewhere") << "click";
    QTest::newRow("Alt tapped twice") << "alt";
}

void MainWindowKeyboardTest::closingTheMenuGivesTheSelectionBack() {
    QFETCH(QString, how);
    TfrmMain& w = window();
    QWindow* handle = w.windowHandle();
    QVERIFY(tabTo(w.txtTemp));
    // From position 3 of "800" two characters leftwards: "00" is selected and the cursor stands at
    // 1. Selecting the same text rightwards would leave it at 3, so the cursor check below tells
    // whether the direction was restored too.
    w.txtTemp->setSelection(3, -2); // "00", made leftwards
    if (how == QLatin1String("alt")) {
        TapAlt(handle);
        QTRY_COMPARE(QApplication::focusWidget(), w.mnuMain);
        // The second tap may come only once the menu bar has the focus; that is what it has to
        // give back.
        TapAlt(handle);
    } else {
        QTest::keyClick(handle, Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(QApplication::activePopupWidget(), w.mnuFile);
        if (how == QLatin1String("escape")) {
            QTest::keyClick(w.mnuFile, Qt::Key_Escape);
            QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
            // The first Escape closes the popup only. The menu bar still has the keyboard, and
            // this second one leaves it.
            QTest::keyClick(handle, Qt::Key_Escape);
        } else if (how == QLatin1String("about")) {
            dialogs().expect([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
            QTest::keyClick(w.mnuFile, Qt::Key_A);
            // The dialog took the activation, and the window needs it back before the focus can
            // return to the box.
            QVERIFY(QTest::qWaitForWindowActive(&w));
        } else {
            // The empty lower right of the client area.
            const QPoint empty = w.centralwidget->mapTo(&w, QPoint(200, 190));
            // The click goes to the whole window, so the point is mapped from the central widget,
            // past the menu bar. In the unscaled layout it lies right of txtCO, which ends at x
            // 129, and below txtAlloy, which ends at y 149.
            QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, empty);
        }
    }
    QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
    QTRY_COMPARE(QApplication::focusWidget(), w.txtTemp);
    QCOMPARE(w.txtTemp->selectedText(), QStringLiteral("00"));
    QCOMPARE(w.txtTemp->cursorPosition(), 1);
    // The next key replaces the selection, as it would have before.
    QTest::keyClick(handle, Qt::Key_5);
    // "8" stays and the selected "00" becomes "5". Had the selection been lost, the 5 would have
    // been inserted at the cursor.
    QCOMPARE(w.txtTemp->text(), QStringLiteral("85"));
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
}

void MainWindowKeyboardTest::menuBarKeyboardModeIsVisible() {
    TfrmMain& w = window();
    // Only the rectangle of the File title is compared, so changes elsewhere in the bar do not
    // matter.
    const QRect title = w.mnuMain->actionGeometry(w.mnuFile->menuAction());
    const QImage idle = w.mnuMain->grab(title).toImage();
    TapAlt(w.windowHandle());
    QTRY_COMPARE(QApplication::focusWidget(), w.mnuMain);
    // Keys now go to the menu bar, so the user must see that it has them.
    QVERIFY(w.mnuMain->grab(title).toImage() != idle);
    // One Escape is enough here, as no popup is open. It must restore the focus and the full
    // selection, and the last comparison shows that the highlight is gone as well.
    QTest::keyClick(w.windowHandle(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), w.txtProbeV);
    QCOMPARE(w.txtProbeV->selectedText(), QStringLiteral("1049"));
    QCOMPARE(w.mnuMain->grab(title).toImage(), idle);
}

// The class is declared in a .cpp file, so the moc include below is needed for the meta-object
// through which Qt Test finds the slots.
QTEST_MAIN(MainWindowKeyboardTest)
#include "main_window_keyboard_test.moc"
