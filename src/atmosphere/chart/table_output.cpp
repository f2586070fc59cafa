#include "atmosphere/chart/table_output.h"

#include "calc/number_text.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace kilnwise::atmosphere {

namespace {

// "mV \ degC": the units of the rows and the columns, in ASCII as the
// table has always written them.
std::string CornerLabel(const PotentialTable& table) {
    std::string temperature = table.temperatureUnit;
    if (temperature.starts_with("\u00B0")) temperature.replace(0, std::string_view("\u00B0").size(), "deg");
    return table.probeUnit + " \\ " + temperature;
}
constexpr std::string_view ColumnGap = "  ";

std::string CellText(const std::optional<long double>& cell, std::string_view failed, NumberFormat format) {
    return cell ? NumberToText(*cell, format) : std::string(failed);
}

void WriteRightAligned(std::ostream& out, std::string_view text, std::size_t width) {
    out << std::string(width - std::min(width, text.size()), ' ') << text;
}

} // namespace

char CsvSeparator(NumberFormat format) { return format.decimalSymbol == ',' ? ';' : ','; }

void WriteAlignedTable(const PotentialTable& table, std::string_view caption, std::ostream& out) {
    const std::size_t columns = table.temperatureTexts.size();
    // Every cell's text, the header row first, so the widths are known
    // before the first line goes out.
    std::vector<std::string> texts;
    texts.reserve((table.probeTexts.size() + 1) * (columns + 1));
    texts.emplace_back(CornerLabel(table));
    texts.insert(texts.end(), table.temperatureTexts.begin(), table.temperatureTexts.end());
    for (std::size_t row = 0; row < table.probeTexts.size(); ++row) {
        texts.push_back(table.probeTexts[row]);
        for (std::size_t column = 0; column < columns; ++column) {
            texts.push_back(CellText(table.Cell(row, column), FailedCellMark, table.numberFormat));
        }
    }

    std::vector<std::size_t> widths(columns + 1, 0);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        widths[i % (columns + 1)] = std::max(widths[i % (columns + 1)], texts[i].size());
    }

    out << "Carbon potential in %C; " << caption << '\n';
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::size_t column = i % (columns + 1);
        if (column > 0) out << ColumnGap;
        WriteRightAligned(out, texts[i], widths[column]);
        if (column == columns) out << '\n';
    }
}

void WriteCsvTable(const PotentialTable& table, std::ostream& out) {
    const char separator = CsvSeparator(table.numberFormat);
    out << "probe_" << table.probeUnit;
    for (const std::string& temperature : table.temperatureTexts) out << separator << temperature;
    out << '\n';
    for (std::size_t row = 0; row < table.probeTexts.size(); ++row) {
        out << table.probeTexts[row];
        for (std::size_t column = 0; column < table.temperatureTexts.size(); ++column) {
            out << separator << CellText(table.Cell(row, column), "", table.numberFormat);
        }
        out << '\n';
    }
}

} // namespace kilnwise::atmosphere
