// File > About and File > Exit.

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

#include "ui/Main.h"
#include "window_fixture.h"

namespace {

// Triggers the two File menu actions and checks what the user would meet. While the modal About
// box is up, a handler registered beforehand copies what it shows into a SeenBox, tries keys on
// the main window and dismisses it; the test reads the SeenBox right after trigger(). So
// expectAboutBox() must come before the trigger. Snapshots of the inputs, result and focus taken
// before and after show that the box left them alone, and Exit is judged by the close events the
// window receives.
struct WindowState {
    QStringList texts;
    int alloyIndex = 0;
    bool alloyEnabled = false;
    QString focused;

    // The braces fill the members in declaration order, so a member added or moved must be matched
    // here. The focused widget is kept by name, empty when nothing has the focus, as focusWidget()
    // may be null.
    static WindowState Of(const TfrmMain& w) {
        return {{w.txtProbeV->text(), w.txtTemp->text(), w.txtCO->text(), w.txtAlloy->text(), w.cbxAlloy->currentText(),
                 w.txtCPot->text()},
                w.cbxAlloy->itemIndex(),
                w.txtAlloy->isEnabled(),
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    }
    bool operator==(const WindowState&) const = default;
};

// What a test sees of the About box while it is up.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    // This and the next flag start false, so if no message box was seen the checks on them fail
    // and do not pass by default.
    bool modal = false;
    bool mainWindowIgnoredKeys = false;
};

} // namespace

class FileMenuTest : public WindowTestFixture {
    Q_OBJECT

private slots:
    void aboutBoxShowsProgramVersionAndMaker();
    void aboutBoxKeepsEachLineWhole();
    void aboutBoxLeavesInputsAndResultAlone_data();
    void aboutBoxLeavesInputsAndResultAlone();
    void exitClosesTheWindow();

private:
    void expectAboutBox(SeenBox& seen, Qt::Key dismissKey);
};

// Only registers the handler and returns before a box is up. The handler holds seen by reference,
// so the caller's SeenBox must live until the box has closed.
void FileMenuTest::expectAboutBox(SeenBox& seen, Qt::Key dismissKey) {
    TfrmMain* main = &window();
    dialogs().expect([&seen, main, dismissKey](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // For another kind of dialog seen keeps its defaults, and the caller's check of the title
        // fails.
        if (box == nullptr) {
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            // Standard button codes are recorded because button texts vary with style and
            // translation.
            seen.buttons << box->standardButton(button);
        }
        seen.modal = box->isModal();
        // Keys typed at the main window while the box is up go nowhere: they
        // enter through the window system, which the box blocks.
        const QString before = main->txtProbeV->text();
        // Sent to the window handle on purpose: given a widget, keyClick would deliver the event
        // straight to it, past the modal block.
        QTest::keyClick(main->windowHandle(), Qt::Key_7);
        // Where the probe text is selected whole, as in the first test, a 7 and a Backspace that
        // did get through would leave it empty, and the comparison with before would fail.
        QTest::keyClick(main->windowHandle(), Qt::Key_Backspace);
        seen.mainWindowIgnoredKeys = main->txtProbeV->text() == before;
        // Comes last, as it closes the box. Space presses the focused button, and Escape works
        // because a message box with a single button treats that one as its escape button.
        QTest::keyClick(QApplication::focusWidget(), dismissKey);
    });
}

void FileMenuTest::aboutBoxShowsProgramVersionAndMaker() {
    SeenBox seen;
    expectAboutBox(seen, Qt::Key_Return);
    window().mnuFileAbout->trigger();
    QCOMPARE(seen.title, QStringLiteral("About Kilnwise"));
    const QStringList lines = seen.text.split(u'\n');
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(lines, (QStringList{"Kilnwise", "", "Version 1.1", "", "Copyright (C) 2026 The Kilnwise developers",
                                 "https://kilnwise.example.org"}));
    QCOMPARE(seen.icon, QMessageBox::Information);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(seen.modal);
    QVERIFY(seen.mainWindowIgnoredKeys);

    // The same keys reach the main window once the box is gone.
    QVERIFY(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(window().windowHandle(), Qt::Key_7);
    QCOMPARE(window().txtProbeV->text(), QStringLiteral("7"));
}

void FileMenuTest::aboutBoxKeepsEachLineWhole() {
    // Also run with the screen scaled to half its size, where QMessageBox
    // would wrap the copyright line onto a seventh line.
    int needed = 0;
    int given = 0;
    dialogs().expect([&needed, &given](QWidget* dialog) {
        // This is the object name Qt gives the label with the message text. If it is not found,
        // both widths stay 0 and the check needed > 0 fails.
        auto* label = dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr) {
            // With flags 0 the text breaks at its newlines but is not wrapped, so the width is
            // that of the longest line.
            needed = QFontMetrics(label->font()).size(0, label->text()).width();
            given = label->contentsRect().width();
        }
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    window().mnuFileAbout->trigger();
    QVERIFY(needed > 0);
    QVERIFY2(given >= needed, qPrintable(QStringLiteral("%1 px for lines %2 px wide").arg(given).arg(needed)));
}

void FileMenuTest::aboutBoxLeavesInputsAndResultAlone_data() {
    QTest::addColumn<int>("alloyIndex");
    QTest::addColumn<QString>("coPressure");
    QTest::addColumn<Qt::Key>("dismissKey");
    QTest::newRow("start-up inputs, OK by Enter") << 0 << ".315" << Qt::Key_Return;
    QTest::newRow("alloy chosen, OK by Escape") << 3 << ".2" << Qt::Key_Escape;
    // A CO pressure of 0 leaves the result box empty, so this row checks that an empty result
    // stays empty.
    QTest::newRow("failing input, OK by Space") << 1 << "0" << Qt::Key_Space;
}

void FileMenuTest::aboutBoxLeavesInputsAndResultAlone() {
    QFETCH(int, alloyIndex);
    QFETCH(QString, coPressure);
    QFETCH(Qt::Key, dismissKey);
    TfrmMain& w = window();
    QVERIFY(chooseAlloy(alloyIndex));
    QVERIFY(typeInto(w.txtCO, coPressure));
    const WindowState before = WindowState::Of(w);

    SeenBox seen;
    expectAboutBox(seen, dismissKey);
    w.mnuFileAbout->trigger();
    QCOMPARE(seen.title, TfrmMain::AboutCaption);
    QVERIFY(seen.mainWindowIgnoredKeys);
    // The focus is back in its box only once the main window is active again; a snapshot taken
    // earlier could differ in the focused name alone.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(w.isEnabled());
    QCOMPARE(WindowState::Of(w), before);
}

namespace {

// Counts the close requests a window receives, as the close button, the
// system menu and Alt+F4 make them.
class CloseCounter : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            ++count;
        }
        // The base class returns false, so the event goes on to the window and counting does not
        // stop the close.
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void FileMenuTest::exitClosesTheWindow() {
    TfrmMain& w = window();
    CloseCounter closes;
    // Needs no removal: Qt drops a filter object when it is destroyed, here at the end of the
    // test.
    w.installEventFilter(&closes);
    w.mnuFileExit->trigger();
    // A count of 0 would mean that the window vanished without a close event, and 2 that it was
    // asked twice.
    QCOMPARE(closes.count, 1);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(FileMenuTest)
#include "file_menu_test.moc"
