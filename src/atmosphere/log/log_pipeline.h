#pragma once
// Streams a furnace log through the calculation: reads it in blocks of
// whole records, computes the blocks on worker threads and writes their
// rows in input order. Memory stays bounded by a few blocks whatever the
// input's size; only a single record longer than a block makes a block
// grow, up to BatchOptions::recordLimit.

#include "atmosphere/files/byte_stream.h"
#include "atmosphere/log/batch_options.h"
#include "atmosphere/log/batch_outcome.h"

namespace kilnwise::atmosphere {

// Runs the whole log. Read and write failures, a header that does not map,
// input that is not text, a quote left open at the end and a record beyond
// the limit end the run as Failed, once every row before them is written.
// Rows that fail give RowsFailed.
BatchOutcome RunBatchPipeline(ByteSource& source, ByteSink& sink, const BatchOptions& options);

} // namespace kilnwise::atmosphere
