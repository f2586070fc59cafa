// The probe tools' view as a user meets it: the texts and choices come back
// on the next run, a change of units keeps every field meaning the same,
// every input is reached from the keyboard by its label's accelerator, and
// results go to the clipboard.

#include "support/number_formats.h"
#include "workbench/tools/calibrate_panel.h"
#include "workbench/tools/command_display.h"
#include "workbench/tools/conditions_box.h"
#include "workbench/tools/panel_texts.h"
#include "workbench/tools/cross_check_panel.h"
#include "workbench/tools/probe_chart_panel.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/setpoint_panel.h"
#include "workbench/tools/tool_field.h"
#include "workbench/tools/tool_panel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <map>
#include <set>

using namespace kilnwise;
using namespace kilnwise::workbench;
using namespace kilnwise::workbench::test_support;

namespace {

// The letter after the '&' of a label's text, lower case; 0 without one.
QChar Mnemonic(const QString& text) {
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toLower() : QChar();
}

// The menu bar's accelerators of the workbench window, which the view's
// must not take.
const QString WindowMnemonics = QStringLiteral("fvhlp");

} // namespace

class ProbeToolsViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("KilnwiseTest"));
        QCoreApplication::setApplicationName(QStringLiteral("probe_tools_view_test"));
    }
    void init() { UseScratchSettings(); }

    void textsAndChoicesComeBackOnTheNextRun() {
        PanelTexts typed;
        typed.alloy = 4;
        typed.percent = "1.1";
        typed.temperature = "915";
        typed.dewPoint = "-2";
        typed.measured = "abc";  // a text that fails is kept as typed too
        typed.oxygenUnit = 2;
        {
            ProbeToolsView first(UnitsPreference{}, Point);
            Enter(first, typed);
            first.panels()->setCurrentIndex(2);
        }
        ProbeToolsView second(UnitsPreference{}, Point);
        const PanelTexts restored = Read(second);
        QCOMPARE(restored.alloy, typed.alloy);
        QCOMPARE(restored.percent, typed.percent);
        QCOMPARE(restored.temperature, typed.temperature);
        QCOMPARE(restored.dewPoint, typed.dewPoint);
        QCOMPARE(restored.measured, typed.measured);
        QCOMPARE(restored.oxygenUnit, typed.oxygenUnit);
        QCOMPARE(second.panels()->currentIndex(), 2);
        // Restored texts are computed at once, not on the first keystroke.
        QVERIFY(second.calibratePanel()->measured()->failed());
    }

    // A preference changed between runs moves the kept texts to it.
    void keptTextsFollowAUnitsChangeBetweenRuns() {
        {
            ProbeToolsView first(UnitsPreference{}, Point);
            first.conditions()->field(QStringLiteral("temp"))->edit()->setText(QStringLiteral("925"));
        }
        ProbeToolsView second(UnitsPreference{true, false}, Point);
        QCOMPARE(second.conditions()->field(QStringLiteral("temp"))->edit()->text(), QStringLiteral("1697"));
    }

    void unitsChangeKeepsEveryResult_data() {
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<bool>("coPercent");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("co");
        QTest::newRow("degrees F") << true << false << QStringLiteral("1697") << QStringLiteral("0.2");
        QTest::newRow("CO in percent") << false << true << QStringLiteral("925") << QStringLiteral("20");
        QTest::newRow("both") << true << true << QStringLiteral("1697") << QStringLiteral("20");
    }
    void unitsChangeKeepsEveryResult() {
        QFETCH(bool, fahrenheit);
        QFETCH(bool, coPercent);
        QFETCH(QString, temperature);
        QFETCH(QString, co);
        ProbeToolsView view(UnitsPreference{}, Point);
        PanelTexts texts;
        texts.temperature = "925";
        texts.co = "0.2";
        texts.measured = "0.76";
        texts.probe = "1130";
        texts.dewPoint = "-3.48";
        Enter(view, texts);
        std::map<Tool, ToolOutput> before;
        for (Tool tool : Tools) before[tool] = Shown(view, tool);

        view.setUnits({fahrenheit, coPercent});
        QCOMPARE(view.conditions()->field(QStringLiteral("temp"))->edit()->text(), temperature);
        QCOMPARE(view.conditions()->field(QStringLiteral("co"))->edit()->text(), co);
        // The dew point reading is a temperature like the furnace's.
        QCOMPARE(view.crossCheckPanel()->dewPoint()->edit()->text(),
                 fahrenheit ? QStringLiteral("25.736") : QStringLiteral("-3.48"));
        // The same temperature and CO: the same figures, except calibrate's
        // pressure, which is written in the CO's unit, and the check's dew
        // points, written in the temperature's.
        for (Tool tool : {Tool::Setpoint, Tool::Oxygen}) {
            QCOMPARE(Shown(view, tool).result, before[tool].result);
        }
        for (Tool tool : {Tool::Calibrate, Tool::Check}) {
            const ToolOutput expected = RunCommand(tool, Arguments(tool, Read(view), view.units(), Point), Point);
            QCOMPARE(Shown(view, tool).result, expected.result);
        }
        if (!fahrenheit) QCOMPARE(Shown(view, Tool::Check).result, before[Tool::Check].result);
        view.setUnits({});
        QCOMPARE(view.conditions()->field(QStringLiteral("temp"))->edit()->text(), QStringLiteral("925"));
        QCOMPARE(view.crossCheckPanel()->dewPoint()->edit()->text(), QStringLiteral("-3.48"));
        QCOMPARE(Shown(view, Tool::Calibrate).result, before[Tool::Calibrate].result);
        QCOMPARE(Shown(view, Tool::Check).result, before[Tool::Check].result);
    }

    // Each panel's page: every input has a label whose accelerator takes
    // the focus to it, no accelerator is used twice among what is on
    // screen together, and none is the window's menus'.
    void everyInputIsReachedByItsAccelerator_data() {
        QTest::addColumn<int>("page");
        QTest::newRow("setpoint") << 0;
        QTest::newRow("calibrate") << 1;
        QTest::newRow("cross-check") << 2;
        QTest::newRow("oxygen") << 3;
        QTest::newRow("probe chart") << 4;
    }
    void everyInputIsReachedByItsAccelerator() {
        QFETCH(int, page);
        ProbeToolsView view(UnitsPreference{}, Point);
        view.panels()->setCurrentIndex(page);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));

        std::map<QChar, QString> used;
        const auto take = [&used](const QString& text) {
            const QChar letter = Mnemonic(text);
            QVERIFY2(!letter.isNull(), qPrintable(text + " has no accelerator"));
            QVERIFY2(!WindowMnemonics.contains(letter), qPrintable(text + " takes a menu's accelerator"));
            QVERIFY2(!used.contains(letter), qPrintable(text + " repeats the accelerator of " + used[letter]));
            used[letter] = text;
        };
        for (int tab = 0; tab < view.panels()->count(); ++tab) take(view.panels()->tabText(tab));
        std::vector<QLabel*> labels;
        for (QLabel* label : view.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&view) && label->buddy() != nullptr) labels.push_back(label);
        }
        for (QLabel* label : labels) take(label->text());
        for (auto* button : view.findChildren<QPushButton*>()) {
            if (button->isVisibleTo(&view)) take(button->text());
        }

        // Every visible input is some label's buddy, so none lacks one.
        std::set<QWidget*> buddies;
        for (QLabel* label : labels) buddies.insert(label->buddy());
        for (auto* edit : view.findChildren<QLineEdit*>()) {
            if (!edit->isVisibleTo(&view) || edit->parentWidget()->inherits("QComboBox")) continue;
            QVERIFY2(buddies.contains(edit), qPrintable(edit->objectName() + " has no label"));
        }
        for (QLabel* label : labels) {
            view.setFocus();
            QTest::keyClick(&view, Mnemonic(label->text()).toLatin1(), Qt::AltModifier);
            QVERIFY2(label->buddy()->hasFocus(), qPrintable(label->text()));
        }
    }

    // The messages shown name the fields as the panels label them and say
    // what to do in the window, not which flag to give; the figures in
    // them stay the command's.
    void messagesSpeakTheWindowsWords_data() {
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("input");  // the field typed into ("range-temp": the chart's range)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("where");  // a field's message, or "check"/"chart" for a panel's
        QTest::addColumn<QString>("shown");
        QTest::newRow("temperature not a number")
            << false << "temp" << "x" << "temp"
            << "Temperature: 'x' is not a valid floating point value";
        QTest::newRow("target with a point under a comma")
            << true << "target" << "1.12" << "target"
            << "Target carbon potential: '1.12' is not a valid floating point value";
        QTest::newRow("CO above 1 without its unit")
            << false << "co" << "20" << "check"
            << "CO: 20 is above 1 atm; partial pressures are fractions of 1 atm (0.2 for 20 %)";
        QTest::newRow("target above the soot limit")
            << false << "target" << "1.5" << "setpoint"
            << "Target carbon potential 1.5 %C lies above the soot limit at this temperature and CO "
               "(1.34097093039604 %C, 1170.58310883311 mV): the furnace soots before it holds it";
        QTest::newRow("too many curves")
            << false << "range-temp" << "800:1200:5" << "chart"
            << "a chart draws at most 24 temperatures, one curve each; 81 asked (narrow the range or take a "
               "larger step)";
    }

    void messagesSpeakTheWindowsWords() {
        QFETCH(bool, comma);
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(QString, where);
        QFETCH(QString, shown);
        ProbeToolsView view(UnitsPreference{}, comma ? Comma : Point);
        PanelTexts texts;
        if (comma) {
            texts.percent = "0,15";
            texts.co = "0,2";
            texts.h2 = "0,4";
            texts.target = "0,8";
            texts.measured = "0,8";
        }
        texts.temperature = "925";
        texts.dewPoint = "5";
        Enter(view, texts);
        ProbeChartPanel* chart = view.probeChartPanel();
        QLineEdit* edit = input == QLatin1String("range-temp") ? chart->temperatureRange()->edit()
                                                                : view.findChild<QLineEdit*>(input);
        QVERIFY(edit != nullptr);
        edit->setText(text);
        if (where == QLatin1String("check") || where == QLatin1String("setpoint")) {
            const ToolPanel* panel = where == QLatin1String("check") ? static_cast<ToolPanel*>(view.crossCheckPanel())
                                                                     : view.setpointPanel();
            QVERIFY2(panel->messagesText().split(QLatin1Char('\n')).contains(shown), qPrintable(panel->messagesText()));
        } else if (where == QLatin1String("chart")) {
            QCOMPARE(chart->messagesText(), shown);
            QCOMPARE(chart->temperatureRange()->message()->text(), shown);
        } else {
            auto* field = qobject_cast<ToolField*>(view.findChild<QLineEdit*>(where)->parentWidget());
            QVERIFY(field->failed());
            QCOMPARE(field->message()->text(), shown);
        }
        const std::string flag = FlagInMessages(view);
        QVERIFY2(flag.empty(), flag.c_str());
    }

    void copyPutsTheResultOnTheClipboard() {
        ProbeToolsView view(UnitsPreference{}, Point);
        PanelTexts texts;
        texts.target = "1.5";
        texts.temperature = "925";
        Enter(view, texts);
        auto* copy = view.setpointPanel()->findChild<QAbstractButton*>(QStringLiteral("copy"));
        QApplication::clipboard()->clear();
        copy->click();
        const ToolOutput expected =
            InPanelWords(RunCommand(Tool::Setpoint, Arguments(Tool::Setpoint, texts, {}, Point), Point, Words::Window));
        QCOMPARE(QApplication::clipboard()->text().toStdString(), expected.result + "\n" + expected.messages.at(0));
    }

    // A field whose text fails keeps its place and width: the message
    // beside it takes room the row kept for it.
    void aFieldStaysPutWhenItsMessageAppears() {
        ProbeToolsView view(UnitsPreference{}, Point);
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QList<ToolField*> fields = view.findChildren<ToolField*>();
        QVERIFY(!fields.isEmpty());
        for (ToolField* field : fields) {
            if (!field->isVisible()) continue;
            const QRect before = field->edit()->geometry();
            field->setFailure(std::string("temp: 'abc' is not a valid floating point value"));
            QTest::qWait(0);
            QCOMPARE(field->edit()->geometry(), before);
            field->setFailure(std::nullopt);
        }
    }
};

QTEST_MAIN(ProbeToolsViewTest)
#include "probe_tools_view_test.moc"
