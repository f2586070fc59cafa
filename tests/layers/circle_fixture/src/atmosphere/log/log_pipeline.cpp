#include "atmosphere/log/log_rows.h"
