#pragma once
// The two decimal symbols the tests write their number texts in.

#include "calc/number_format.h"

namespace kilnwise {

inline constexpr NumberFormat Point{'.'};
inline constexpr NumberFormat Comma{','};

} // namespace kilnwise
