// Random edits in any field, typed key by key: after each one every panel
// shows what kilnwise-calc prints for the texts the fields then hold (the
// probe chart what table prints for its ranges), and
// every field whose text the command cannot convert is marked with the
// command's words for it. Seeded, so a failure repeats; the seed and the
// texts are in the failure message.

#include "support/number_formats.h"
#include "workbench/tools/chart_agreement.h"
#include "workbench/tools/command_display.h"
#include "workbench/tools/conditions_box.h"
#include "workbench/tools/tool_message.h"
#include "workbench/tools/panel_texts.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/tool_field.h"
#include "workbench/tools/tool_panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <random>

using namespace kilnwise;
using namespace kilnwise::workbench;
using namespace kilnwise::workbench::test_support;

namespace {

constexpr unsigned Seed = 19;
constexpr int Edits = 400;

const char* const Inputs[] = {"percent", "probe", "temp", "co", "h2", "target", "measured", "dew-point", "co2"};
// The probe chart's ranges, edited as the other fields.
const char* const Ranges[] = {"chart-probe", "chart-temp"};

// A range as a user types one: FROM:TO:STEP of plausible values, one value,
// a step of zero or leading away, junk in a part, or too many curves.
std::string RandomRange(std::mt19937& random, const std::string& input, NumberFormat format) {
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const bool probe = input == "chart-probe";
    const int from = probe ? 950 + pick(100) : 800 + pick(100);
    const int to = from + (probe ? 50 + pick(250) : pick(150));
    const std::string step = probe ? std::to_string(1 + pick(20)) : std::to_string(5 + pick(60));
    switch (pick(7)) {
    case 0: return std::to_string(from);
    case 1: return std::to_string(from) + ":" + std::to_string(to) + ":0";
    case 2: return std::to_string(to) + ":" + std::to_string(from) + ":" + step;
    case 3: return std::to_string(from) + ":x:" + step;
    case 4: return std::to_string(from) + std::string(1, format.decimalSymbol) + "5:" + std::to_string(to) + ":" + step;
    case 5: return probe ? "1000:1200:0.01" : "700:1100:5";
    default: return std::to_string(from) + ":" + std::to_string(to) + ":" + step;
    }
}

// A text of one of the kinds a user types: a plausible number for the
// input, one with the other decimal symbol, junk, nothing, a huge or tiny
// exponent, a number with a unit written after it.
std::string RandomText(std::mt19937& random, const std::string& input, NumberFormat format) {
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const auto number = [&](double low, double high) {
        std::string text = std::to_string(std::uniform_real_distribution<double>(low, high)(random));
        text.resize(text.size() - std::size_t(pick(5)));
        if (format.decimalSymbol != '.') std::replace(text.begin(), text.end(), '.', format.decimalSymbol);
        return text;
    };
    const auto plausible = [&]() -> std::string {
        if (input == "probe") return number(950, 1250);
        if (input == "temp") return number(700, 1100);
        if (input == "co") return number(0.1, 0.4);
        if (input == "h2") return number(0.2, 0.6);
        if (input == "percent") return number(0, 3);
        if (input == "dew-point") return number(-30, 20);
        if (input == "co2") return number(0.01, 1);
        return number(0.05, 1.6);
    };
    switch (pick(8)) {
    case 0: {
        std::string text = plausible();
        std::replace(text.begin(), text.end(), format.decimalSymbol, format.decimalSymbol == '.' ? ',' : '.');
        return text;
    }
    case 1: {
        const char* junk[] = {"abc", "1e", "--1", ".", "1 2", "0x10", "nan", "inf", "+"};
        return junk[pick(9)];
    }
    case 2: return "";
    case 3: {
        const char* extremes[] = {"1e4000", "-1e4000", "1e-4000", "9e999", "0", "-0", "1e308"};
        return extremes[pick(7)];
    }
    case 4: {
        const char* units[] = {"F", "K", "V", "%", "ppm", "atm", "X"};
        return plausible() + units[pick(7)];
    }
    default: return plausible();
    }
}

// Replaces the text of an edit key by key, as a user does; each key is a
// change that recomputes.
void TypeInto(QLineEdit* edit, const std::string& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, QString::fromStdString(text));
}

