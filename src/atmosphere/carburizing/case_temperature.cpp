#include "atmosphere/carburizing/case_temperature.h"

#include "atmosphere/units/unit_conversion.h"

namespace kilnwise::atmosphere {

CaseTemperature CaseTemperatureOf(double celsius, char decimalSymbol, bool fahrenheit) {
    if (!fahrenheit) return {CaseFigure(celsius, 4, decimalSymbol), "degrees C"};
    return {CaseFigure(static_cast<double>(FromModelUnit(celsius, Unit::Fahrenheit)), 4, decimalSymbol), "°F"};
}

} // namespace kilnwise::atmosphere
