/*
 * Implements the interpreter's built-in routines: console Write and Read over the Vm's current
 * input line, math with floating faults turned into run-time exceptions, string and number
 * conversion, dynamic arrays, 256-element sets and exception objects. Every handler takes the Vm,
 * a destination Value, the argument array and the argument count. The compiler passes extra hidden
 * arguments such as field widths, integer bit sizes, float codes, and layout or name-table
 * addresses. Strings are read through Str and stored through NewString, and several string
 * handlers return without writing the destination when their result is empty. BuiltinFunction
 * picks a handler by indexing a table built from the ORVANE_SCRIPT_BUILTINS list.
 */
#include "engine/script/runtime/builtins.h"

#include "engine/script/runtime/builtins_math.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/script/errors.h"
#include "engine/script/runtime/format.h"
#include "engine/script/vm/vm.h"

namespace orvane::script {

long double FloatFault(long double r) {
  // A NaN becomes EInvalidOp and an infinity EOverflow; a finite result passes through unchanged,
  // so a libm call is wrapped in it.
  if (std::isnan(r)) ThrowRun("EInvalidOp", "Invalid floating point operation");
  if (std::isinf(r)) ThrowRun("EOverflow", "Floating point overflow");
  return r;
}

long double Domain(bool ok) {
  // Raises EInvalidOp when a domain precondition is false; the 0 it returns carries no meaning.
  if (!ok) ThrowRun("EInvalidOp", "Invalid floating point operation");
  return 0;
}

namespace {

using Args = Value* const*;

void SetStr(Value& dst, std::string s) {
  // Stores a freshly allocated string without releasing what the destination held, unlike
  // AssignStr.
  dst.s = NewString(std::move(s));
}

// Replaces the string a `var` argument points at.
void AssignStr(Value* slot, std::string s) {
  // The new string is built before the old one is released, so a failed allocation leaves the
  // variable's old value in place.
  StrObj* fresh = NewString(std::move(s));
  Release(slot->h);
  slot->s = fresh;
}

std::string Pad(std::string s, int64_t width) {
  // Right-aligns s in width columns with leading blanks; Pad("42", 5) gives "   42". A width not
  // above the length leaves s alone, and padding to more than 1000000 columns is a range error.
  if (width > 0 && static_cast<int64_t>(s.size()) < width) {
    if (width > 1000000) ThrowRun("ERangeError", "Range check error");
    s.insert(0, width - s.size(), ' ');
  }
  return s;
}

// The logarithm of 0 is the FPU's division by zero, of a negative number an invalid one.
void LogDomain(long double x) {
  if (x == 0) ThrowRun("EZeroDivide", "Floating point division by zero");
  Domain(x > 0);
}

int64_t ToInt64(long double v) {
  // Anything outside [-2^63, 2^63) raises EInvalidOp instead of reaching an undefined conversion,
  // and so does a NaN, which fails both comparisons.
  if (!(v >= -9223372036854775808.0L && v < 9223372036854775808.0L))
    ThrowRun("EInvalidOp", "Invalid floating point operation");
  return static_cast<int64_t>(v);
}

std::string TrimText(const std::string& s, bool left, bool right) {
  size_t b = 0, e = s.size();
  if (left)
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  if (right)
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

}  // namespace

// Leading blanks, a sign, then decimal digits or hexadecimal ones after '$', '0x' or 'x'.
// Hexadecimal digits fill the type's bits (so $FFFFFFFF is -1 as an Integer); a decimal
// value must fit the type.
int64_t ScanInteger(const std::string& s, int bits, int64_t& out) {
  // Returns 0 with out set on success, else the 1-based position of the offending character as Val
  // reports it; out is left untouched on failure.
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  bool neg = false;
  // Only one sign is accepted, so "--5" fails at its second character.
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) neg = s[k++] == '-';
  int base = 10;
  if (k < s.size() && s[k] == '$') {
    base = 16;
    ++k;
  } else if (k + 1 < s.size() && s[k] == '0' && (s[k + 1] == 'x' || s[k + 1] == 'X')) {
    base = 16;
    k += 2;
  } else if (k < s.size() && (s[k] == 'x' || s[k] == 'X')) {
    base = 16;
    ++k;
  }
  // Nothing after the sign or prefix: the position is one past the end, so "$" gives 2.
  if (k >= s.size()) return static_cast<int64_t>(s.size()) + 1;
  // limit is the largest magnitude allowed. For hexadecimal it is any 64-bit pattern when bits is
  // 64, else any 32-bit one. For decimal it is 2^(bits-1) when negative and 2^(bits-1)-1
  // otherwise, so with 32 bits "-2147483648" passes and "2147483648" fails at its last digit.
  const uint64_t limit = base == 16 ? (bits == 64 ? UINT64_MAX : 0xFFFFFFFFull)
                         : neg      ? (uint64_t{1} << (bits - 1))
                                    : (uint64_t{1} << (bits - 1)) - 1;
  uint64_t v = 0;
  for (; k < s.size(); ++k) {
    char c = s[k];
    unsigned d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && std::isxdigit(static_cast<unsigned char>(c)))
      d = std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
    else
      return static_cast<int64_t>(k) + 1;
    // v*base+d stays within limit exactly when v ≤ (limit−d)/base in integer division, so the test
    // runs before multiplying and never overflows.
    if (v > (limit - d) / base) return static_cast<int64_t>(k) + 1;
    v = v * base + d;
  }
  // A 32-bit hexadecimal value is sign-extended from bit 31: $FFFFFFFF becomes -1 and $80000000
  // the lowest Integer.
  if (base == 16 && bits == 32)
    v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v)));
  // Negation is done in unsigned arithmetic, so a magnitude of 2^(bits-1) turns into the type's
  // lowest value without signed overflow.
  out = static_cast<int64_t>(neg ? 0 - v : v);
  return 0;
}

