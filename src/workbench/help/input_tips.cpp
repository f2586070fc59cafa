#include "workbench/help/input_tips.h"

#include "atmosphere/inputs/input_table.h"
#include "calc/number_format.h"

#include <QCoreApplication>

namespace kilnwise::workbench {

namespace {
QString Tr(const char* text) { return QCoreApplication::translate("InputTips", text); }
} // namespace

QString Example(const char* figure) {
    QString text = QString::fromLatin1(figure);
    const char symbol = LoadNumberFormat().decimalSymbol;
    if (symbol != '.') text.replace(QLatin1Char('.'), QLatin1Char(symbol));
    return text;
}

QString InputTip(std::string_view input) {
    if (const std::optional<atmosphere::Input> known = atmosphere::FindInput(input)) {
        switch (*known) {
        case atmosphere::Input::Temp:
            return Tr("The furnace temperature in the unit the label shows, e.g. 925 (°C) or 1697 (°F)");
        case atmosphere::Input::Co:
            return Tr("The CO partial pressure in the unit the label shows, e.g. %1 (a fraction of 1 atm) or 20 (%)")
                .arg(Example("0.2"));
        case atmosphere::Input::H2: return Tr("H2 as a fraction of 1 atm, e.g. %1 (endothermic gas)").arg(Example("0.4"));
        case atmosphere::Input::Percent: return Tr("The alloy's percentage by mass, e.g. %1").arg(Example("1.5"));
        case atmosphere::Input::Probe: return Tr("The probe's voltage in millivolts, e.g. %1").arg(Example("1100.5"));
        case atmosphere::Input::DewPoint:
            return Tr("The analyser's dew point in °C, e.g. %1; empty for none").arg(Example("-2.5"));
        case atmosphere::Input::Co2: return Tr("The analyser's CO2 in percent, e.g. %1; empty for none").arg(Example("0.25"));
        case atmosphere::Input::Alloy:
            return Tr("The alloying element the correction is for, e.g. Chromium; (None) for plain steel");
        }
    }
    // The tools' fields that are no input.
    if (input == "target") return Tr("The carbon potential to reach, in %C, e.g. %1").arg(Example("0.8"));
    if (input == "measured") return Tr("The carbon the shim stock showed, in %C, e.g. %1").arg(Example("0.78"));
    if (input == "o2-unit") return Tr("The unit of the oxygen partial pressure, e.g. ppm");
    return Tr("A number, e.g. %1").arg(Example("1.5"));
}

QString ColumnTip(const QString& described, const QString& example) {
    return Tr("The log's column the %1 is read from, e.g. %2; or no column and a value for every row")
        .arg(described, example);
}

QString ValueTip(const QString& described, const QString& example) {
    return Tr("A %1 that every row takes instead of a column, e.g. %2").arg(described, example);
}

QString UnitTip(const QString& described, const QString& example) {
    return Tr("The unit the %1 is written in where the header does not say, e.g. %2").arg(described, example);
}

} // namespace kilnwise::workbench
