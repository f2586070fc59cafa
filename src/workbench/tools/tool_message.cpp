#include "workbench/tools/tool_message.h"

#include "atmosphere/inputs/input_table.h"
#include "atmosphere/wording/window_words.h"

#include <QCoreApplication>

namespace kilnwise::workbench {

using atmosphere::Input;

namespace {

std::string Label(const char* text) { return QCoreApplication::translate("kilnwise::workbench::ToolMessage", text).toStdString(); }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The fields' names without their units, which change with the View menu.
atmosphere::WindowLabels Labels(ToolFields fields) {
    const bool ranges = fields == ToolFields::ChartRanges;
    atmosphere::WindowLabels labels;
    labels.inputs = {
        {atmosphere::InputName(Input::Percent), {}, Label("Alloy percent")},
        {atmosphere::InputName(Input::Probe), {}, ranges ? Label("Probe voltages") : Label("Probe voltage")},
        {atmosphere::InputName(Input::Temp), {}, ranges ? Label("Temperatures") : Label("Temperature")},
        {atmosphere::InputName(Input::Co), {}, Label("CO")},
        {atmosphere::InputName(Input::H2), {}, Label("Hydrogen H2")},
        {atmosphere::InputName(Input::DewPoint), {}, Label("Dew point reading")},
        {atmosphere::InputName(Input::Co2), {}, Label("CO2 reading")},
        {"measured", {}, Label("Measured carbon potential")},
        {"target", {}, Label("Target carbon potential")},
    };
    labels.hydrogen = Label("Hydrogen H2");
    return labels;
}

} // namespace

QString ToolMessage(std::string_view message, ToolFields fields) {
    static const atmosphere::WindowLabels readings = Labels(ToolFields::Readings);
    static const atmosphere::WindowLabels ranges = Labels(ToolFields::ChartRanges);
    const atmosphere::WindowLabels& labels = fields == ToolFields::ChartRanges ? ranges : readings;
    std::string text = atmosphere::InWindowWords(message, labels);
    ReplaceAll(text, "(use --csv or the text table for more)", Label("(narrow the range or take a larger step)"));
    // What the window words leave of a flag: the option's parser names it
    // ("option '--temp': ..."), a parenthesis points to it ("--co gives").
    for (const atmosphere::WindowField& field : labels.inputs) {
        const std::string flag = "--" + std::string(field.name);
        ReplaceAll(text, "option '" + flag + "'", field.label);
        for (const std::string_view after : {" ", ":", ",", ")", ";"}) {
            ReplaceAll(text, flag + std::string(after), field.label + std::string(after));
        }
        if (text.ends_with(flag)) text.replace(text.size() - flag.size(), flag.size(), field.label);
    }
    return QString::fromStdString(text);
}

std::optional<std::string> ToolFailure(const std::optional<std::string>& message, ToolFields fields) {
    if (!message) return std::nullopt;
    return ToolMessage(*message, fields).toStdString();
}

} // namespace kilnwise::workbench
