// Each probe tool's panel against its kilnwise-calc command: for every case
// of the panel's table, the panel shows exactly what the command prints for
// the same texts (its result, its notices and warning, or its failure), and
// a failure that names a field marks that field.

#include "support/number_formats.h"
#include "calc/number_text.h"
#include "workbench/tools/cross_check_panel.h"
#include "workbench/tools/soot_gauge.h"
#include "workbench/tools/command_display.h"
#include "workbench/tools/panel_texts.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/tool_field.h"
#include "workbench/tools/tool_panel.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QtTest>

#include <functional>

using namespace kilnwise;
using namespace kilnwise::workbench;
using namespace kilnwise::workbench::test_support;

namespace {

struct Case {
    const char* name;
    std::function<void(PanelTexts&)> edit;
    UnitsPreference units{};
    NumberFormat format = Point;
};

const UnitsPreference Fahrenheit{true, false};
const UnitsPreference FahrenheitPercent{true, true};

const std::vector<Case> SetpointCases = {
    {"usual target", [](PanelTexts& t) { t.target = "0.8"; t.temperature = "925"; }},
    {"above the soot limit warns", [](PanelTexts& t) { t.target = "1.5"; t.temperature = "925"; }},
    {"target out of reach", [](PanelTexts& t) { t.target = "-5"; }},
    {"target not a number", [](PanelTexts& t) { t.target = "abc"; }},
    {"empty target", [](PanelTexts& t) { t.target = ""; }},
    {"alloy with a percentage", [](PanelTexts& t) { t.alloy = 3; t.percent = "1.2"; }},
    {"percent not a number", [](PanelTexts& t) { t.alloy = 3; t.percent = "1..2"; }},
    {"degrees F and CO in percent", [](PanelTexts& t) { t.temperature = "1700"; t.co = "20"; }, FahrenheitPercent},
    {"a unit written in the field wins", [](PanelTexts& t) { t.temperature = "1200K"; }, Fahrenheit},
    {"a unit temperature cannot have", [](PanelTexts& t) { t.temperature = "925X"; }},
    {"CO above 1 without its unit", [](PanelTexts& t) { t.co = "20"; }},
    {"beyond the model in degrees F", [](PanelTexts& t) { t.temperature = "2150"; }, Fahrenheit},
    {"below absolute zero in degrees F", [](PanelTexts& t) { t.temperature = "-500"; }, Fahrenheit},
    {"comma decimals", [](PanelTexts& t) { t.target = "0,8"; t.co = "0,2"; t.percent = "0,15"; }, {}, Comma},
    {"a point where the symbol is a comma", [](PanelTexts& t) { t.target = "0.8"; t.percent = "0,15"; }, {}, Comma},
};

const std::vector<Case> CalibrateCases = {
    {"shim stock and current CO", [](PanelTexts& t) { t.measured = "0.3"; t.probe = "1049"; t.co = "0.20"; }},
    {"reads low", [](PanelTexts& t) { t.measured = "0.76"; t.probe = "1130"; t.temperature = "925"; }},
    {"CO in percent", [](PanelTexts& t) { t.measured = "0.3"; t.co = "20"; }, FahrenheitPercent},
    {"measured out of reach", [](PanelTexts& t) { t.measured = "5"; }},
    {"measured not a number", [](PanelTexts& t) { t.measured = "x"; }},
    {"empty probe", [](PanelTexts& t) { t.probe = ""; }},
    {"probe in volts", [](PanelTexts& t) { t.probe = "1.049V"; }},
    {"comma decimals", [](PanelTexts& t) { t.measured = "0,3"; t.co = "0,2"; t.percent = "0,15"; }, {}, Comma},
};

const std::vector<Case> CheckCases = {
    {"both readings agree", [](PanelTexts& t) {
         t.probe = "1130"; t.temperature = "925"; t.co = "0.20"; t.dewPoint = "-3.48"; t.carbonDioxide = "0.172";
     }},
    {"no reading", [](PanelTexts& t) { t.probe = "1130"; t.temperature = "925"; }},
    {"dew point disagrees", [](PanelTexts& t) { t.probe = "1130"; t.temperature = "925"; t.dewPoint = "5"; }},
    {"readings agree with each other, not the probe", [](PanelTexts& t) {
         t.probe = "1100"; t.temperature = "925"; t.dewPoint = "-3.48"; t.carbonDioxide = "0.172";
     }},
    {"near the soot limit", [](PanelTexts& t) { t.probe = "1165"; t.temperature = "925"; }},
    {"sooting", [](PanelTexts& t) { t.probe = "1200"; t.temperature = "925"; }},
    {"outside the fitted temperatures", [](PanelTexts& t) { t.temperature = "600"; }},
    {"no CO2", [](PanelTexts& t) { t.carbonDioxide = "0"; }},
    {"outside the fitted temperatures in degrees F", [](PanelTexts& t) { t.temperature = "1200"; }, Fahrenheit},
    {"H2 not a number", [](PanelTexts& t) { t.h2 = "lots"; }},
    {"H2 above 1", [](PanelTexts& t) { t.h2 = "40"; }},
    {"degrees F and CO in percent", [](PanelTexts& t) {
         t.probe = "1130"; t.temperature = "1697"; t.co = "20"; t.dewPoint = "-3.48";
     }, FahrenheitPercent},
    {"comma decimals", [](PanelTexts& t) {
         t.co = "0,2"; t.h2 = "0,4"; t.percent = "0,15"; t.carbonDioxide = "0,172";
     }, {}, Comma},
};

const std::vector<Case> OxygenCases = {
    {"atm", [](PanelTexts& t) { t.probe = "1049"; t.temperature = "800"; }},
    {"ppm", [](PanelTexts& t) { t.oxygenUnit = 1; }},
    {"percent", [](PanelTexts& t) { t.oxygenUnit = 2; t.probe = "0"; }},
    {"beyond the extended range", [](PanelTexts& t) { t.probe = "-300000"; }},
    {"temperature not a number", [](PanelTexts& t) { t.temperature = "hot"; }},
    {"degrees F", [](PanelTexts& t) { t.temperature = "1472"; }, Fahrenheit},
    {"beyond the model in degrees F", [](PanelTexts& t) { t.temperature = "1100"; }, Fahrenheit},
    {"a probe beyond its range in volts", [](PanelTexts& t) { t.probe = "1.5V"; }},
    {"comma decimals", [](PanelTexts& t) { t.probe = "1049,5"; }, {}, Comma},
};

// What a panel says of a reading outside where the model holds, or outside
// physics, in the window's words: the reading as typed and the bounds in the
// field's unit, in the user's decimal symbol, never degrees C beside it.
struct WordsCase {
    const char* name;
    Tool tool;
    std::function<void(PanelTexts&)> edit;
    UnitsPreference units;
    NumberFormat format;
    std::vector<std::string> messages;
};

const std::vector<WordsCase> WordsCases = {
    {"setpoint in degrees F", Tool::Setpoint, [](PanelTexts& t) { t.temperature = "2150"; }, Fahrenheit, Point,
     {"warning: Temperature: 2150 °F lies outside 1292 to 2012 °F where the probe and the carbon potential model hold"}},
    {"setpoint in degrees F, comma decimals", Tool::Setpoint,
     [](PanelTexts& t) { t.temperature = "2150,5"; t.target = "0,8"; t.co = "0,2"; t.percent = "0,15"; }, Fahrenheit,
     Comma,
     {"warning: Temperature: 2150,5 °F lies outside 1292 to 2012 °F where the probe and the carbon potential model "
      "hold"}},
    {"a unit written in the field", Tool::Setpoint, [](PanelTexts& t) { t.temperature = "1500K"; }, Fahrenheit, Point,
     {"warning: Temperature: 1500 K lies outside 973.15 to 1373.15 K where the probe and the carbon potential model "
      "hold"}},
    {"below absolute zero in degrees F", Tool::Calibrate, [](PanelTexts& t) { t.temperature = "-500"; }, Fahrenheit,
     Point,
     {"Temperature: -500 °F is at or below absolute zero (-459.67 °F): no temperature (a controller's fault code?)"}},
    {"CO in percent not above 0", Tool::Setpoint, [](PanelTexts& t) { t.co = "-5"; }, FahrenheitPercent, Point,
     {"CO: -5 % is not above 0; a gas's partial pressure is a share of the 1 atm of the atmosphere"}},
    {"oxygen in degrees F", Tool::Oxygen, [](PanelTexts& t) { t.temperature = "1100"; }, Fahrenheit, Point,
     {"warning: Temperature: 1100 °F lies outside 1292 to 2012 °F where the probe and the carbon potential model hold"}},
    {"cross-check outside the fit in degrees F", Tool::Check, [](PanelTexts& t) { t.temperature = "1200"; },
     Fahrenheit, Point,
     {"Temperature: 1200 °F lies outside 1340.33 to 1880.33 °F, where the gas equilibria were fitted to the JANAF "
      "tables; the atmosphere's figures are extrapolated",
      "warning: Temperature: 1200 °F lies outside 1292 to 2012 °F where the probe and the carbon potential model "
      "hold"}},
};

const std::vector<Case>& CasesOf(Tool tool) {
    switch (tool) {
    case Tool::Setpoint: return SetpointCases;
    case Tool::Calibrate: return CalibrateCases;
    case Tool::Check: return CheckCases;
    case Tool::Oxygen: break;
    }
    return OxygenCases;
}

void AddRows(Tool tool) {
    QTest::addColumn<int>("row");
    const std::vector<Case>& cases = CasesOf(tool);
    for (std::size_t i = 0; i < cases.size(); ++i) QTest::newRow(cases[i].name) << int(i);
}

// The inputs named by the texts the commands quote ("temp: ...").
const char* const FieldInputs[] = {"percent", "probe", "temp", "co", "h2", "target", "measured", "dew-point", "co2"};

void ExpectAgreement(Tool tool, int row) {
    const Case& c = CasesOf(tool)[std::size_t(row)];
    ProbeToolsView view(c.units, c.format);
    PanelTexts texts;
    if (c.format == Comma) {
        texts.percent = "0,15";
        texts.co = "0,2";
        texts.h2 = "0,4";
        texts.target = "0,8";
        texts.measured = "0,8";
    }
    c.edit(texts);
    Enter(view, texts);
    const std::vector<std::string> arguments = Arguments(tool, texts, c.units, c.format);
    QVERIFY2(!arguments.empty(), "a case of the table the command can take in one run");
    const ToolOutput expected = InPanelWords(RunCommand(tool, arguments, c.format, Words::Window));
    const ToolOutput shown = Shown(view, tool);
    const QByteArray context = QByteArray("kilnwise-calc ") + ToolName(tool) + Describe(arguments).c_str();
    QVERIFY2(shown.result == expected.result, (context + "\nshown: " + shown.result.c_str()).constData());
    QVERIFY2(shown.messages == expected.messages,
             (context + "\nshown: " + PanelOf(view, tool)->messagesText().toUtf8()).constData());
    const std::string flag = FlagInMessages(view);
    QVERIFY2(flag.empty(), (context + "\nspeaks of a flag: " + flag.c_str()).constData());

    // The soot gauge stands at the carbon activity the machine form prints.
    if (tool == Tool::Check) {
        std::vector<std::string> csv = arguments;
        csv.push_back("--csv");
        const ToolOutput machine = RunCommand(Tool::Check, csv, c.format);
        const std::optional<long double> activity = view.crossCheckPanel()->gauge()->activity();
        const char separator = c.format == Comma ? ';' : ',';
        const std::string prefix = std::string("carbon_activity") + separator;
        const std::size_t at = machine.result.find("\n" + prefix);
        QCOMPARE(activity.has_value(), at != std::string::npos);
        if (activity) {
            const std::size_t from = at + 1 + prefix.size();
            const std::string printed = machine.result.substr(from, machine.result.find_first_of(std::string{separator, '\n'}, from) - from);
            QCOMPARE(NumberToText(*activity, c.format), printed);
        }
    }

    // The field a failure names is marked, with a message.
    if (expected.status == 1 && !expected.messages.empty()) {
        for (const char* input : FieldInputs) {
            if (!expected.messages.back().starts_with(std::string(input) + ": ")) continue;
            auto* field = qobject_cast<ToolField*>(view.findChild<QLineEdit*>(QLatin1String(input))->parentWidget());
            QVERIFY2(field != nullptr && field->failed(), context.constData());
        }
    }
}

} // namespace

class ProbePanelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("KilnwiseTest"));
        QCoreApplication::setApplicationName(QStringLiteral("probe_panels_test"));
    }
    void init() { UseScratchSettings(); }

    void setpointAgreesWithCommand_data() { AddRows(Tool::Setpoint); }
    void setpointAgreesWithCommand() {
        QFETCH(int, row);
        ExpectAgreement(Tool::Setpoint, row);
    }
    void calibrateAgreesWithCommand_data() { AddRows(Tool::Calibrate); }
    void calibrateAgreesWithCommand() {
        QFETCH(int, row);
        ExpectAgreement(Tool::Calibrate, row);
    }
    void crossCheckAgreesWithCommand_data() { AddRows(Tool::Check); }
    void crossCheckAgreesWithCommand() {
        QFETCH(int, row);
        ExpectAgreement(Tool::Check, row);
    }
    void readingsAreSaidInTheirFieldsUnits_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < WordsCases.size(); ++i) QTest::newRow(WordsCases[i].name) << int(i);
    }
    void readingsAreSaidInTheirFieldsUnits() {
        QFETCH(int, row);
        const WordsCase& c = WordsCases[std::size_t(row)];
        ProbeToolsView view(c.units, c.format);
        PanelTexts texts;
        c.edit(texts);
        Enter(view, texts);
        const ToolOutput shown = Shown(view, c.tool);
        QVERIFY2(shown.messages == c.messages, PanelOf(view, c.tool)->messagesText().toUtf8().constData());
    }
    void oxygenAgreesWithCommand_data() { AddRows(Tool::Oxygen); }
    void oxygenAgreesWithCommand() {
        QFETCH(int, row);
        ExpectAgreement(Tool::Oxygen, row);
    }
};

QTEST_MAIN(ProbePanelsTest)
#include "probe_panels_test.moc"
