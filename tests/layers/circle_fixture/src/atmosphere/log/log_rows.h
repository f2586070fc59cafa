#pragma once
// A fixture for engine_circles: the row reader and the pipeline include
// each other; the block reader only includes the pipeline.
#include "atmosphere/log/log_pipeline.h"
