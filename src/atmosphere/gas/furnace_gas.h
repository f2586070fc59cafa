#pragma once
// What the atmosphere calculations are told about the gas and the steel,
// besides the readings themselves.

namespace kilnwise::gas {

// The gas's CO and H2, as partial pressures in fractions of 1 atm (0.20 for
// 20 %), the form the carbon potential model takes its CO in. Endothermic gas
// from natural gas holds about 0.20 CO and 0.40 H2; they are the user's to
// give, and a default is the caller's to announce.
struct FurnaceGas {
    long double co = 0;
    long double h2 = 0;
};

// The alloy the model corrects for: the index in the model's alloy list
// (AlloyNames; 0 or any index outside 1..8 means none) and its percentage,
// both read exactly as the model reads them.
struct AlloyChoice {
    int index = 0;
    long double percent = 0;
};

} // namespace kilnwise::gas