// [blanks][sign]digits[.digits][(e|E)[sign]digits], at least one digit before the exponent.
int64_t ScanReal(const std::string& s, long double& out) {
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  // start includes the sign, so strtold later reads the whole number from there.
  size_t start = k;
  if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
  auto digits = [&] {
    size_t from = k;
    while (k < s.size() && s[k] >= '0' && s[k] <= '9') ++k;
    return k - from;
  };
  size_t count = digits();
  if (k < s.size() && s[k] == '.') {
    ++k;
    count += digits();
  }
  // Neither integer nor fractional digits: "." gives 2 and "-" gives 2.
  if (count == 0) return static_cast<int64_t>(k) + 1;
  if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
    ++k;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    // An exponent letter needs digits after it: "1e" gives 3.
    if (digits() == 0) return static_cast<int64_t>(k) + 1;
  }
  // Any trailing character fails, blanks included: "1.5 " gives 4. The trimming in ParseFloat is
  // what allows trailing blanks there.
  if (k < s.size()) return static_cast<int64_t>(k) + 1;
  // By this point the text has been fully checked, so strtold stops exactly at its end.
  out = std::strtold(s.c_str() + start, nullptr);
  // Too large for Extended: the text has no value.
  if (!std::isfinite(out)) return static_cast<int64_t>(s.size()) + 1;
  return 0;
}

