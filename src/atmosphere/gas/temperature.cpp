#include "atmosphere/gas/temperature.h"

namespace kilnwise::gas {

namespace {

// The offset of the Celsius scale, exact by definition of the kelvin.
constexpr long double KelvinAtZeroCelsius = 273.15L;

} // namespace

long double InKelvin(Temperature t) {
    switch (t.scale) {
    case TemperatureScale::Celsius: return t.value + KelvinAtZeroCelsius;
    case TemperatureScale::Kelvin: break;
    }
    return t.value;
}

long double InCelsius(Temperature t) {
    switch (t.scale) {
    case TemperatureScale::Kelvin: return t.value - KelvinAtZeroCelsius;
    case TemperatureScale::Celsius: break;
    }
    return t.value;
}

} // namespace kilnwise::gas