// The message the command gives for this input's text when every other
// text is valid: the words a marked field must show.
std::optional<std::string> MessageAlone(const std::string& input, const std::string& text,
                                        const UnitsPreference& units, NumberFormat format) {
    PanelTexts texts;
    if (format == Comma) {
        texts.percent = "0,15";
        texts.co = "0,2";
        texts.h2 = "0,4";
        texts.target = texts.measured = "0,8";
    }
    if (units.coPercent) texts.co = "20";
    if (units.fahrenheit) texts.temperature = "1472";
    std::string* slot = input == "percent"     ? &texts.percent
                        : input == "probe"     ? &texts.probe
                        : input == "temp"      ? &texts.temperature
                        : input == "co"        ? &texts.co
                        : input == "h2"        ? &texts.h2
                        : input == "target"    ? &texts.target
                        : input == "measured"  ? &texts.measured
                        : input == "dew-point" ? &texts.dewPoint
                                               : &texts.carbonDioxide;
    *slot = text;
    // The command that reads the input first.
    const Tool tool = input == "probe" ? Tool::Oxygen
                      : input == "measured" ? Tool::Calibrate
                      : (input == "h2" || input == "dew-point" || input == "co2") ? Tool::Check
                                                                                  : Tool::Setpoint;
    const std::vector<std::string> arguments = Arguments(tool, texts, units, format);
    if (arguments.empty()) return std::nullopt;
    const ToolOutput output = RunCommand(tool, arguments, format);
    if (output.status == 0 || output.messages.empty()) return std::nullopt;
    return output.messages.back();
}

} // namespace

class ProbePanelsInvariantTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCoreApplication::setOrganizationName(QStringLiteral("KilnwiseTest"));
        QCoreApplication::setApplicationName(QStringLiteral("probe_panels_invariant_test"));
    }
    void init() { UseScratchSettings(); }

    void everyPanelShowsTheCommandsOutput_data() {
        QTest::addColumn<bool>("comma");
        QTest::newRow("point") << false;
        QTest::newRow("comma") << true;
    }
    void everyPanelShowsTheCommandsOutput() {
        QFETCH(bool, comma);
        const NumberFormat format = comma ? Comma : Point;
        std::mt19937 random(Seed + (comma ? 1 : 0));
        UnitsPreference units;
        ProbeToolsView view(units, format);
        view.show();
        for (int edit = 0; edit < Edits; ++edit) {
            const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
            const int what = pick(20);
            if (what == 0) {
                units = {bool(pick(2)), bool(pick(2))};
                view.setUnits(units);
            } else if (what == 1) {
                view.conditions()->alloy()->setCurrentIndex(pick(9));
            } else if (what <= 4) {
                const std::string input = Ranges[pick(2)];
                auto* lineEdit = view.findChild<QLineEdit*>(QString::fromStdString(input));
                lineEdit->setText(QString::fromStdString(RandomRange(random, input, format)));
            } else {
                const std::string input = Inputs[pick(9)];
                auto* lineEdit = view.findChild<QLineEdit*>(QString::fromStdString(input));
                TypeInto(lineEdit, RandomText(random, input, format));
            }
            const PanelTexts texts = Read(view);
            for (Tool tool : Tools) {
                const std::vector<std::string> arguments = Arguments(tool, texts, units, format);
                if (arguments.empty()) continue;
                const ToolOutput expected = InPanelWords(RunCommand(tool, arguments, format, Words::Window));
                const ToolOutput shown = Shown(view, tool);
                const QByteArray context = "edit " + QByteArray::number(edit) + " (seed " + QByteArray::number(Seed) +
                                           "): kilnwise-calc " + ToolName(tool) + Describe(arguments).c_str();
                QVERIFY2(shown.result == expected.result, (context + "\nshown: " + shown.result.c_str()).constData());
                QVERIFY2(shown.messages == expected.messages,
                         (context + "\nshown: " + PanelOf(view, tool)->messagesText().toUtf8()).constData());
            }
            const std::string flag = FlagInMessages(view);
            QVERIFY2(flag.empty(), ("edit " + std::to_string(edit) + ": speaks of a flag: " + flag).c_str());
            const std::optional<std::string> chart = ChartDisagreement(view, units, format);
            QVERIFY2(!chart, ("edit " + std::to_string(edit) + ": " + chart.value_or("")).c_str());
            // Every field whose text the command cannot convert (a number
            // it cannot read, a unit the input cannot have) is marked with
            // the command's words for it.
            for (const char* input : Inputs) {
                auto* field = qobject_cast<ToolField*>(view.findChild<QLineEdit*>(QLatin1String(input))->parentWidget());
                const std::string text = field->text();
                if ((std::string(input) == "dew-point" || std::string(input) == "co2") && text.empty()) continue;
                const std::optional<std::string> alone = MessageAlone(input, text, units, format);
                if (!alone || !alone->starts_with(std::string(input) + ": ") ||
                    (alone->find("is not a valid floating point value") == std::string::npos &&
                     alone->find("is not a unit of") == std::string::npos)) {
                    continue;
                }
                const QByteArray context = "edit " + QByteArray::number(edit) + ": " + input + " '" + text.c_str() +
                                           "' shows '" + field->message()->text().toUtf8() + "', not '" +
                                           alone->c_str() + "'";
                QVERIFY2(field->failed() && field->message()->text() == ToolMessage(*alone), context.constData());
            }
        }
    }
};

QTEST_MAIN(ProbePanelsInvariantTest)
#include "probe_panels_invariant_test.moc"
