#pragma once
// What every engine call the fronts make gives back: its value, or a
// failure that says which input, at which step, what went wrong. No
// exception leaves the engine; a front asks the outcome, and has the
// failure worded by wording/failure_text.h (FailureText), so that every
// front says the same words.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kilnwise::atmosphere {

// The step at which a call stopped.
enum class FailureStep : std::uint8_t {
    Request,  // the form of what was asked: a range not FROM:TO:STEP, too many cells
    Reading,  // an input's text: not a number, a unit it cannot have, outside physics
    Model,    // the model or the gas calculations have no answer for these inputs
    File,     // a file could not be opened, read or written
};

// What went wrong at that step.
enum class FailureKind : std::uint8_t {
    NotANumber,     // a text that does not convert
    NotAUnit,       // a unit the input cannot have
    NotInTheList,   // a name that is none of those it may be (an alloy)
    OutOfRange,     // a reading outside physics, or a percentage not within 0 to 100
    NoAnswer,       // no value of the unknown gives the target
    Arithmetic,     // a division by zero, an overflow, an invalid operation
    TooLarge,       // more cells or curves than are made
    Malformed,      // a request that is not in the form asked for
    CannotOpen,
    CannotRead,
    CannotWrite,
    NotText,        // a log that holds NUL bytes where text must be
    TooLong,        // a header or a record longer than the limit
    NoHeader,       // a log with no header row
    Unclear,        // a header that does not tell its separator, a quote left open
    Changed,        // a file truncated or rewritten while it was read
};

struct Failure {
    FailureStep step = FailureStep::Reading;
    FailureKind what = FailureKind::NotANumber;
    // The input to blame by its short name ("probe", "temp", "co", a flag's
    // or a file's name); empty where none is, as when the model's last
    // steps overflow.
    std::string input;
    // The text the failure is in, as it was given (a number's text that
    // does not convert).
    std::string text;
    // The failure in words made where it happened, by wording/ (the range
    // a solver can reach, a file's reason); empty where FailureText words
    // it from the fields above. Read through FailureText either way.
    std::string words;
};

// A call's value, or its failure; with the lines said either way: notices
// (a start-up value taken, a CO warning) are said before the value or the
// failure, warnings (a reading outside where the probe and the model hold)
// only come with a value.
template <class T>
class Outcome {
public:
    Outcome(T value) : held_(std::move(value)) {}
    Outcome(Failure failure) : held_(std::move(failure)) {}

    bool Succeeded() const { return std::holds_alternative<T>(held_); }
    explicit operator bool() const { return Succeeded(); }

    const T& Value() const { return std::get<T>(held_); }
    T& Value() { return std::get<T>(held_); }
    const T& operator*() const { return Value(); }
    T& operator*() { return Value(); }
    const T* operator->() const { return &Value(); }
    T* operator->() { return &Value(); }

    const Failure& Fault() const { return std::get<Failure>(held_); }

    std::vector<std::string> notices;
    std::vector<std::string> warnings;

private:
    std::variant<T, Failure> held_;
};

// The value of a call that gives none beyond having worked.
struct Done {};

} // namespace kilnwise::atmosphere
