#pragma once
#include "atmosphere/log/log_pipeline.h"
#include "atmosphere/log/log_rows.h"
