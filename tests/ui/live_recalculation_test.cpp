// Every change of an input recomputes the result box; a failure empties it
// silently and the next good input brings the result back.

#include <QApplication>
#include <QEvent>
#include <QTest>

#include "calc/number_text.h"
#include "ui/Main.h"
#include "window_fixture.h"

namespace {

// Types into the main window's boxes and picks alloys from the keyboard, then compares the result
// box with ExpectedResult() for the inputs now in the window, or with one of two fixed results.
// The fixed texts catch an error that the window and the calculation share, which a comparison of
// the two would miss. An empty result box is the sign of failure throughout. ExpectedResult() has
// to be called after the typing, since it goes by the window's current inputs.
const QString StartUpResult = QStringLiteral("0.455311757025905");
// The start-up inputs with the alloy at index 1 and the percentage at its start-up 0.15.
const QString SiliconResult = QStringLiteral("0.443630152012705");

// Searches only the direct children of centralwidget, so a line edit inside another control is not
// found. An unknown name gives null, so the names in the data rows must match the object names
// exactly.
QLineEdit* Box(const TfrmMain& window, const QString& name) {
    return window.centralwidget->findChild<QLineEdit*>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

class LiveRecalculationTest : public WindowTestFixture {
    Q_OBJECT

private slots:
    void choosingSiliconAndBack();
    void typedInput_data();
    void typedInput();
    void failureThenValidInputShowsTheRightResult_data();
    void failureThenValidInputShowsTheRightResult();
    void editedAlloyFieldMeansNoAlloy_data();
    void editedAlloyFieldMeansNoAlloy();
    void badPercentageKeepsResultEmptyAfterNone();
    void everyKeystrokeRefreshes();
    void localeChangeReloadsTheDecimalSymbolWithoutRecomputing();
};

void LiveRecalculationTest::choosingSiliconAndBack() {
    TfrmMain& w = window();
    QVERIFY(tabTo(w.cbxAlloy));
    QTest::keyClick(w.cbxAlloy, Qt::Key_Down);
    QCOMPARE(w.cbxAlloy->itemIndex(), 1);
    QCOMPARE(w.txtCPot->text(), SiliconResult);
    QVERIFY(w.txtAlloy->isEnabled());
    QVERIFY(w.lblAlloy2->isEnabled());
    // Compared with the window's own palette and not with a fixed colour, so the check holds under
    // a light or a dark theme.
    QCOMPARE(w.txtAlloy->palette().color(QPalette::Active, QPalette::Base),
             w.palette().color(QPalette::Active, QPalette::Base));

    QTest::keyClick(w.cbxAlloy, Qt::Key_Up);
    QCOMPARE(w.cbxAlloy->itemIndex(), 0);
    QCOMPARE(w.txtCPot->text(), StartUpResult);
    QVERIFY(!w.txtAlloy->isEnabled());
    QVERIFY(!w.lblAlloy2->isEnabled());
    // Disabled, the box takes the window's face colour as its background.
    QCOMPARE(w.txtAlloy->palette().color(QPalette::Disabled, QPalette::Base),
             w.palette().color(QPalette::Disabled, QPalette::Window));
    // Disabling must not clear the percentage, which is still read with no alloy chosen.
    QCOMPARE(w.txtAlloy->text(), QStringLiteral("0.15"));
}

void LiveRecalculationTest::typedInput_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    // Whether the result box must be empty; otherwise it must hold what the
    // calculation library gives for the window's inputs.
    QTest::addColumn<bool>("empty");
    // Four boxes with six texts each give 24 rows. The box's name starts the row's name, as in
    // "txtCO letters", so a failure tells which input broke.
    for (const char* box : {"txtProbeV", "txtTemp", "txtCO", "txtAlloy"}) {
        const QString name = QString::fromLatin1(box);
        QTest::newRow(qPrintable(name + " emptied")) << name << QString() << true;
        QTest::newRow(qPrintable(name + " lone minus")) << name << "-" << true;
        QTest::newRow(qPrintable(name + " lone plus")) << name << "+" << true;
        QTest::newRow(qPrintable(name + " letters")) << name << "abc" << true;
        QTest::newRow(qPrintable(name + " comma as decimal")) << name << "1,5" << true;
        QTest::newRow(qPrintable(name + " valid number")) << name << "12.5" << false;
    }
    QTest::newRow("lone decimal symbol in CO: division by zero") << "txtCO" << "." << true;
    // A lone symbol reads as 0. The same text therefore fails as a CO pressure, which is divided
    // by, and gives a result as a voltage.
    QTest::newRow("lone decimal symbol in probe: 0 mV") << "txtProbeV" << "." << false;
    QTest::newRow("CO pressure 0") << "txtCO" << "0" << true;
    QTest::newRow("absolute zero") << "txtTemp" << "-273.15" << true;
    QTest::newRow("overflow in the exponential") << "txtProbeV" << "1e4000" << true;
    QTest::newRow("surrounding spaces") << "txtTemp" << " 850 " << false;
    QTest::newRow("exponent form") << "txtProbeV" << "1.1E3" << false;
    // The escape takes exactly four hex digits, so the text is 8, a superscript one and then 00:
    // it looks like a number but must not be read as one.
    QTest::newRow("non-ASCII digit") << "txtTemp" << QStringLiteral("8\u00B900") << true;
}

void LiveRecalculationTest::typedInput() {
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, empty);
    TfrmMain& w = window();
    // With index 0 the percentage box is disabled, and the txtAlloy rows could not type into it.
    QVERIFY(chooseAlloy(1));
    QVERIFY(typeInto(Box(w, box), text));
    const QString expected = ExpectedResult(w);
    // Holds the calculation itself to the row first. Without this, a window and a calculation that
    // wrongly agreed on empty, or on a number, would pass.
    QCOMPARE(expected.isEmpty(), empty);
    QCOMPARE(w.txtCPot->text(), expected);
}

