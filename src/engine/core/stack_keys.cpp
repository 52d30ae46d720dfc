// The keys that work the stack alike in every mode: Enter, the arithmetic keys, X<>Y,
// R↓, LastX, Sto and Rcl, and recall from the tape.
#include <cmath>

#include "engine/core/calculator.h"
#include "engine/core/complex_text.h"
#include "engine/core/number_text.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {

// The limit below which Clean zeroes a part, and below which the divisor's squared magnitude
// counts as zero.
constexpr double kComplexZero = 1E-12;

// Parts of magnitude up to 1E-12 are noise of the double arithmetic: stored as 0.
Complex Clean(Complex c) {
  // 1 + 1E-13i is stored as 1.
  return {std::fabs(c.real()) <= kComplexZero ? 0.0 : c.real(),
          std::fabs(c.imag()) <= kComplexZero ? 0.0 : c.imag()};
}

// y is the level above X and x is X; subtraction and division take y first, so 7 Enter 2 - gives
// 5.
Real ComputeReal(char op, Real y, Real x, bool integerMode) {
  switch (op) {
    case '+': return x + y;
    case '-': return y - x;
    case '*': return x * y;
    default:
      // Dividing by zero raises a fault: 0/0 or NaN/0 is a data error, anything else is division
      // by zero. Integer arithmetic truncates toward zero, so 7/2 gives 3 and -7/2 gives -3.
      if (x == 0) throw CalcError(y == 0 || std::isnan(y) ? Fault::DataError : Fault::DivisionByZero);
      return integerMode ? std::trunc(y / x) : y / x;
  }
}