std::string UpperAscii(std::string s) {
  // Only 'a' to 'z' change; every other byte, including those in UTF-8 sequences, is kept, so byte
  // positions do not move.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// Strings are UTF-8: besides ASCII, the letters of Latin-1 (U+00C0..U+00FE, two bytes
// starting 0xC3) change case; U+00D7 and U+00F7 are signs, and U+00DF and U+00FF have no
// one-letter partner in that range, so they stay.
std::string AnsiCase(std::string s, bool upper) {
  for (size_t k = 0; k < s.size(); ++k) {
    unsigned char c = static_cast<unsigned char>(s[k]);
    if (upper && c >= 'a' && c <= 'z') {
      s[k] = static_cast<char>(c - 32);
    } else if (!upper && c >= 'A' && c <= 'Z') {
      s[k] = static_cast<char>(c + 32);
    } else if (c == 0xC3 && k + 1 < s.size()) {
      unsigned char n = static_cast<unsigned char>(s[k + 1]);
      if (upper && n >= 0xA0 && n <= 0xBE && n != 0xB7)
        s[k + 1] = static_cast<char>(n - 0x20);
      else if (!upper && n >= 0x80 && n <= 0x9E && n != 0x97)
        s[k + 1] = static_cast<char>(n + 0x20);
      ++k;
    }
  }
  return s;
}

std::string ReplaceText(const std::string& s, const std::string& from, const std::string& to,
                        bool all, bool ignoreCase) {
  // An empty pattern returns s unchanged.
  if (from.empty()) return s;
  // With ignoreCase the search runs on upper-cased copies, while the text is copied from s. This
  // works because UpperAscii keeps byte positions.
  const std::string hay = ignoreCase ? UpperAscii(s) : s;
  const std::string needle = ignoreCase ? UpperAscii(from) : from;
  std::string out;
  size_t k = 0;
  for (;;) {
    size_t at = hay.find(needle, k);
    if (at == std::string::npos) break;
    out.append(s, k, at - k);
    out += to;
    if (out.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
    // The search resumes after the match, so inserted text is never rescanned: replacing "a" by
    // "aa" in "aa" gives "aaaa".
    k = at + from.size();
    if (!all) break;
  }
  out.append(s, k, std::string::npos);
  if (out.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  return out;
}

bool SameValue(long double a, long double b, long double epsilon, long double resolution) {
  // A zero epsilon becomes resolution times the smaller magnitude, but never less than resolution.
  // With a = 1000, b = 1000.5 and resolution 1e-3, epsilon is 1, so the two count as equal.
  if (epsilon == 0) epsilon = std::max(std::min(fabsl(a), fabsl(b)) * resolution, resolution);
  return (a > b ? a - b : b - a) <= epsilon;
}

long double RoundTo(long double v, int64_t digit, bool halfUp) {
  // digit is the power of ten to round to. RoundTo(1.2345, -2) divides by 0.01, rounds 123.45 to
  // 123 and multiplies back to 1.23. Digits beyond ±37 are a range error.
  if (digit < -37 || digit > 37) ThrowRun("ERangeError", "Range check error");
  long double power = 1;
  for (int64_t k = 0; k < (digit < 0 ? -digit : digit); ++k) power *= 10;
  long double factor = digit < 0 ? 1 / power : power;
  long double q = v / factor;
  // halfUp moves ties away from zero (q = -2.5 gives -3). Otherwise nearbyintl applies the current
  // rounding mode, which rounds ties to even by default.
  if (halfUp) return truncl(v < 0 ? q - 0.5L : q + 0.5L) * factor;
  return nearbyintl(q) * factor;
}

namespace {

bool ParseInt(const std::string& text, int64_t& out, int bits = 32) {
  // Leading blanks of any kind are trimmed, but trailing ones fail ScanInteger; bits defaults to
  // 32.
  return ScanInteger(TrimText(text, true, false), bits, out) == 0;
}

bool ParseFloat(const std::string& text, long double& out) {
  return ScanReal(TrimText(text, true, true), out) == 0;
}

void BiWriteInt(Vm& vm, Value&, Args a, int) {
  // a[1] is the field width for every Write handler here.
  vm.Write(Pad(std::to_string(a[0]->i), a[1]->i));
}
void BiWriteFloat(Vm& vm, Value&, Args a, int) {
  // The same width a[1] goes both to WriteReal and to Pad.
  vm.Write(Pad(WriteReal(a[0]->e, static_cast<int>(a[3]->i), a[1]->i, a[2]->i), a[1]->i));
}
void BiWriteStr(Vm& vm, Value&, Args a, int) {
  vm.Write(Pad(Str(*a[0]), a[1]->i));
}
void BiWriteChar(Vm& vm, Value&, Args a, int) {
  vm.Write(Pad(std::string(1, static_cast<char>(a[0]->i)), a[1]->i));
}
void BiWriteBool(Vm& vm, Value&, Args a, int) {
  vm.Write(Pad(a[0]->i ? "TRUE" : "FALSE", a[1]->i));
}
void BiWriteEnum(Vm& vm, Value&, Args a, int) {
  // a[2] carries the address of the enumeration's names, stored by the compiler.
  const auto* names = static_cast<const std::vector<std::string>*>(a[2]->p);
  // An ordinal outside the name table, or one with an empty name, prints as its number. The width
  // is capped at 1000000 rather than raising a range error as Pad does.
  int64_t k = a[0]->i;
  std::string name =
      k >= 0 && k < static_cast<int64_t>(names->size()) ? (*names)[k] : std::string();
  if (name.empty()) name = std::to_string(k);
  // Free Pascal pads a name on the right.
  int64_t width = std::min<int64_t>(a[1]->i, 1000000);
  if (width > static_cast<int64_t>(name.size())) name.append(width - name.size(), ' ');
  vm.Write(name);
}
// Str(x:w:d, s): the text Write would produce.
void BiStrInt(Vm&, Value& d, Args a, int) {
  SetStr(d, Pad(std::to_string(a[0]->i), a[1]->i));
}
void BiStrFloat(Vm&, Value& d, Args a, int) {
  SetStr(d, Pad(WriteReal(a[0]->e, static_cast<int>(a[3]->i), a[1]->i, a[2]->i), a[1]->i));
}
// Eof: nothing is left to read, not even the end of the current line (so a loop of Read
// over numbers meets one more Read after the last number; SeekEof skips white space first).
void BiEof(Vm& vm, Value& d, Args, int) {
  // Once a line has been started, Eof is false even when that line is used up.
  d.i = vm.haveLine ? 0 : vm.AtEndOfInput();
}
void BiSeekEof(Vm& vm, Value& d, Args, int) {
  // Skips white space across lines, dropping each line that holds only blanks. The result is true
  // only when input runs out before any other character.
  for (;;) {
    if (!vm.EnsureInputLine()) {
      d.i = 1;
      return;
    }
    while (vm.inPos < vm.inLine.size() &&
           std::isspace(static_cast<unsigned char>(vm.inLine[vm.inPos])))
      ++vm.inPos;
    if (vm.inPos < vm.inLine.size()) {
      d.i = 0;
      return;
    }
    vm.haveLine = false;
  }
}
void BiEoln(Vm& vm, Value& d, Args, int) {
  // True at the end of the input as well as at the end of the current line.
  d.i = !vm.EnsureInputLine() || vm.inPos >= vm.inLine.size();
}
void BiWriteLn(Vm& vm, Value&, Args, int) {
  vm.Write("\n");
}
// The end of a Readln: the rest of the current line is skipped (a whole line when none
// has been started).
void BiReadLn(Vm& vm, Value&, Args, int) {
  // With no line started, a whole line is read and thrown away; either way the next read starts on
  // a fresh line.
  if (!vm.haveLine) vm.ReadLine();
  vm.haveLine = false;
  vm.inLine.clear();
  vm.inPos = 0;
}
// The next number's text: white space and line ends before it are skipped, as Read does
// for numbers; empty at the end of the input.
std::string NextWord(Vm& vm) {
  // A word ends only at white space, so "12abc" comes back whole and then fails to parse.
  for (;;) {
    if (!vm.EnsureInputLine()) return "";
    size_t& p = vm.inPos;
    const std::string& s = vm.inLine;
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    if (p == s.size()) {
      // The line is used up: dropping it makes EnsureInputLine fetch the next one.
      vm.haveLine = false;
      continue;
    }
    size_t b = p;
    while (p < s.size() && !std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    return s.substr(b, p - b);
  }
}
void BiReadInt(Vm& vm, Value&, Args a, int) {
  std::string w = NextWord(vm);
  int64_t v = 0;
  // An empty word, at end of input, stores 0 without an error. a[1] gives the bit size ParseInt
  // checks against.
  if (!w.empty() && !ParseInt(w, v, static_cast<int>(a[1]->i)))
    ThrowRun("EInOutError", "Invalid numeric input");
  a[0]->ref->i = v;
}
void BiReadFloat(Vm& vm, Value&, Args a, int) {
  std::string w = NextWord(vm);
  long double v = 0;
  if (!w.empty() && !ParseFloat(w, v)) ThrowRun("EInOutError", "Invalid numeric input");
  a[0]->ref->e = v;
}
// A string takes the rest of the current line, leaving its end to Readln.
void BiReadStr(Vm& vm, Value&, Args a, int) {
  std::string rest;
  // At the end of the input the variable becomes the empty string.
  if (vm.EnsureInputLine()) {
    rest = vm.inLine.substr(vm.inPos);
    vm.inPos = vm.inLine.size();
  }
  AssignStr(a[0]->ref, rest);
}
// A char is the next character; the line end reads as #10 and moves to the next line.
void BiReadChar(Vm& vm, Value&, Args a, int) {
  if (!vm.EnsureInputLine()) {
    a[0]->ref->i = 26;  // Ctrl+Z: what Read gives at the end of a text file
    return;
  }
  if (vm.inPos < vm.inLine.size()) {
    a[0]->ref->i = static_cast<unsigned char>(vm.inLine[vm.inPos++]);
    return;
  }
  // At the line's end the character read is #10 and the line is dropped, so the next read starts
  // the following line.
  a[0]->ref->i = 10;
  vm.haveLine = false;
}

void BiSin(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(sinl(a[0]->e));
}
void BiCos(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(cosl(a[0]->e));
}
void BiTan(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(tanl(a[0]->e));
}
void BiArcTan(Vm&, Value& d, Args a, int) {
  // These two results are not passed through FloatFault, so a NaN argument comes back as NaN.
  d.e = atanl(a[0]->e);
}
void BiArcTan2(Vm&, Value& d, Args a, int) {
  d.e = atan2l(a[0]->e, a[1]->e);
}
void BiExp(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(expl(a[0]->e));
}
void BiLn(Vm&, Value& d, Args a, int) {
  // Checked before the call: 0 raises EZeroDivide, and a negative argument raises EInvalidOp.
  LogDomain(a[0]->e);
  d.e = logl(a[0]->e);
}
void BiSqrt(Vm&, Value& d, Args a, int) {
  Domain(a[0]->e >= 0);
  d.e = sqrtl(a[0]->e);
}
void BiAbsF(Vm&, Value& d, Args a, int) {
  d.e = fabsl(a[0]->e);
}
void BiAbsI(Vm&, Value& d, Args a, int) {
  // Negation goes through uint64_t, so the lowest Int64 stays itself instead of overflowing.
  d.i = a[0]->i < 0 ? static_cast<int64_t>(0 - static_cast<uint64_t>(a[0]->i)) : a[0]->i;
}
void BiSqr(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(a[0]->e * a[0]->e);
}
void BiSqrI(Vm&, Value& d, Args a, int) {
  // The square is taken in unsigned arithmetic, so an overflow wraps modulo 2^64 instead of
  // trapping.
  d.i = static_cast<int64_t>(static_cast<uint64_t>(a[0]->i) * static_cast<uint64_t>(a[0]->i));
}
void BiRound(Vm&, Value& d, Args a, int) {
  // nearbyintl follows the current rounding mode, by default ties to even: 2.5 gives 2 and 3.5
  // gives 4.
  d.i = ToInt64(nearbyintl(a[0]->e));
}
void BiTrunc(Vm&, Value& d, Args a, int) {
  d.i = ToInt64(truncl(a[0]->e));
}
void BiInt(Vm&, Value& d, Args a, int) {
  // Int keeps a real, truncated toward zero, and Frac keeps the sign: Frac(-1.25) is -0.25.
  d.e = truncl(a[0]->e);
}
void BiFrac(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e - truncl(a[0]->e);
}
void BiCeil(Vm&, Value& d, Args a, int) {
  d.i = ToInt64(ceill(a[0]->e));
}
void BiFloor(Vm&, Value& d, Args a, int) {
  d.i = ToInt64(floorl(a[0]->e));
}
void BiRandom(Vm& vm, Value& d, Args, int) {
  // The draw shifted right by 11 is multiplied by 2^-53; for a 64-bit draw that gives a value in
  // [0, 1).
  d.e = static_cast<long double>(vm.Rng()() >> 11) * (1.0L / 9007199254740992.0L);
}
void BiRandomInt(Vm& vm, Value& d, Args a, int) {
  int64_t n = a[0]->i;
  // Random(n) for n ≤ 0 is 0; otherwise the result lies in 0..n-1.
  d.i = n <= 0 ? 0 : static_cast<int64_t>(vm.Rng()() % static_cast<uint64_t>(n));
}
void BiRandomize(Vm& vm, Value&, Args, int) {
  vm.Rng().seed(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
}
void BiPower(Vm&, Value& d, Args a, int) {
  long double x = a[0]->e, y = a[1]->e;
  // 0 raised to a negative power is reported as a division by zero before powl runs.
  if (x == 0 && y < 0) ThrowRun("EZeroDivide", "Floating point division by zero");
  d.e = FloatFault(powl(x, y));
}
void BiIntPower(Vm&, Value& d, Args a, int) {
  long double x = a[0]->e;
  int64_t y = a[1]->i;
  if (x == 0 && y < 0) ThrowRun("EZeroDivide", "Floating point division by zero");
  d.e = FloatFault(powl(x, static_cast<long double>(y)));
}
void BiHypot(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(hypotl(a[0]->e, a[1]->e));
}
void BiLog10(Vm&, Value& d, Args a, int) {
  LogDomain(a[0]->e);
  d.e = log10l(a[0]->e);
}
void BiLog2(Vm&, Value& d, Args a, int) {
  LogDomain(a[0]->e);
  d.e = log2l(a[0]->e);
}
void BiLogN(Vm&, Value& d, Args a, int) {
  // a[0] is the base and a[1] the number; both must be positive. Base 1 has logarithm 0, so the
  // division would be by zero.
  LogDomain(a[1]->e);
  LogDomain(a[0]->e);
  if (a[0]->e == 1) ThrowRun("EZeroDivide", "Floating point division by zero");
  d.e = logl(a[1]->e) / logl(a[0]->e);
}
void BiArcSin(Vm&, Value& d, Args a, int) {
  Domain(a[0]->e >= -1 && a[0]->e <= 1);
  d.e = asinl(a[0]->e);
}
void BiArcCos(Vm&, Value& d, Args a, int) {
  Domain(a[0]->e >= -1 && a[0]->e <= 1);
  d.e = acosl(a[0]->e);
}
void BiSinh(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(sinhl(a[0]->e));
}
void BiCosh(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(coshl(a[0]->e));
}
void BiTanh(Vm&, Value& d, Args a, int) {
  d.e = tanhl(a[0]->e);
}
void BiSign(Vm&, Value& d, Args a, int) {
  d.i = a[0]->e > 0 ? 1 : a[0]->e < 0 ? -1 : 0;
}
void BiIsNan(Vm&, Value& d, Args a, int) {
  d.i = std::isnan(a[0]->e);
}
void BiIsInfinite(Vm&, Value& d, Args a, int) {
  d.i = std::isinf(a[0]->e);
}
void BiMax(Vm&, Value& d, Args a, int) {
  d.i = std::max(a[0]->i, a[1]->i);
}
void BiMin(Vm&, Value& d, Args a, int) {
  d.i = std::min(a[0]->i, a[1]->i);
}
// On a tie (0 and -0) or a NaN the second argument wins, as in Math.
void BiMaxF(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e > a[1]->e ? a[0]->e : a[1]->e;
}
void BiMinF(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e < a[1]->e ? a[0]->e : a[1]->e;
}
void BiDivMod(Vm&, Value&, Args a, int) {
  if (a[1]->i == 0) ThrowRun("EDivByZero", "Division by zero");
  if (a[1]->i == -1) {  // the lowest Int64 divided by -1 wraps, as div does
    // The quotient goes to a[2], narrowed with a[3], and the remainder to a[4], narrowed with
    // a[5].
    a[2]->ref->i = Narrow(static_cast<int64_t>(0 - static_cast<uint64_t>(a[0]->i)), a[3]->i);
    a[4]->ref->i = 0;
    return;
  }
  a[2]->ref->i = Narrow(a[0]->i / a[1]->i, a[3]->i);
  a[4]->ref->i = Narrow(a[0]->i % a[1]->i, a[5]->i);
}

void BiCopyStr(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  int64_t start = a[1]->i, count = a[2]->i;
  // A start below 1 counts as 1, and substr cuts count to what remains, so Copy('abc', 2, 10)
  // gives 'bc'. A start past the end or a count ≤ 0 leaves d unwritten.
  if (start < 1) start = 1;
  if (start > static_cast<int64_t>(s.size()) || count <= 0) return;
  SetStr(d, s.substr(start - 1, static_cast<size_t>(count)));
}
void BiPos(Vm&, Value& d, Args a, int) {
  const std::string& sub = Str(*a[0]);
  const std::string& s = Str(*a[1]);
  if (sub.empty()) {
    d.i = 0;
    return;
  }
  size_t at = s.find(sub);
  d.i = at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1;
}
void BiPosEx(Vm&, Value& d, Args a, int) {
  const std::string& sub = Str(*a[0]);
  const std::string& s = Str(*a[1]);
  int64_t from = a[2]->i;
  // A search start past the end, or below 1, gives 0 rather than an error.
  if (sub.empty() || from < 1 || from > static_cast<int64_t>(s.size())) {
    d.i = 0;
    return;
  }
  size_t at = s.find(sub, from - 1);
  d.i = at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1;
}
void BiDeleteStr(Vm&, Value&, Args a, int) {
  std::string s = Str(*a[0]->ref);
  int64_t start = a[1]->i, count = a[2]->i;
  // An out-of-range start or a count ≤ 0 leaves the string as it is; erase cuts a long count to
  // what remains.
  if (start < 1 || start > static_cast<int64_t>(s.size()) || count <= 0) return;
  s.erase(start - 1, static_cast<size_t>(count));
  AssignStr(a[0]->ref, std::move(s));
}
void BiInsertStr(Vm&, Value&, Args a, int) {
  std::string s = Str(*a[1]->ref);
  int64_t at = a[2]->i;
  // The position is clamped to 1..Length+1, so Insert never fails: 0 prepends and a large value
  // appends.
  if (at < 1) at = 1;
  if (at > static_cast<int64_t>(s.size()) + 1) at = static_cast<int64_t>(s.size()) + 1;
  s.insert(at - 1, Str(*a[0]));
  AssignStr(a[1]->ref, std::move(s));
}
void BiUpperCase(Vm&, Value& d, Args a, int) {
  std::string s = Str(*a[0]);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  SetStr(d, s);
}
void BiLowerCase(Vm&, Value& d, Args a, int) {
  std::string s = Str(*a[0]);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  SetStr(d, s);
}
void BiAnsiUpperCase(Vm&, Value& d, Args a, int) {
  SetStr(d, AnsiCase(Str(*a[0]), true));
}
void BiAnsiLowerCase(Vm&, Value& d, Args a, int) {
  SetStr(d, AnsiCase(Str(*a[0]), false));
}
void BiUpCase(Vm&, Value& d, Args a, int) {
  int64_t c = a[0]->i;
  d.i = c >= 'a' && c <= 'z' ? c - 32 : c;
}
void BiTrim(Vm&, Value& d, Args a, int) {
  SetStr(d, TrimText(Str(*a[0]), true, true));
}
void BiTrimLeft(Vm&, Value& d, Args a, int) {
  SetStr(d, TrimText(Str(*a[0]), true, false));
}
void BiTrimRight(Vm&, Value& d, Args a, int) {
  SetStr(d, TrimText(Str(*a[0]), false, true));
}
void BiIntToStr(Vm&, Value& d, Args a, int) {
  SetStr(d, std::to_string(a[0]->i));
}
void BiIntToStrW(Vm&, Value& d, Args a, int) {
  SetStr(d, std::to_string(a[0]->i));
}
void BiStrToInt(Vm&, Value& d, Args a, int) {
  int64_t v;
  // Only the 32-bit Integer range is accepted here; StrToInt64 accepts 64 bits.
  if (!ParseInt(Str(*a[0]), v))
    ThrowRun("EConvertError", "'" + Str(*a[0]) + "' is not a valid integer value");
  d.i = v;
}
void BiStrToIntDef(Vm&, Value& d, Args a, int) {
  int64_t v;
  d.i = ParseInt(Str(*a[0]), v) ? v : a[1]->i;
}
void BiFloatToStr(Vm&, Value& d, Args a, int) {
  SetStr(d, FormatGeneral(a[0]->e, 15));
}
void BiStrToFloat(Vm&, Value& d, Args a, int) {
  long double v;
  if (!ParseFloat(Str(*a[0]), v))
    ThrowRun("EConvertError", "'" + Str(*a[0]) + "' is not a valid floating point value");
  d.e = v;
}
void BiStrToFloatDef(Vm&, Value& d, Args a, int) {
  long double v;
  d.e = ParseFloat(Str(*a[0]), v) ? v : a[1]->e;
}
void BiFormat(Vm&, Value& d, Args a, int n) {
  std::vector<FormatArg> args;
  // After the format string, arguments come in pairs: a tag in a[k] and its value in a[k+1]. An
  // unpaired trailing slot is ignored. A Boolean is handed over as the string True or False, and
  // any unknown tag is passed with its integer value.
  for (int k = 1; k + 1 < n; k += 2) {
    FormatArg f;
    f.tag = static_cast<int>(a[k]->i);
    if (f.tag == kTagFloat)
      f.e = a[k + 1]->e;
    else if (f.tag == kTagInt64)
      f.i = a[k + 1]->i;
    else if (f.tag == kTagString)
      f.s = Str(*a[k + 1]);
    else if (f.tag == kTagBool) {
      f.tag = kTagString;
      f.s = a[k + 1]->i ? "True" : "False";
    } else
      f.i = a[k + 1]->i;
    args.push_back(std::move(f));
  }
  SetStr(d, FormatText(Str(*a[0]), args));
}
void BiFloatToStrF(Vm&, Value& d, Args a, int) {
  // Precision is clamped to 1..40 and digits to 0..60 before formatting.
  SetStr(d, FloatToStrF(a[0]->e, static_cast<int>(a[1]->i),
                        static_cast<int>(std::clamp<int64_t>(a[2]->i, 1, 40)),
                        static_cast<int>(std::clamp<int64_t>(a[3]->i, 0, 60))));
}
// CurrToStrF(value, format, digits): FloatToStrF with a Currency's precision.
void BiCurrToStrF(Vm&, Value& d, Args a, int) {
  SetStr(d, FloatToStrF(a[0]->e, static_cast<int>(a[1]->i), 18,
                        static_cast<int>(std::clamp<int64_t>(a[2]->i, 0, 4))));
}
void BiFloatToStrFmt(Vm&, Value& d, Args a, int) {
  SetStr(d, FormatGeneral(a[0]->e, 15));
}
void BiFormatFloat(Vm&, Value& d, Args a, int) {
  SetStr(d, FormatFloatPattern(Str(*a[0]), a[1]->e));
}
void BiIntToHex(Vm&, Value& d, Args a, int) {
  char buf[32];
  // The full 64-bit pattern is printed in upper-case hexadecimal, so -1 gives sixteen F's. It is
  // then zero-padded to a[1] digits, clamped to 0..64.
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a[0]->i));
  std::string s = buf;
  int64_t w = std::clamp<int64_t>(a[1]->i, 0, 64);
  if (static_cast<int64_t>(s.size()) < w) s.insert(0, w - s.size(), '0');
  SetStr(d, s);
}
void BiSetLengthStr(Vm&, Value&, Args a, int) {
  int64_t n = a[1]->i;
  // A negative length counts as 0, and new characters are blanks.
  if (n < 0) n = 0;
  if (static_cast<uint64_t>(n) > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  std::string s = Str(*a[0]->ref);
  s.resize(static_cast<size_t>(n), ' ');
  AssignStr(a[0]->ref, std::move(s));
}
void BiSetLengthArr(Vm&, Value&, Args a, int) {
  // a[2] carries the element layout's address, stored by the compiler as a constant.
  ResizeDynArray(a[0]->ref->a, static_cast<const Layout*>(a[2]->p), a[1]->i);
}
void BiCopyArr(Vm&, Value& d, Args a, int) {
  ArrObj* src = a[0]->a;
  if (!src) return;
  // Indices are 0-based here: start is clamped to [0, length] and count to what remains after it.
  // An empty result leaves d unwritten. ResizeDynArray initialises the slots before CopySlot
  // overwrites them.
  int64_t start = std::clamp<int64_t>(a[1]->i, 0, src->length);
  int64_t count = std::clamp<int64_t>(a[2]->i, 0, src->length - start);
  if (count == 0) return;
  ArrObj* out = nullptr;
  ResizeDynArray(out, src->layout, count);
  for (int64_t k = 0; k < count; ++k)
    CopySlot(out->data[k], src->data[start + k], src->layout->elemMode, src->layout->elemLayout);
  d.a = out;
}
void BiExcCreate(Vm& vm, Value& d, Args a, int) {
  ArrObj* e = NewObject(vm.ExceptionLayout());
  // Slot 0 shares the message handle, retained because it now has a second owner; slot 1 takes the
  // class number.
  e->data[0].s = a[0]->s;
  Retain(a[0]->h);
  e->data[1].i = a[1]->i;
  d.a = e;
}
void BiExcClassName(Vm& vm, Value& d, Args a, int) {
  // Reading the class of a nil exception is an access violation.
  if (!a[0]->a) ThrowRun("EAccessViolation", "Access violation");
  SetStr(d, vm.ClassName(a[0]->a->data[1].i));
}
void BiStringOfChar(Vm&, Value& d, Args a, int) {
  int64_t n = a[1]->i;
  // A count ≤ 0 leaves d unwritten, giving the empty string.
  if (n <= 0) return;
  if (static_cast<uint64_t>(n) > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  SetStr(d, std::string(static_cast<size_t>(n), static_cast<char>(a[0]->i)));
}
void BiChrCheck(Vm&, Value& d, Args a, int) {
  // Only the low byte is kept: Chr(321) is 'A', since 321 & 255 is 65.
  d.i = a[0]->i & 0xFF;
}
// Difference of the first differing characters, else of the lengths, as Delphi returns.
int64_t CompareBytes(const std::string& a, const std::string& b, bool ignoreCase) {
  size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    int x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (ignoreCase) {
      if (x >= 'a' && x <= 'z') x -= 32;
      if (y >= 'a' && y <= 'z') y -= 32;
    }
    // 'abc' against 'abd' gives -1. When one is a prefix of the other, the lengths decide: 'ab'
    // against 'abc' gives -1.
    if (x != y) return x - y;
  }
  return static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size());
}
void BiCompareStr(Vm&, Value& d, Args a, int) {
  d.i = CompareBytes(Str(*a[0]), Str(*a[1]), false);
}
std::string Lower(std::string s) {
  // Lower-cases through std::tolower; only StrToBool uses it.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
void BiCompareText(Vm&, Value& d, Args a, int) {
  d.i = CompareBytes(Str(*a[0]), Str(*a[1]), true);
}
void BiSameText(Vm&, Value& d, Args a, int) {
  d.i = CompareBytes(Str(*a[0]), Str(*a[1]), true) == 0;
}
void BiStrReplace(Vm&, Value& d, Args a, int) {
  SetStr(d, ReplaceText(Str(*a[0]), Str(*a[1]), Str(*a[2]), true, false));
}
void BiReplaceText(Vm&, Value& d, Args a, int) {
  SetStr(d, ReplaceText(Str(*a[0]), Str(*a[1]), Str(*a[2]), true, true));
}
// StringReplace(s, old, new, flags): the flags are a set of (rfReplaceAll, rfIgnoreCase).
void BiStringReplace(Vm&, Value& d, Args a, int) {
  // Bit 0 of the set's first word is rfReplaceAll and bit 1 rfIgnoreCase; a nil set means neither.
  int64_t flags = a[3]->a ? a[3]->a->data[0].i : 0;
  SetStr(d, ReplaceText(Str(*a[0]), Str(*a[1]), Str(*a[2]), flags & 1, flags & 2));
}
void BiStrToInt64(Vm&, Value& d, Args a, int) {
  int64_t v;
  if (!ParseInt(Str(*a[0]), v, 64))
    ThrowRun("EConvertError", "'" + Str(*a[0]) + "' is not a valid integer value");
  d.i = v;
}
void BiStrToInt64Def(Vm&, Value& d, Args a, int) {
  int64_t v;
  d.i = ParseInt(Str(*a[0]), v, 64) ? v : a[1]->i;
}
// LeftStr, RightStr and MidStr take what there is; a count below 1 gives ''.
void BiLeftStr(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  // A count above the length takes the whole string.
  if (a[1]->i > 0)
    SetStr(d, s.substr(0, static_cast<size_t>(std::min<int64_t>(a[1]->i, s.size()))));
}
void BiRightStr(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  // A negative count gives a negative n and leaves d unwritten.
  int64_t n = std::min<int64_t>(a[1]->i, s.size());
  if (n > 0) SetStr(d, s.substr(s.size() - static_cast<size_t>(n)));
}
void BiDupeString(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  int64_t n = a[1]->i;
  if (n <= 0 || s.empty()) return;
  // The bound is checked by division, so n times the length cannot overflow.
  if (static_cast<uint64_t>(n) > kMaxStringLength / s.size())
    ThrowRun("EOutOfMemory", kStringTooLong);
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int64_t k = 0; k < n; ++k) out += s;
  SetStr(d, out);
}
void BiStartsStr(Vm&, Value& d, Args a, int) {
  const std::string &sub = Str(*a[0]), &s = Str(*a[1]);
  // An empty prefix or suffix always matches.
  d.i = sub.size() <= s.size() && s.compare(0, sub.size(), sub) == 0;
}
void BiEndsStr(Vm&, Value& d, Args a, int) {
  const std::string &sub = Str(*a[0]), &s = Str(*a[1]);
  d.i = sub.size() <= s.size() && s.compare(s.size() - sub.size(), sub.size(), sub) == 0;
}
void BiStartsText(Vm&, Value& d, Args a, int) {
  const std::string &sub = Str(*a[0]), &s = Str(*a[1]);
  d.i = sub.size() <= s.size() && CompareBytes(s.substr(0, sub.size()), sub, true) == 0;
}
void BiEndsText(Vm&, Value& d, Args a, int) {
  const std::string &sub = Str(*a[0]), &s = Str(*a[1]);
  d.i = sub.size() <= s.size() && CompareBytes(s.substr(s.size() - sub.size()), sub, true) == 0;
}
// ContainsStr(text, sub), unlike Pos, takes the text first.
void BiContainsStr(Vm&, Value& d, Args a, int) {
  d.i = Str(*a[0]).find(Str(*a[1])) != std::string::npos;
}
void BiContainsText(Vm&, Value& d, Args a, int) {
  // Case is folded only for ASCII letters, as in UpperAscii.
  d.i = UpperAscii(Str(*a[0])).find(UpperAscii(Str(*a[1]))) != std::string::npos;
}
void BiSameStr(Vm&, Value& d, Args a, int) {
  d.i = Str(*a[0]) == Str(*a[1]);
}
void BiInRange(Vm&, Value& d, Args a, int) {
  // Both bounds are inclusive, compared as reals.
  d.i = a[0]->e >= a[1]->e && a[0]->e <= a[2]->e;
}
void BiEnsureRange(Vm&, Value& d, Args a, int) {
  int64_t v = a[0]->i, lo = a[1]->i, hi = a[2]->i;
  d.i = v < lo ? lo : v > hi ? hi : v;
}
void BiEnsureRangeF(Vm&, Value& d, Args a, int) {
  long double v = a[0]->e, lo = a[1]->e, hi = a[2]->e;
  d.e = v < lo ? lo : v > hi ? hi : v;
}
void BiCompareValue(Vm&, Value& d, Args a, int) {
  d.i = a[0]->e < a[1]->e ? -1 : a[0]->e > a[1]->e ? 1 : 0;
}
void BiSameValue(Vm&, Value& d, Args a, int) {
  d.i = SameValue(a[0]->e, a[1]->e, a[2]->e, a[3]->e);
}
void BiIsZero(Vm&, Value& d, Args a, int) {
  // A zero epsilon is replaced by the default in a[2].
  long double eps = a[1]->e == 0 ? a[2]->e : a[1]->e;
  d.i = fabsl(a[0]->e) <= eps;
}
void BiRoundTo(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(RoundTo(a[0]->e, a[1]->i, false));
}
void BiSimpleRoundTo(Vm&, Value& d, Args a, int) {
  d.e = FloatFault(RoundTo(a[0]->e, a[1]->i, true));
}
void BiDegToRad(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e * (3.14159265358979323846264338327950288L / 180);
}
void BiRadToDeg(Vm&, Value& d, Args a, int) {
  d.e = a[0]->e * (180 / 3.14159265358979323846264338327950288L);
}
void BiCot(Vm&, Value& d, Args a, int) {
  long double t = tanl(a[0]->e);
  if (t == 0) ThrowRun("EZeroDivide", "Floating point division by zero");
  d.e = FloatFault(1 / t);
}
void BiBoolToStr(Vm&, Value& d, Args a, int) {
  // a[1] chooses words; otherwise true is "-1" and false "0".
  SetStr(d, a[0]->i ? (a[1]->i ? "True" : "-1") : (a[1]->i ? "False" : "0"));
}
void BiQuotedStr(Vm&, Value& d, Args a, int) {
  // Each quote is doubled inside the new quotes: it's becomes 'it''s'.
  std::string out = "'";
  for (char c : Str(*a[0])) {
    out += c;
    if (c == '\'') out += c;
  }
  SetStr(d, out + "'");
}
void BiStrToBool(Vm&, Value& d, Args a, int) {
  // A number is true unless it is 0; otherwise the text is True or False in any case.
  long double v;
  std::string s = Lower(Str(*a[0]));
  // A number is tried first, so '1e0' is true and '0.0' false. ParseFloat trims blanks, but the
  // word comparisons below do not.
  if (ParseFloat(s, v))
    d.i = v != 0;
  else if (s == "true")
    d.i = 1;
  else if (s == "false")
    d.i = 0;
  else
    ThrowRun("EConvertError", "'" + Str(*a[0]) + "' is not a valid boolean value");
}
// Val(s, v, code): code is 0 on success, else the 1-based position of the first bad
// character (Length + 1 for an empty or incomplete text); v is 0 then.
void BiValInt(Vm&, Value&, Args a, int) {
  int64_t v = 0;
  // a[3] gives the bit size checked against; a[1] receives the value, or 0 on failure, and a[2]
  // the code.
  int64_t code = ScanInteger(Str(*a[0]), static_cast<int>(a[3]->i), v);
  a[1]->ref->i = code == 0 ? v : 0;
  a[2]->ref->i = code;
}
void BiValFloat(Vm&, Value&, Args a, int) {
  long double v = 0;
  int64_t code = ScanReal(Str(*a[0]), v);
  a[1]->ref->e = code == 0 ? v : 0;
  a[2]->ref->i = code;
}
// Sets are objects of four 64-bit words: bit k of the map is element k.
bool SetRange(int64_t& lo, int64_t& hi) {
  // The range is clamped to the set's 0..255, and an empty range reports false.
  if (lo < 0) lo = 0;
  if (hi > 255) hi = 255;
  return lo <= hi;
}
void BiSetAdd(Vm&, Value&, Args a, int) {
  int64_t lo = a[1]->i, hi = a[2]->i;
  if (!SetRange(lo, hi)) return;
  // k >> 6 picks the word and k & 63 the bit: element 70 is bit 6 of word 1.
  for (int64_t k = lo; k <= hi; ++k) a[0]->a->data[k >> 6].i |= int64_t{1} << (k & 63);
}
void BiSetRemove(Vm&, Value&, Args a, int) {
  int64_t k = a[1]->i;
  // An element outside 0..255 is ignored.
  if (k >= 0 && k <= 255) a[0]->a->data[k >> 6].i &= ~(int64_t{1} << (k & 63));
}
template <typename F>
void SetCombine(Value& d, Args a, F f) {
  // The result is a new object with the first operand's layout. Both operands must be non-nil set
  // objects of four words.
  ArrObj* out = NewObject(a[0]->a->layout);
  for (int w = 0; w < 4; ++w) out->data[w].i = f(a[0]->a->data[w].i, a[1]->a->data[w].i);
  d.a = out;
}
void BiSetUnion(Vm&, Value& d, Args a, int) {
  SetCombine(d, a, [](int64_t x, int64_t y) { return x | y; });
}
void BiSetDiff(Vm&, Value& d, Args a, int) {
  SetCombine(d, a, [](int64_t x, int64_t y) { return x & ~y; });
}
void BiSetInter(Vm&, Value& d, Args a, int) {
  SetCombine(d, a, [](int64_t x, int64_t y) { return x & y; });
}
void BiSetIn(Vm&, Value& d, Args a, int) {
  int64_t k = a[1]->i;
  d.i = k >= 0 && k <= 255 && ((a[0]->a->data[k >> 6].i >> (k & 63)) & 1);
}
void BiSetEq(Vm&, Value& d, Args a, int) {
  d.i = 1;
  // Equal only when all four words match.
  for (int w = 0; w < 4; ++w) d.i &= a[0]->a->data[w].i == a[1]->a->data[w].i;
}
void BiSetLe(Vm&, Value& d, Args a, int) {
  d.i = 1;
  // Subset test: no bit of the first set may lie outside the second.
  for (int w = 0; w < 4; ++w) d.i &= (a[0]->a->data[w].i & ~a[1]->a->data[w].i) == 0;
}
void BiHalt(Vm& vm, Value&, Args a, int) {
  vm.exitCode = static_cast<int>(a[0]->i);
  // Halt records the exit code and then unwinds as a run-time error of the reserved class #halt
  // with no message.
  ThrowRun("#halt", "");
}
void BiLastDelimiter(Vm&, Value& d, Args a, int) {
  // Gives the 1-based position of the last character of the text that is any of the delimiters, or
  // 0 when there is none.
  size_t at = Str(*a[1]).find_last_of(Str(*a[0]));
  d.i = at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1;
}
// TryStrToInt(s, var v), TryStrToFloat(s, var v): on failure the variable is 0. A float
// variable's size in bytes follows it, so a Double receives a Double's value.
void BiTryStrToInt(Vm&, Value& d, Args a, int) {
  int64_t v;
  d.i = ParseInt(Str(*a[0]), v, 32);
  // On success the value is narrowed with a[2] before it is stored.
  a[1]->ref->i = d.i ? Narrow(v, a[2]->i) : 0;
}
void BiTryStrToInt64(Vm&, Value& d, Args a, int) {
  int64_t v;
  d.i = ParseInt(Str(*a[0]), v, 64);
  a[1]->ref->i = d.i ? Narrow(v, a[2]->i) : 0;
}
void BiTryStrToFloat(Vm&, Value& d, Args a, int) {
  long double v = 0;
  d.i = ParseFloat(Str(*a[0]), v);
  // The value is rounded to the variable's size: 8 for Double, 4 for Single, and 16 for Currency,
  // which must also convert.
  if (a[2]->i == 8) v = static_cast<double>(v);
  if (a[2]->i == 4) v = static_cast<float>(v);
  if (a[2]->i == 16 && !ToCurrency(v)) d.i = 0;
  d.i = d.i && std::isfinite(v);  // false beyond the variable's range
  a[1]->ref->e = d.i ? v : 0;
}
// CurrToStr: every one of a Currency's four decimals that is not a trailing zero, exactly.
void BiCurrToStr(Vm&, Value& d, Args a, int) {
  int64_t units;
  // CurrencyUnits gives the value in ten-thousandths. 12.5 gives 125000, printed as "12" with
  // fraction "5000" trimmed to "5", so the text is "12.5".
  if (!CurrencyUnits(a[0]->e, units)) ThrowRun("EOverflow", "Floating point overflow");
  uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : units;
  std::string text = (units < 0 ? "-" : "") + std::to_string(magnitude / 10000);
  // Adding 10000 and dropping the leading 1 yields exactly four digits with leading zeros: 3
  // becomes "0003".
  std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  SetStr(d, text);
}
// Hi and Lo: the high and low byte of the low 16 bits.
void BiHi(Vm&, Value& d, Args a, int) {
  // Hi($1234) is $12 and Lo($1234) is $34; bits above 16 are ignored.
  d.i = (a[0]->i >> 8) & 0xFF;
}
void BiLo(Vm&, Value& d, Args a, int) {
  d.i = a[0]->i & 0xFF;
}
void BiReverseString(Vm&, Value& d, Args a, int) {
  std::string s = Str(*a[0]);
  std::reverse(s.begin(), s.end());
  SetStr(d, s);
}

}  // namespace

BuiltinFn BuiltinFunction(Bi id) {
  static const BuiltinFn table[] = {
#define ORVANE_BI_PTR(name) &Bi##name,
      ORVANE_SCRIPT_BUILTINS(ORVANE_BI_PTR)
#undef ORVANE_BI_PTR
  };
  // The id's numeric value indexes the table, whose entries follow the order of the
  // ORVANE_SCRIPT_BUILTINS list.
  return table[static_cast<int>(id)];
}

}  // namespace orvane::script
