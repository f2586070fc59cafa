#include "workbench/tools/chart_agreement.h"

#include "calc/errors.h"
#include "calc/number_text.h"
#include "cli/commands/calculate.h"
#include "cli/commands/table.h"
#include "workbench/chart/chart_model_view.h"
#include "workbench/tools/probe_chart_panel.h"
#include "workbench/tools/probe_tools_view.h"
#include "workbench/tools/tool_field.h"
#include "workbench/tools/tool_message.h"

#include <span>
#include <sstream>

namespace kilnwise::workbench::test_support {

namespace {

struct Printed {
    int status = 0;
    std::string out, err;
};

template <typename Command>
Printed Run(Command command, const std::vector<std::string>& arguments, NumberFormat format) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out, err;
    Printed printed;
    printed.status = command(std::span<const std::string_view>(views), out, err, format);
    printed.out = out.str();
    printed.err = err.str();
    return printed;
}

// The table command with the engine's window wording set on its request:
// the words the chart is to show.
int RunTableInWindowWords(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err,
                          NumberFormat format) {
    return cli::RunParsedCommand(cli::ParseTableArguments(arguments, format), cli::TableHelp, out, err,
                                 [&](cli::TableRequest request) {
                                     request.conditions.windowWords = true;
                                     return cli::RunTable(request, out, err);
                                 });
}

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> fields(1);
    for (char ch : line) {
        if (ch == separator) {
            fields.emplace_back();
        } else {
            fields.back().push_back(ch);
        }
    }
    return fields;
}

} // namespace

std::optional<std::string> ChartDisagreement(const ProbeToolsView& view, const UnitsPreference& units,
                                             NumberFormat format) {
    const PanelTexts texts = Read(view);
    const ProbeChartPanel* panel = view.probeChartPanel();
    std::vector<std::string> conditions = {"--alloy", std::to_string(texts.alloy), "--percent", texts.percent,
                                           "--co", texts.co};
    if (units.fahrenheit) conditions.insert(conditions.end(), {"--unit", "temp=F"});
    if (units.coPercent) conditions.insert(conditions.end(), {"--unit", "co=%"});
    std::vector<std::string> arguments = {"--probe", panel->probeRange()->text(), "--temp",
                                          panel->temperatureRange()->text()};
    arguments.insert(arguments.end(), conditions.begin(), conditions.end());
    std::string context = "kilnwise-calc table";
    for (const std::string& argument : arguments) context += " '" + argument + "'";
    const atmosphere::ChartModel& model = panel->chart()->model();

    std::vector<std::string> asChart = arguments;
    asChart.insert(asChart.end(), {"--svg", "-"});
    const Printed chart = Run(RunTableInWindowWords, asChart, format);
    // Written, perhaps with failed cells (3) or ranges beyond the model's (5).
    if (chart.status != 0 && chart.status != 3 && chart.status != 5) {
        const std::string said = chart.err.substr(0, chart.err.find('\n'));
        const std::string prefix = "kilnwise-calc: ";
        if (!said.starts_with(prefix)) return context + ": the command says '" + said + "' without its name";
        const std::string first = ToolMessage(said.substr(prefix.size()), ToolFields::ChartRanges).toStdString();
        if (panel->messagesText().toStdString() != first) {
            return context + ": says '" + panel->messagesText().toStdString() + "', not '" + first + "'";
        }
        if (!model.series.empty()) return context + ": draws curves where the command refuses";
        return std::nullopt;
    }
    arguments.push_back("--csv");
    const Printed csv = Run(RunTableInWindowWords, arguments, format);
    // Every line the command says, without its prefix, one under the other.
    std::string summary;
    for (std::size_t start = 0; start < csv.err.size();) {
        const std::size_t end = csv.err.find('\n', start);
        if (!summary.empty()) summary += '\n';
        summary += ToolMessage(csv.err.substr(start + 15, end - start - 15), ToolFields::ChartRanges).toStdString();
        start = end + 1;
    }
    if (panel->messagesText().toStdString() != summary) {
        return context + ": says '" + panel->messagesText().toStdString() + "', not '" + summary + "'";
    }
    const char separator = format.decimalSymbol == ',' ? ';' : ',';
    std::istringstream lines(csv.out);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = Split(line, separator);
    if (model.series.size() < header.size() - 1) return context + ": too few curves";
    const std::string unit = units.fahrenheit ? " °F" : " °C";
    while (std::getline(lines, line)) {
        const std::vector<std::string> cells = Split(line, separator);
        const long double voltage = TextToNumber(cells[0], format);
        for (std::size_t column = 1; column < cells.size(); ++column) {
            const atmosphere::ChartSeries& curve = model.series[column - 1];
            if (curve.name != header[column] + unit) return context + ": curve '" + curve.name + "'";
            std::string shown;
            for (const auto& piece : curve.pieces) {
                for (const atmosphere::ChartPoint& point : piece) {
                    if (point.x == voltage) shown = NumberToText(point.y, format);
                }
            }
            if (shown != cells[column]) {
                return context + ": at " + cells[0] + " mV, " + header[column] + " shows '" + shown + "', not '" +
                       cells[column] + "'";
            }
        }
    }

    // The reading, where the single calculation gives it.
    std::vector<std::string> single = {"--probe", texts.probe, "--temp", texts.temperature};
    single.insert(single.end(), conditions.begin(), conditions.end());
    const Printed reading = Run(cli::RunCalculationCommand, single, format);
    // A reading beyond the model's range (5) is computed, and shown.
    if (reading.status != 0 && reading.status != 5) {
        if (!model.marks.empty()) return context + ": marks a reading the single calculation refuses";
        return std::nullopt;
    }
    if (model.marks.size() != 1) return context + ": the reading is not marked";
    if (NumberToText(model.marks[0].at.y, format) + "\n" != reading.out) {
        return context + ": the reading is marked at " + NumberToText(model.marks[0].at.y, format) + ", not " +
               reading.out;
    }
    return std::nullopt;
}

} // namespace kilnwise::workbench::test_support
