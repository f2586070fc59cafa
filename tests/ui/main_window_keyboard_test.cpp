// Working the main window from the keyboard alone: tab order, accelerators,
// the File menu and the result box's read-only focus.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include "ui/Main.h"
#include "window_fixture.h"

using FocusChain = QList<QString>;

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

private:
    void chooseSilicon();
};

void MainWindowKeyboardTest::chooseSilicon() {
    QVERIFY(chooseAlloy(1));
    // Back to the start: the first control.
    QVERIFY(tabTo(window().txtProbeV));
}

void MainWindowKeyboardTest::tabOrder_data() {
    QTest::addColumn<bool>("alloyChosen");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<FocusChain>("chain");
    QTest::newRow("Tab, no alloy") << false << Qt::Key_Tab
                                   << FocusChain{"txtTemp", "txtCO", "cbxAlloy", "txtCPot", "txtProbeV"};
    QTest::newRow("Tab, alloy chosen")
        << true << Qt::Key_Tab << FocusChain{"txtTemp", "txtCO", "cbxAlloy", "txtAlloy", "txtCPot", "txtProbeV"};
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
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), expected);
        // Every edit box arrived at from the keyboard has its whole text selected.
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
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
    QTest::newRow("Alt+%") << '%' << "txtAlloy";
}

void MainWindowKeyboardTest::accelerators() {
    QFETCH(char, key);
    QFETCH(QString, target);
    chooseSilicon();
    QVERIFY(!QTest::currentTestFailed());
    // Start from the result box, which no accelerator reaches.
    QVERIFY(tabTo(window().txtCPot));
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
    for (const char letter : {'v', 't', 'p', 'a', 'f'}) {
        QTest::keyClick(w.txtTemp, letter);
    }
    QCOMPARE(QApplication::focusWidget(), w.txtTemp);
    QCOMPARE(w.txtTemp->text(), QStringLiteral("vtpaf"));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

void MainWindowKeyboardTest::percentageAcceleratorDoesNothingWhileDisabled() {
    TfrmMain& w = window();
    QVERIFY(!w.txtAlloy->isEnabled());
    QVERIFY(tabTo(w.txtCO));
    QTest::keyClick(w.txtCO, '%', Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), w.txtCO);
    QCOMPARE(w.txtCO->text(), QStringLiteral(".315"));
}

void MainWindowKeyboardTest::fileMenuByAccelerators() {
    TfrmMain& w = window();
    QTest::keyClick(w.txtProbeV, 'f', Qt::AltModifier);
    QTRY_COMPARE(QApplication::activePopupWidget(), w.mnuFile);

    // A chooses About.
    bool aboutShown = false;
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

    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(w.txtCPot, 'c', Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), result);

    QApplication::clipboard()->setText(QStringLiteral("12345"));
    QTest::keyClick(w.txtCPot, 'v', Qt::ControlModifier);
    QTest::keyClick(w.txtCPot, 'x', Qt::ControlModifier);
    QTest::keyClick(w.txtCPot, Qt::Key_Delete);
    QTest::keyClick(w.txtCPot, Qt::Key_Backspace);
    QTest::keyClicks(w.txtCPot, "42");
    QCOMPARE(w.txtCPot->text(), result);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12345"));
}

QTEST_MAIN(MainWindowKeyboardTest)
#include "main_window_keyboard_test.moc"
