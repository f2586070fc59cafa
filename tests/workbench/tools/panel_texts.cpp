#include "workbench/tools/panel_texts.h"

#include "calc/errors.h"
#include "calc/number_text.h"
#include "workbench/tools/calibrate_panel.h"
#include "workbench/tools/conditions_box.h"
#include "workbench/tools/cross_check_panel.h"
#include "workbench/tools/oxygen_panel.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/setpoint_panel.h"
#include "workbench/tools/tool_field.h"
#include "workbench/tools/tool_message.h"

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

namespace kilnwise::workbench::test_support {

namespace {

QLineEdit* Edit(const ProbeToolsView& view, const char* input) {
    auto* edit = view.findChild<QLineEdit*>(QLatin1String(input));
    Q_ASSERT(edit != nullptr);
    return edit;
}

bool IsPlainNumber(const std::string& text, NumberFormat format) {
    try {
        TextToNumber(text, format);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

} // namespace

const char* ToolName(Tool tool) {
    switch (tool) {
    case Tool::Setpoint: return "setpoint";
    case Tool::Calibrate: return "calibrate";
    case Tool::Check: return "check";
    case Tool::Oxygen: return "oxygen";
    }
    return "";
}

void Enter(ProbeToolsView& view, const PanelTexts& texts) {
    view.conditions()->alloy()->setCurrentIndex(texts.alloy);
    view.oxygenPanel()->unit()->setCurrentIndex(texts.oxygenUnit);
    const std::pair<const char*, const std::string*> fields[] = {
        {"percent", &texts.percent}, {"probe", &texts.probe},       {"temp", &texts.temperature},
        {"co", &texts.co},           {"h2", &texts.h2},             {"target", &texts.target},
        {"measured", &texts.measured}, {"dew-point", &texts.dewPoint}, {"co2", &texts.carbonDioxide}};
    for (const auto& [input, text] : fields) Edit(view, input)->setText(QString::fromStdString(*text));
}

PanelTexts Read(const ProbeToolsView& view) {
    PanelTexts texts;
    texts.alloy = view.conditions()->alloy()->currentIndex();
    texts.oxygenUnit = view.oxygenPanel()->unit()->currentIndex();
    const auto text = [&view](const char* input) { return Edit(view, input)->text().toStdString(); };
    texts.percent = text("percent");
    texts.probe = text("probe");
    texts.temperature = text("temp");
    texts.co = text("co");
    texts.h2 = text("h2");
    texts.target = text("target");
    texts.measured = text("measured");
    texts.dewPoint = text("dew-point");
    texts.carbonDioxide = text("co2");
    return texts;
}

std::vector<std::string> Arguments(Tool tool, const PanelTexts& texts, const UnitsPreference& units,
                                   NumberFormat format) {
    std::vector<std::string> arguments;
    const auto add = [&arguments](const char* flag, const std::string& value) {
        arguments.push_back(flag);
        arguments.push_back(value);
    };
    const auto addUnits = [&] {
        if (units.fahrenheit) add("--unit", "temp=F");
        if (units.coPercent) add("--unit", "co=%");
    };
    switch (tool) {
    case Tool::Setpoint:
        add("--alloy", std::to_string(texts.alloy));
        add("--percent", texts.percent);
        add("--temp", texts.temperature);
        add("--co", texts.co);
        add("--target", texts.target);
        addUnits();
        break;
    case Tool::Calibrate:
        add("--alloy", std::to_string(texts.alloy));
        add("--percent", texts.percent);
        add("--probe", texts.probe);
        add("--temp", texts.temperature);
        add("--co", texts.co);
        add("--measured", texts.measured);
        addUnits();
        break;
    case Tool::Check:
        if ((units.fahrenheit && !IsPlainNumber(texts.temperature, format)) ||
            (units.coPercent && !IsPlainNumber(texts.co, format))) {
            return {};
        }
        add("--alloy", std::to_string(texts.alloy));
        add("--percent", texts.percent);
        add("--probe", texts.probe);
        add("--temp", texts.temperature + (units.fahrenheit ? "F" : ""));
        add("--co", texts.co + (units.coPercent ? "%" : ""));
        add("--h2", texts.h2);
        if (!texts.dewPoint.empty()) add("--dew-point", texts.dewPoint);
        if (!texts.carbonDioxide.empty()) add("--co2", texts.carbonDioxide);
        // The dew point read and written in the preference's unit.
        if (units.fahrenheit) add("--unit", "temp=F");
        break;
    case Tool::Oxygen:
        add("--probe", texts.probe);
        add("--temp", texts.temperature);
        add("--unit", texts.oxygenUnit == 0 ? "atm" : texts.oxygenUnit == 1 ? "ppm" : "percent");
        if (units.fahrenheit) add("--unit", "temp=F");
        break;
    }
    return arguments;
}

ToolPanel* PanelOf(const ProbeToolsView& view, Tool tool) {
    switch (tool) {
    case Tool::Setpoint: return view.setpointPanel();
    case Tool::Calibrate: return view.calibratePanel();
    case Tool::Check: return view.crossCheckPanel();
    case Tool::Oxygen: return view.oxygenPanel();
    }
    return nullptr;
}

ToolOutput Shown(const ProbeToolsView& view, Tool tool) {
    const ToolPanel* panel = PanelOf(view, tool);
    ToolOutput output;
    output.result = panel->resultText().toStdString();
    const QString messages = panel->messagesText();
    if (!messages.isEmpty()) {
        for (const QString& line : messages.split(QLatin1Char('\n'))) output.messages.push_back(line.toStdString());
    }
    return output;
}

ToolOutput InPanelWords(ToolOutput output) {
    for (std::string& message : output.messages) message = ToolMessage(message).toStdString();
    return output;
}

std::string FlagInMessages(const ProbeToolsView& view) {
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        const bool message = label->objectName() == QLatin1String("messages") ||
                             label->objectName().endsWith(QLatin1String("-message"));
        // A text the user typed is quoted as typed ("'--1' is not ..."): only
        // the message's own words count.
        QString words = label->text();
        // A quote opens after no letter and closes before none: the
        // apostrophe of "the gas's" is no quote.
        words.remove(QRegularExpression(QStringLiteral("(?<![A-Za-z])'[^'\\n]*'(?![A-Za-z])")));
        if (message && words.contains(QLatin1String("--"))) return label->text().toStdString();
    }
    return {};
}

void UseScratchSettings() {
    QStandardPaths::setTestModeEnabled(true);
    QSettings().clear();
}

} // namespace kilnwise::workbench::test_support
