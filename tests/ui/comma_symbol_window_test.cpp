// The window under a user's decimal comma: the start-up texts are shown in
// it, so "(None)" gives a result from the first moment, and a change of the
// symbol while the window is open rewrites only the texts the window wrote.
// The process runs under a UTF-8 C locale; the comma comes from a locale
// compiled for the test and named in the variables the window reads.

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "support/compiled_locale.h"
#include "support/scratch_folder.h"
#include "ui/Main.h"
#include "window_fixture.h"

namespace {

// The start-up result, in each symbol.
const QString StartUpResultPoint = QStringLiteral("0.455311757025905");
const QString StartUpResultComma = QStringLiteral("0,455311757025905");

// Points the user's numeric locale at the compiled comma locale, or back at
// the C locale of the test process.
void UseCommaLocale(const std::string& folder) {
    setenv("LOCPATH", folder.c_str(), 1);
    setenv("LC_ALL", kilnwise::testing::CommaLocaleName, 1);
}
void UsePointLocale() { setenv("LC_ALL", "C.UTF-8", 1); }

// Tells the window the user's settings changed, as the application does.
void SendLocaleChange(TfrmMain& window) {
    QEvent localeChange(QEvent::LocaleChange);
    QApplication::sendEvent(&window, &localeChange);
}

// Puts the comma back when a test ends, however it ends: the fixture makes
// the next test's window under it.
class CommaAgainAtEnd {
public:
    explicit CommaAgainAtEnd(std::string folder) : folder_(std::move(folder)) {}
    ~CommaAgainAtEnd() { UseCommaLocale(folder_); }
    CommaAgainAtEnd(const CommaAgainAtEnd&) = delete;
    CommaAgainAtEnd& operator=(const CommaAgainAtEnd&) = delete;

private:
    std::string folder_;
};

} // namespace

class CommaSymbolWindowTest : public WindowTestFixture {
    Q_OBJECT

private slots:
    // Before the fixture makes the first window.
    void initTestCase();
    void cleanupTestCase();
    void startUpTextsAreShownInTheUsersSymbol();
    void typedTextsGiveAResultWithNone();
    void symbolChangeRewritesOnlyTheStartUpTexts();
    void symbolChangeBackRestoresTheLayoutsTexts();

private:
    std::unique_ptr<kilnwise::testing::ScratchFolder> locales_;
};

void CommaSymbolWindowTest::initTestCase() {
    locales_ = std::make_unique<kilnwise::testing::ScratchFolder>("comma-window-locale");
    QVERIFY(!locales_->Path().empty());
    if (!kilnwise::testing::CompileCommaLocale(locales_->Path())) QSKIP("localedef or the de_DE sources are missing");
    UseCommaLocale(locales_->Path().string());
    QCOMPARE(kilnwise::LoadNumberFormat().decimalSymbol, ',');
}

void CommaSymbolWindowTest::cleanupTestCase() {
    UsePointLocale();
    unsetenv("LOCPATH");
}

void CommaSymbolWindowTest::startUpTextsAreShownInTheUsersSymbol() {
    TfrmMain made;
    QCOMPARE(made.numberFormat().decimalSymbol, ',');
    QCOMPARE(made.txtCO->text(), QStringLiteral(",315"));
    QCOMPARE(made.txtAlloy->text(), QStringLiteral("0,15"));
    // Texts without a decimal symbol are as the layout has them.
    QCOMPARE(made.txtProbeV->text(), QStringLiteral("1049"));
    QCOMPARE(made.txtTemp->text(), QStringLiteral("800"));
    // The same values: the start-up result, written with the comma.
    QCOMPARE(made.cbxAlloy->itemIndex(), 0);
    QCOMPARE(made.txtCPot->text(), StartUpResultComma);
}

void CommaSymbolWindowTest::typedTextsGiveAResultWithNone() {
    TfrmMain& w = window();
    QVERIFY(typeInto(w.txtProbeV, QStringLiteral("1085,5")));
    QVERIFY(typeInto(w.txtTemp, QStringLiteral("925")));
    QVERIFY(typeInto(w.txtCO, QStringLiteral("0,2")));
    QCOMPARE(w.cbxAlloy->itemIndex(), 0);
    QVERIFY(!w.txtAlloy->isEnabled());
    const QString expected = ExpectedResult(0, QStringLiteral("0,15"), QStringLiteral("1085,5"), QStringLiteral("925"),
                                            QStringLiteral("0,2"), {','});
    QVERIFY(!expected.isEmpty());
    QCOMPARE(w.txtCPot->text(), expected);
}

void CommaSymbolWindowTest::symbolChangeRewritesOnlyTheStartUpTexts() {
    const CommaAgainAtEnd commaAgain(locales_->Path().string());
    TfrmMain& w = window();
    QCOMPARE(w.txtCO->text(), QStringLiteral(",315"));
    // The user's own CO, typed in the symbol of the moment.
    QVERIFY(typeInto(w.txtCO, QStringLiteral("0,25")));
    UsePointLocale();
    SendLocaleChange(w);
    QCOMPARE(w.numberFormat().decimalSymbol, '.');
    QCOMPARE(w.txtCO->text(), QStringLiteral("0,25"));
    QCOMPARE(w.txtAlloy->text(), QStringLiteral("0.15"));
    // The typed text no longer converts: no result, as for any such text.
    QCOMPARE(w.txtCPot->text(), QString());
    QVERIFY(typeInto(w.txtCO, QStringLiteral(".315")));
    QCOMPARE(w.txtCPot->text(), StartUpResultPoint);
}

void CommaSymbolWindowTest::symbolChangeBackRestoresTheLayoutsTexts() {
    const CommaAgainAtEnd commaAgain(locales_->Path().string());
    TfrmMain& w = window();
    UsePointLocale();
    SendLocaleChange(w);
    // The layout's own texts again, and at once the result they give.
    QCOMPARE(w.txtCO->text(), QStringLiteral(".315"));
    QCOMPARE(w.txtAlloy->text(), QStringLiteral("0.15"));
    QCOMPARE(w.txtCPot->text(), StartUpResultPoint);
    UseCommaLocale(locales_->Path().string());
    w.followNumberFormat({','});
    QCOMPARE(w.txtCO->text(), QStringLiteral(",315"));
    QCOMPARE(w.txtCPot->text(), StartUpResultComma);
}

QTEST_MAIN(CommaSymbolWindowTest)
#include "comma_symbol_window_test.moc"
