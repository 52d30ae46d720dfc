#pragma once
// The texts a user reads when a computation fails, each written once. Header-only: the
// calculator and the formula engine both show them, and the formula engine does not link
// the calculator.
namespace orvane::texts {

// On the calculator's display, and in the formula engine's errors.
inline constexpr char kOverflow[] = "Overflow";
inline constexpr char kDataError[] = "Data Error";
inline constexpr char kDivisionByZero[] = "Division by zero";

// A failure no key shows itself reaches the window's error report with the platform's text.
inline constexpr char kFloatingOverflow[] = "Floating point overflow";
inline constexpr char kFloatingDivisionByZero[] = "Floating point division by zero";
inline constexpr char kInvalidFloatingOperation[] = "Invalid floating point operation";

}  // namespace orvane::texts