void LiveRecalculationTest::failureThenValidInputShowsTheRightResult_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("valid");
    QTest::newRow("CO zero, then a pressure") << "txtCO" << "0" << "0.2";
    QTest::newRow("absolute zero, then a temperature") << "txtTemp" << "-273.15" << "925";
    QTest::newRow("letters, then a voltage") << "txtProbeV" << "x" << "1100";
    QTest::newRow("empty percentage, then a percentage") << "txtAlloy" << "" << "0.6";
}

void LiveRecalculationTest::failureThenValidInputShowsTheRightResult() {
    QFETCH(QString, box);
    QFETCH(QString, failing);
    QFETCH(QString, valid);
    TfrmMain& w = window();
    QVERIFY(chooseAlloy(2));
    QVERIFY(typeInto(Box(w, box), failing));
    // The result of the earlier inputs must be gone, not left standing beside an input it does not
    // belong to.
    QCOMPARE(w.txtCPot->text(), QString());
    QVERIFY(typeInto(Box(w, box), valid));
    // Two empty texts would be equal, so the comparison below means something only once the box is
    // known to hold a result.
    QVERIFY(!w.txtCPot->text().isEmpty());
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
}

void LiveRecalculationTest::editedAlloyFieldMeansNoAlloy_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("field");
    QTest::newRow("a text that begins no item") << "x" << "x";
    // The s is completed to an item beginning with it, with the added rest selected. The Backspace
    // deletes that rest and leaves the s alone.
    QTest::newRow("an item completed, then its rest deleted") << "s\b" << "s";
}

void LiveRecalculationTest::editedAlloyFieldMeansNoAlloy() {
    QFETCH(QString, keys);
    QFETCH(QString, field);
    TfrmMain& w = window();
    QVERIFY(tabTo(w.cbxAlloy));
    for (const QChar key : keys) {
        // In the rows '\b' stands for the Backspace key, which is sent by its key code; the other
        // characters are typed as they are.
        if (key == u'\b') {
            QTest::keyClick(w.cbxAlloy, Qt::Key_Backspace);
        } else {
            QTest::keyClick(w.cbxAlloy, key.toLatin1());
        }
    }
    QCOMPARE(w.cbxAlloy->currentText(), field);
    // The index -1 means that the field's text is no item. It differs from 0, the item for no
    // alloy: the result is the same, but the percentage box stays enabled.
    QCOMPARE(w.cbxAlloy->itemIndex(), -1);
    QVERIFY(w.txtAlloy->isEnabled());
    QVERIFY(w.lblAlloy2->isEnabled());
    // Alloy factor 1: the result of no alloy, with the percentage still read.
    QCOMPARE(w.txtCPot->text(), StartUpResult);
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
}

