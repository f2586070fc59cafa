#pragma once
// Every way a calculation can fail. All of them derive from EKilnwiseError so
// a caller that only needs "did it work" catches one type, while tests and the
// command line can tell the causes apart.

#include <stdexcept>
#include <string>
#include <string_view>

namespace kilnwise {

// Base of every failure the calculation library raises.
class EKilnwiseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A number text is not in the accepted form, or its value overflows the
// extended range. what() is "'<text>' is not a valid floating point value",
// quoting the text exactly as it was passed, spaces included.
class EConvertError : public EKilnwiseError {
public:
    using EKilnwiseError::EKilnwiseError;
};

// That message for a text: "'<text>' is not a valid floating point value",
// the text quoted exactly as passed, spaces included.
std::string NotAValidNumberText(std::string_view text);

// Arithmetic of the model met a condition that has no extended-precision
// answer. The three conditions are separate types so that a message can say
// which one happened.
class EMathError : public EKilnwiseError {
public:
    using EKilnwiseError::EKilnwiseError;
};

// An invalid operation: 0 / 0, infinity - infinity, an operation on a NaN.
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A non-zero number divided by zero (CO pressure 0, temperature -273.15).
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

// A result beyond the largest finite extended value (about 1.18973E4932).
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

} // namespace kilnwise
