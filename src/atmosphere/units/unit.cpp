#include "atmosphere/units/unit.h"

#include <array>

namespace kilnwise::atmosphere {

namespace {

struct Spelling {
    std::string_view text;  // as UnitKey writes it
    Unit unit;
};

// Keys as UnitKey writes them: lower case, the degree sign as "deg".
constexpr Spelling Spellings[] = {
    {"c", Unit::Celsius},       {"degc", Unit::Celsius},     {"celsius", Unit::Celsius},
    {"degreesc", Unit::Celsius}, {"centigrade", Unit::Celsius},
    // German "Grad C", "Grad Celsius", and the like.
    {"gradc", Unit::Celsius},   {"gradcelsius", Unit::Celsius}, {"gradf", Unit::Fahrenheit},
    {"gradfahrenheit", Unit::Fahrenheit}, {"degcelsius", Unit::Celsius}, {"degfahrenheit", Unit::Fahrenheit},
    // "grados C", "gradi C", "degrés C" with the accent dropped.
    {"gradosc", Unit::Celsius}, {"gradic", Unit::Celsius}, {"degresc", Unit::Celsius}, {"degrec", Unit::Celsius},
    {"gradosf", Unit::Fahrenheit}, {"gradif", Unit::Fahrenheit}, {"degresf", Unit::Fahrenheit},
    {"gradoscelsius", Unit::Celsius}, {"gradicelsius", Unit::Celsius}, {"degrescelsius", Unit::Celsius},
    {"f", Unit::Fahrenheit},    {"degf", Unit::Fahrenheit},  {"fahrenheit", Unit::Fahrenheit},
    {"degreesf", Unit::Fahrenheit},
    {"k", Unit::Kelvin},        {"degk", Unit::Kelvin},      {"kelvin", Unit::Kelvin},
    {"mv", Unit::Millivolt},    {"millivolt", Unit::Millivolt}, {"millivolts", Unit::Millivolt},
    {"v", Unit::Volt},          {"volt", Unit::Volt},        {"volts", Unit::Volt},
    {"fraction", Unit::Fraction}, {"frac", Unit::Fraction},
    {"atm", Unit::Atm},
    {"%", Unit::Percent},       {"vol%", Unit::Percent},     {"%vol", Unit::Percent},
    {"pct", Unit::Percent},     {"percent", Unit::Percent},  {"volpercent", Unit::Percent},
    // "Vol.-%" (German), "% v/v".
    {"volpct", Unit::Percent},  {"pctvol", Unit::Percent},   {"vol-%", Unit::Percent},   {"%vv", Unit::Percent},      {"vv%", Unit::Percent},     {"%v/v", Unit::Percent},
    {"ppm", Unit::Ppm},         {"ppmv", Unit::Ppm},
    {"kpa", Unit::KiloPascal},  {"bar", Unit::Bar},
    {"%", Unit::MassPercent},   {"wt%", Unit::MassPercent},  {"pct", Unit::MassPercent},
    {"gew%", Unit::MassPercent}, {"mass%", Unit::MassPercent},
    {"percent", Unit::MassPercent},
};

struct QuantityUnits {
    Quantity quantity;
    std::string_view understood;
};

constexpr QuantityUnits Understood[] = {
    {Quantity::Temperature, "°C (C, degC, Celsius), °F (F, degF, Fahrenheit), K (Kelvin)"},
    {Quantity::Voltage, "mV (millivolts), V (volts)"},
    {Quantity::GasFraction, "a fraction of 1 atm (no unit, fraction), atm, % (vol%, pct, percent), ppm, kPa, bar"},
    {Quantity::MassPercent, "% (wt%, pct, percent)"},
};

// Lower case, no spaces or dots, no '_' at either end, both encodings of
// the degree sign (and "degrees") as "deg".
std::string UnitKey(std::string_view text) {
    std::string key;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xB0) {
            key.append("deg");
            ++i;
        } else if (byte == 0xB0) {
            key.append("deg");
        } else if (text[i] == ' ' || text[i] == '.' || text[i] == '\t') {
            continue;
        } else {
            key.push_back(text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i]);
        }
    }
    while (!key.empty() && key.front() == '_') key.erase(key.begin());
    while (!key.empty() && key.back() == '_') key.pop_back();
    if (key.starts_with("degrees")) key.replace(0, 7, "deg");
    if (key.starts_with("degree")) key.replace(0, 6, "deg");
    return key;
}

} // namespace

Quantity QuantityOf(Unit unit) {
    switch (unit) {
    case Unit::Celsius:
    case Unit::Fahrenheit:
    case Unit::Kelvin: return Quantity::Temperature;
    case Unit::Millivolt:
    case Unit::Volt: return Quantity::Voltage;
    case Unit::MassPercent: return Quantity::MassPercent;
    default: return Quantity::GasFraction;
    }
}

Unit ModelUnit(Quantity quantity) {
    switch (quantity) {
    case Quantity::Temperature: return Unit::Celsius;
    case Quantity::Voltage: return Unit::Millivolt;
    case Quantity::GasFraction: return Unit::Fraction;
    case Quantity::MassPercent: break;
    }
    return Unit::MassPercent;
}

std::string_view UnitSymbol(Unit unit) {
    switch (unit) {
    case Unit::Celsius: return "°C";
    case Unit::Fahrenheit: return "°F";
    case Unit::Kelvin: return "K";
    case Unit::Millivolt: return "mV";
    case Unit::Volt: return "V";
    case Unit::Fraction: return "fraction of 1 atm";
    case Unit::Atm: return "atm";
    case Unit::Percent: return "%";
    case Unit::Ppm: return "ppm";
    case Unit::KiloPascal: return "kPa";
    case Unit::Bar: return "bar";
    case Unit::MassPercent: break;
    }
    return "%";
}

std::optional<Unit> UnitFromText(Quantity quantity, std::string_view text) {
    const std::string key = UnitKey(text);
    for (const Spelling& spelling : Spellings) {
        if (spelling.text == key && QuantityOf(spelling.unit) == quantity) return spelling.unit;
    }
    return std::nullopt;
}

bool NamesAnyUnit(std::string_view text) {
    const std::string key = UnitKey(text);
    for (const Spelling& spelling : Spellings) {
        if (spelling.text == key) return true;
    }
    return false;
}

std::string UnitsUnderstood(Quantity quantity) {
    for (const QuantityUnits& units : Understood) {
        if (units.quantity == quantity) return std::string(units.understood);
    }
    return {};
}

} // namespace kilnwise::atmosphere