// The percentage is read whatever the alloy, so a bad text left in the disabled box keeps the
// result empty even at index 0, where the percentage has no effect on the number.
void LiveRecalculationTest::badPercentageKeepsResultEmptyAfterNone() {
    TfrmMain& w = window();
    QVERIFY(chooseAlloy(1));
    QVERIFY(typeInto(w.txtAlloy, QStringLiteral("abc")));
    QCOMPARE(w.txtCPot->text(), QString());

    QVERIFY(tabTo(w.cbxAlloy));
    QTest::keyClick(w.cbxAlloy, Qt::Key_Up);
    QCOMPARE(w.cbxAlloy->itemIndex(), 0);
    QVERIFY(!w.txtAlloy->isEnabled());
    QCOMPARE(w.txtAlloy->text(), QStringLiteral("abc"));
    QCOMPARE(w.txtCPot->text(), QString());

    // Back to index 1, which enables the percentage box again so that its text can be put right.
    QTest::keyClick(w.cbxAlloy, Qt::Key_Down);
    QVERIFY(typeInto(w.txtAlloy, QStringLiteral("0.15")));
    QCOMPARE(w.txtCPot->text(), SiliconResult);
}

void LiveRecalculationTest::everyKeystrokeRefreshes() {
    TfrmMain& w = window();
    QVERIFY(tabTo(w.txtTemp));
    // The first key replaces the start-up temperature, whose text is selected on arrival by Tab.
    // The box then holds 9, 95 and 950, and each step must show its own result, not only the
    // finished number.
    for (const char key : {'9', '5', '0'}) {
        QTest::keyClick(w.txtTemp, key);
        QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
    }
    QCOMPARE(w.txtTemp->text(), QStringLiteral("950"));
    QTest::keyClick(w.txtTemp, Qt::Key_Backspace);
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
    // The box now holds 95. A result that had never moved from its start-up text would be caught
    // here.
    QVERIFY(w.txtCPot->text() != StartUpResult);
    // Undo changes the text without a character being typed: 95 becomes 950 again, and that must
    // recompute too.
    QTest::keyClick(w.txtTemp, 'z', Qt::ControlModifier);
    QCOMPARE(w.txtTemp->text(), QStringLiteral("950"));
    QCOMPARE(w.txtCPot->text(), ExpectedResult(w));
}

void LiveRecalculationTest::localeChangeReloadsTheDecimalSymbolWithoutRecomputing() {
    TfrmMain& w = window();
    // A comma symbol, as a user's setting might give, makes every box's
    // '.' text fail; this test process runs under a locale whose symbol is '.'.
    w.setNumberFormat({','});
    // The text 800 has no decimal symbol and reads well either way; it is the other boxes' texts,
    // such as the percentage 0.15, that fail under a comma.
    QVERIFY(typeInto(w.txtTemp, QStringLiteral("800")));
    QCOMPARE(w.txtCPot->text(), QString());

    QEvent localeChange(QEvent::LocaleChange);
    // sendEvent() delivers the event before it returns, so the new symbol can be checked at once
    // without running the event loop.
    QApplication::sendEvent(&w, &localeChange);
    QCOMPARE(w.numberFormat().decimalSymbol, '.');
    // Reloaded, not recomputed: the next edit shows the new symbol's result.
    QCOMPARE(w.txtCPot->text(), QString());
    QVERIFY(typeInto(w.txtTemp, QStringLiteral("800")));
    QCOMPARE(w.txtCPot->text(), StartUpResult);
}

QTEST_MAIN(LiveRecalculationTest)
#include "live_recalculation_test.moc"
