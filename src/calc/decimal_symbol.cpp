// placeholder, being written
#include "calc/number_text.h"
namespace kilnwise { char DecimalSymbol = '.'; void LoadDecimalSymbol() {} }
