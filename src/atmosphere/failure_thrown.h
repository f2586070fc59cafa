#pragma once
// A Failure on its way out of a call that cannot give an Outcome: a byte
// stream's Read or Write, deep in a block reader's loop, where an outcome
// at every call would cost the row path. It carries the typed failure whole
// (its step, what went wrong, its words as wording/ made them) to the
// engine's edge, which catches it and gives it back as an outcome; it never
// leaves the engine. what() is the failure's words.

#include "atmosphere/outcome.h"

#include <stdexcept>
#include <utility>

namespace kilnwise::atmosphere {

class FailureThrown : public std::runtime_error {
public:
    explicit FailureThrown(Failure failure) : std::runtime_error(failure.words), failure_(std::move(failure)) {}

    const Failure& Fault() const { return failure_; }

private:
    Failure failure_;
};

} // namespace kilnwise::atmosphere
