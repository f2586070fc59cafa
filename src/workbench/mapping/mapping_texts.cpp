#include "workbench/mapping/mapping_texts.h"

#include "atmosphere/log/display_text.h"
#include "workbench/mapping/shown_text.h"

#include <QCoreApplication>

namespace kilnwise::workbench {

using atmosphere::Input;
using atmosphere::ColumnProblem;

namespace {

QString Tr(const char* text) { return QCoreApplication::translate("MappingPanel", text); }

QString ColumnText(const atmosphere::LogInspection& inspection, std::size_t column) {
    const QString name = column < inspection.header.size() ? HeaderText(inspection.header[column]) : QString();
    return Tr("column %1 '%2'").arg(column + 1).arg(name);
}

} // namespace

QString SeparatorName(char separator) {
    if (separator == '\t') return Tr("tab");
    return QStringLiteral("'%1'").arg(QLatin1Char(separator));
}

QString EncodingText(const atmosphere::LogEncoding& encoding) {
    QString text;
    switch (encoding.encoding) {
    case atmosphere::TextEncoding::Utf8:
        text = encoding.byteOrderMark ? Tr("UTF-8 with a byte order mark") : Tr("UTF-8");
        break;
    case atmosphere::TextEncoding::Utf16LittleEndian:
        text = Tr("UTF-16 LE with a byte order mark, read as UTF-8");
        break;
    case atmosphere::TextEncoding::Utf16BigEndian:
        text = Tr("UTF-16 BE with a byte order mark, read as UTF-8");
        break;
    }
    if (encoding.nonUtf8Line) {
        const std::string byte(1, static_cast<char>(encoding.nonUtf8Byte));
        text += Tr("; line %1 holds a byte that is not UTF-8 (0x%2, shown as Windows-1252 '%3'): such bytes "
                   "pass through as they are, and 0xB0 in a header's unit reads as a degree sign")
                    .arg(*encoding.nonUtf8Line)
                    .arg(encoding.nonUtf8Byte, 2, 16, QLatin1Char('0'))
                    .arg(QString::fromStdString(atmosphere::DisplayUtf8(byte)));
    }
    return text;
}

QString UnitName(atmosphere::Unit unit) { return QString::fromUtf8(atmosphere::UnitSymbol(unit)); }

QString InputLabel(Input input) {
    switch (input) {
    case Input::Probe: return Tr("Probe volta&ge:");
    case Input::Temp: return Tr("&Temperature:");
    case Input::Co: return Tr("C&O pressure:");
    case Input::Alloy: return Tr("&Alloy:");
    case Input::Percent: return Tr("Alloy p&ercent:");
    default: break;  // the gas readings have rows of their own (gas_input_row.cpp)
    }
    return {};
}

QString GasInputLabel(Input input) {
    switch (input) {
    // No letters: each letter of these words leads elsewhere already (Alt+R
    // to the failed rows); Tab from the rows above reaches them.
    case Input::H2: return Tr("H2:");
    case Input::DewPoint: return Tr("Dew point reading:");
    default: break;  // CO2; a model input is no gas reading
    }
    return Tr("CO2 reading:");
}

QString SeparatorLabel() { return Tr("&Separator:"); }
QString DecimalLabel() { return Tr("&Decimal mark:"); }
QString UnitHeading() { return Tr("Unit"); }
QString HydrogenLabel() { return Tr("H2 val&ue for every row:"); }

QString InputDescription(Input input) {
    switch (input) {
    case Input::Probe: return Tr("probe voltage");
    case Input::Temp: return Tr("temperature");
    case Input::Co: return Tr("CO partial pressure");
    case Input::Alloy: return Tr("alloy");
    case Input::Percent: return Tr("alloy percentage");
    default: break;  // the gas readings have rows of their own (gas_input_row.cpp)
    }
    return {};
}

QString InputQuestion(const atmosphere::LogRefusal& refusal, const atmosphere::LogInspection& inspection) {
    if (!refusal.input || !refusal.problem) return {};
    const QString what = InputDescription(*refusal.input);
    switch (*refusal.problem) {
    case ColumnProblem::RecognisedTwice:
    case ColumnProblem::ProcessValueCompeting:
        if (refusal.columns.size() == 2) {
            return Tr("Which column holds the %1: %2 or %3?")
                .arg(what, ColumnText(inspection, refusal.columns[0]), ColumnText(inspection, refusal.columns[1]));
        }
        break;
    case ColumnProblem::UnknownUnit:
        if (refusal.columns.size() == 1) {
            return Tr("%1 states a unit the %2 cannot have: which column holds the %2, or which value does every "
                      "row take?")
                .arg(ColumnText(inspection, refusal.columns[0]), what);
        }
        break;
    case ColumnProblem::UnclearColumn:
        if (!refusal.columns.empty()) {
            return Tr("%1 names the %2 among other inputs: which column holds the %2, or which value does every "
                      "row take?")
                .arg(ColumnText(inspection, refusal.columns[0]), what);
        }
        break;
    case ColumnProblem::MappedColumnMissing:
        return Tr("The column chosen for the %1 is not in the header: which column holds it?").arg(what);
    case ColumnProblem::NoInputColumn:
    case ColumnProblem::GasColumns:
        break;
    }
    return Tr("Which column holds the %1? Choose one, or give a value for every row.").arg(what);
}

QString HeaderText(const std::string& name) { return ShownName(name); }

} // namespace kilnwise::workbench