Complex ComputeComplex(char op, Complex y, Complex x) {
  switch (op) {
    case '+': return x + y;
    case '-': return y - x;
    case '*': return x * y;
    default:
      // std::norm is the squared magnitude, so any divisor with magnitude up to 1E-6 counts as
      // zero.
      if (std::norm(x) <= kComplexZero) throw CalcError(Fault::DivisionByZero);
      return y / x;
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The value part of a tape line: what follows a leading label such as "Total:" or
// "Dist:", or the start of an operand line, at most one tape value wide.
std::string_view TapeValueText(std::string_view line) {
  if (line.starts_with("T")) return Trim(line.substr(std::min<size_t>(6, line.size()), 25).substr(0, 23));
  auto colon = line.find(':');
  bool labelled = colon != std::string_view::npos && colon > 0 && colon < 12;
  for (size_t i = 0; labelled && i < colon; ++i)
    if (!std::isalpha(static_cast<unsigned char>(line[i])) && line[i] != ' ') labelled = false;
  if (labelled) return Trim(line.substr(colon + 1, 27));
  return Trim(line.substr(0, 23));
}

}  // namespace

void Calculator::Enter() {
  SaveLastX();
  if (ComplexStackInUse()) {
    if (!s_.entry.digitsTyped) LiftComplexStack();
    s_.display = FormatComplexDisplay(s_.complexStack[0]);
    AppendTape(" " + FormatComplexTape(s_.complexStack[0]) + "Enter");
  } else {
    // Without typed digits, Enter lifts the stack; after a typed number it does not lift again.
    if (!s_.entry.digitsTyped) LiftStack();
    s_.display = FormatDisplay(s_.stack[0]);
    AppendTape(" " + FormatTape(s_.stack[0]) + "Enter");
  }
  BeginOperation();
}

void Calculator::Arithmetic(char op) {
  // While a number is being typed, X is the operand: it is saved as LastX and shown on the tape.
  // Otherwise the tape shows Y.
  const bool typing = !s_.entry.newNumber;
  const std::string symbol(1, op);
  if (ComplexStackInUse()) {
    auto& st = s_.complexStack;
    if (typing) s_.complexLastX = st[0];
    AppendTape(" " + FormatComplexTape(typing ? st[0] : st[1]) + symbol);
    // The entry ends before computing; a fault returns before any write, so the stack stays as it
    // was.
    EndEntry();
    const bool finite = std::isfinite(std::abs(st[0])) && std::isfinite(std::abs(st[1]));
    const auto out = Guarded([&] { return ComputeComplex(op, st[1], st[0]); }, finite);
    if (out.fault) {
      ShowMessage(FaultMessage(*out.fault));
      return;
    }
    st[0] = Clean(out.value);
    // As in RealFrame's pop, the result replaces X and Y.
    DropComplexStack();
    s_.display = FormatComplexDisplay(st[0]);
    AppendTape("Total:" + FormatComplexTape(st[0]));
    return;
  }
  auto& st = s_.stack;
  if (typing) s_.lastX = st[0];
  AppendTape(" " + FormatTape(typing ? st[0] : st[1]) + symbol);
  EndEntry();
  const bool finite = std::isfinite(st[0]) && std::isfinite(st[1]);
  // A mode with integer arithmetic truncates quotients.
  const bool integer = CurrentMode().integerArithmetic;
  const auto out = Guarded([&] { return ComputeReal(op, st[1], st[0], integer); }, finite);
  if (out.fault) {
    ShowMessage(FaultMessage(*out.fault));
    return;
  }
  st[0] = out.value;
  DropStack();
  s_.display = FormatDisplay(st[0]);
  AppendTape("Total:" + FormatTape(st[0]));
}

void Calculator::SwapXY() {
  if (ComplexStackInUse()) {
    auto& st = s_.complexStack;
    AppendTape(" " + FormatComplexTape(st[0]) + "X<>Y");
    std::swap(st[0], st[1]);
    s_.display = FormatComplexDisplay(st[0]);
    AppendTape("Total:" + FormatComplexTape(st[0]));
  } else {
    auto& st = s_.stack;
    AppendTape(" " + FormatTape(st[0]) + "X<>Y");
    std::swap(st[0], st[1]);
    s_.display = FormatDisplay(st[0]);
    AppendTape("Total:" + FormatTape(st[0]));
  }
  EndEntry();
}

void Calculator::RollDown() {
  if (ComplexStackInUse()) {
    auto& st = s_.complexStack;
    AppendTape(" " + FormatComplexTape(st[0]) + "Rot");
    // The new X is the old T and every other level takes the one below it: X,Y,Z,T = 1,2,3,4
    // becomes 4,1,2,3.
    st = {st[3], st[0], st[1], st[2]};
    s_.display = FormatComplexDisplay(st[0]);
    AppendTape("Total:" + FormatComplexTape(st[0]));
  } else {
    auto& st = s_.stack;
    AppendTape(" " + FormatTape(st[0]) + "Rot");
    st = {st[3], st[0], st[1], st[2]};
    s_.display = FormatDisplay(st[0]);
    AppendTape("Total:" + FormatTape(st[0]));
  }
  EndEntry();
}

void Calculator::RecallLastX() {
  // This tape line holds only spaces and the name, so TapeValueText finds no value in it to
  // recall.
  AppendTape(std::string(28, ' ') + "Last X");
  if (ComplexStackInUse()) {
    LiftComplexStack();
    s_.complexStack[0] = s_.complexLastX;
    AppendTape("Total:" + FormatComplexTape(s_.complexStack[0]));
    s_.display = FormatComplexDisplay(s_.complexStack[0]);
  } else {
    LiftStack();
    s_.stack[0] = s_.lastX;
    AppendTape("Total:" + FormatTape(s_.stack[0]));
    s_.display = FormatDisplay(s_.stack[0]);
  }
  EndEntry();
}

// ---- Sto and Rcl ----

void Calculator::StartRegisterEntry(bool recall) {
  auto& r = s_.registerEntry;
  // A second Sto or Rcl press while waiting cancels instead of restarting.
  if (r.waiting) {
    CancelRegisterEntry();
    return;
  }
  DisableAllButDigits();
  r.waiting = true;
  r.recall = recall;
  r.expected = s_.registers100 ? 2 : 1;
  r.digits.clear();
  // Sto and a cancel both restore the display from before the key press.
  r.savedDisplay = s_.display;
}

void Calculator::CancelRegisterEntry() {
  auto& r = s_.registerEntry;
  s_.display = r.savedDisplay;
  r = RegisterEntry{};
  EnableAllKeys();
}

void Calculator::RegisterDigit(int d) {
  auto& r = s_.registerEntry;
  r.digits += static_cast<char>('0' + d);
  s_.display = r.digits;
  // Waits until the expected number of digits has been typed.
  if (static_cast<int>(r.digits.size()) < r.expected) return;
  // The entry is copied and reset before the store or recall, so the keys are enabled again and a
  // later Sto starts clean.
  const RegisterEntry done = r;
  r = RegisterEntry{};
  EnableAllKeys();
  // Two digits such as "07" give register 7.
  const int n = std::stoi(done.digits);
  const bool complex = ComplexStackInUse();
  if (!done.recall) {
    s_.display = done.savedDisplay;
    // Only a store bumps registersRevision_; a recall changes no register.
    ++registersRevision_;
    if (complex) {
      s_.complexRegisters[n] = s_.complexStack[0];
      AppendTape(" " + FormatComplexTape(s_.complexStack[0]) + "Sto " + done.digits);
    } else {
      s_.registers[n] = s_.stack[0];
      AppendTape(" " + FormatTape(s_.stack[0]) + "Sto " + done.digits);
    }
  } else if (complex) {
    const Complex v = s_.complexRegisters[n];
    s_.display = FormatComplexDisplay(v);
    AppendTape(" " + FormatComplexTape(v) + "Rcl " + done.digits);
    // The tape line is written before the lift, and the value goes into X after it.
    LiftComplexStack();
    s_.complexStack[0] = v;
  } else {
    const Real v = s_.registers[n];
    s_.display = FormatDisplay(v);
    AppendTape(" " + FormatTape(v) + "Rcl " + done.digits);
    LiftStack();
    s_.stack[0] = v;
  }
  EndEntry();
}

// ---- recall from the tape ----

void Calculator::RecallTape(int visibleEntry) {
  const InputStep step(*this);
  if (InputLocked()) return;
  if (s_.registerEntry.waiting) CancelRegisterEntry();
  const std::string_view text = TapeValueText(s_.tape.VisibleEntry(visibleEntry));
  // The line is read first: a line that holds no value leaves the stack as it was.
  if (text.empty()) return;
  // A text with 'i' is parsed as complex; in real mode only its real part is recalled.
  const bool complexText = text.find('i') != std::string_view::npos;
  const bool complexMode = ComplexStackInUse();
  if (complexText || complexMode) {
    ParsedComplex p = ParseComplex(text, s_.decimalSep);
    if (!p.ok) {
      ShowError(texts::kDataError);
      return;
    }
    if (complexMode) {
      LiftComplexStack();
      s_.complexStack[0] = p.value;
      s_.display = FormatComplexDisplay(p.value);
    } else {
      LiftStack();
      s_.stack[0] = p.value.real();
      s_.display = FormatDisplay(s_.stack[0]);
    }
  } else {
    std::string dotted(text);
    for (char& c : dotted)
      if (c == ',') c = '.';
    // Every comma becomes a point before reading, so "3,75" reads as 3.75 whatever the separator
    // setting.
    auto v = ReadNumber(dotted, '.');
    if (!v) {
      ShowError(texts::kDataError);
      return;
    }
    LiftStack();
    s_.stack[0] = *v;
    s_.display = FormatDisplay(*v);
  }
  BeginOperation();
}

}  // namespace orvane
