#pragma once
// The exit status of every kilnwise-calc command.

namespace kilnwise::cli {

enum ExitStatus : int {
    ExitSuccess = 0,
    ExitFailure = 1,     // nothing computed: an input, the arithmetic, a read or a write failed
    ExitUsageError = 2,  // the arguments do not form a command
    ExitPartial = 3,     // written, but some rows or cells failed
    ExitReadingDisagrees = 4,  // check: computed, but a measured reading is 0.05 %C or more off the probe
    // Computed and printed, but a reading lies outside where the probe and
    // the model hold (atmosphere/readings/reading_range.h), said on stderr.
    // Where several apply the first of 1, 2, 3, 5, 4 is the status: a failed
    // row outweighs a marked one, and a comparison of marked figures is
    // itself in doubt.
    ExitOutsideModel = 5,
};

} // namespace kilnwise::cli
