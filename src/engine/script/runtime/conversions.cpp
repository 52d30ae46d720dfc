// Numbers and booleans to text and back: IntToStr, StrToInt, FloatToStr, Format and
// their relatives, and the scanning of number texts they share with Read and Val.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/script/ascii.h"
#include "engine/script/errors.h"
#include "engine/script/runtime/builtins.h"
#include "engine/script/runtime/format.h"
#include "engine/script/runtime/handlers.h"
#include "engine/texts/fault_texts.h"

namespace orvane::script {

// Leading blanks, a sign, then decimal digits or hexadecimal ones after '$', '0x' or 'x'.
// Hexadecimal digits fill the type's bits (so $FFFFFFFF is -1 as an Integer); a decimal
// value must fit the type.
int64_t ScanInteger(const std::string& s, int bits, int64_t& out) {
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
  bool neg = false;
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
  if (k >= s.size()) return static_cast<int64_t>(s.size()) + 1;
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
    if (v > (limit - d) / base) return static_cast<int64_t>(k) + 1;
    v = v * base + d;
  }
  if (base == 16 && bits == 32)
    v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v)));
  out = static_cast<int64_t>(neg ? 0 - v : v);
  return 0;
}
// [blanks][sign]digits[.digits][(e|E)[sign]digits], at least one digit before the exponent.
int64_t ScanReal(const std::string& s, long double& out) {
  size_t k = 0;
  while (k < s.size() && s[k] == ' ') ++k;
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
  if (count == 0) return static_cast<int64_t>(k) + 1;
  if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
    ++k;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    if (digits() == 0) return static_cast<int64_t>(k) + 1;
  }
  if (k < s.size()) return static_cast<int64_t>(k) + 1;
  out = std::strtold(s.c_str() + start, nullptr);
  // Too large for Extended: the text has no value.
  if (!std::isfinite(out)) return static_cast<int64_t>(s.size()) + 1;
  return 0;
}
bool ParseInt(const std::string& text, int64_t& out, int bits) {
  return ScanInteger(TrimText(text, true, false), bits, out) == 0;
}
bool ParseFloat(const std::string& text, long double& out) {
  return ScanReal(TrimText(text, true, true), out) == 0;
}
void BiIntToStr(Vm&, Value& d, Args a, int) {
  SetStr(d, std::to_string(a[0]->i));
}
void BiStrToInt(Vm&, Value& d, Args a, int) {
  int64_t v;
  if (!ParseInt(Str(*a[0]), v))
    ThrowRun("EConvertError", "'" + Str(*a[0]) + "' is not a valid integer value");
  d.i = v;
}
void BiStrToIntDef(Vm&, Value& d, Args a, int) {
  int64_t v;
  d.i = ParseInt(Str(*a[0]), v) ? v : a[1]->i;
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
// TryStrToInt(s, var v), TryStrToFloat(s, var v): on failure the variable is 0. A float
// variable's size in bytes follows it, so a Double receives a Double's value.
void BiTryStrToInt(Vm&, Value& d, Args a, int) {
  int64_t v;
  d.i = ParseInt(Str(*a[0]), v, 32);
  a[1]->ref->i = d.i ? Narrow(v, a[2]->i) : 0;
}
void BiTryStrToInt64(Vm&, Value& d, Args a, int) {
  int64_t v;
  d.i = ParseInt(Str(*a[0]), v, 64);
  a[1]->ref->i = d.i ? Narrow(v, a[2]->i) : 0;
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
void BiTryStrToFloat(Vm&, Value& d, Args a, int) {
  long double v = 0;
  d.i = ParseFloat(Str(*a[0]), v);
  if (a[2]->i == 8) v = static_cast<double>(v);
  if (a[2]->i == 4) v = static_cast<float>(v);
  if (a[2]->i == 16 && !ToCurrency(v)) d.i = 0;
  d.i = d.i && std::isfinite(v);  // false beyond the variable's range
  a[1]->ref->e = d.i ? v : 0;
}
void BiFloatToStrF(Vm&, Value& d, Args a, int) {
  SetStr(d, FloatToStrF(a[0]->e, static_cast<int>(a[1]->i),
                        static_cast<int>(std::clamp<int64_t>(a[2]->i, 1, 40)),
                        static_cast<int>(std::clamp<int64_t>(a[3]->i, 0, 60))));
}
void BiFormatFloat(Vm&, Value& d, Args a, int) {
  SetStr(d, FormatFloatPattern(Str(*a[0]), a[1]->e));
}
// CurrToStr: every one of a Currency's four decimals that is not a trailing zero, exactly.
void BiCurrToStr(Vm&, Value& d, Args a, int) {
  int64_t units;
  if (!CurrencyUnits(a[0]->e, units)) ThrowRun("EOverflow", texts::kFloatingOverflow);
  uint64_t magnitude = units < 0 ? 0 - static_cast<uint64_t>(units) : units;
  std::string text = (units < 0 ? "-" : "") + std::to_string(magnitude / 10000);
  std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text += "." + fraction;
  SetStr(d, text);
}
// CurrToStrF(value, format, digits): FloatToStrF with a Currency's precision.
void BiCurrToStrF(Vm&, Value& d, Args a, int) {
  SetStr(d, FloatToStrF(a[0]->e, static_cast<int>(a[1]->i), 18,
                        static_cast<int>(std::clamp<int64_t>(a[2]->i, 0, 4))));
}
void BiIntToHex(Vm&, Value& d, Args a, int) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(a[0]->i));
  std::string s = buf;
  int64_t w = std::clamp<int64_t>(a[1]->i, 0, 64);
  if (static_cast<int64_t>(s.size()) < w) s.insert(0, w - s.size(), '0');
  SetStr(d, s);
}
void BiBoolToStr(Vm&, Value& d, Args a, int) {
  SetStr(d, a[0]->i ? (a[1]->i ? "True" : "-1") : (a[1]->i ? "False" : "0"));
}
void BiStrToBool(Vm&, Value& d, Args a, int) {
  // A number is true unless it is 0; otherwise the text is True or False in any case.
  long double v;
  std::string s = LowerAscii(Str(*a[0]));
  if (ParseFloat(s, v))
    d.i = v != 0;
  else if (s == "true")
    d.i = 1;
  else if (s == "false")
    d.i = 0;
  else
    ThrowRun("EConvertError", "'" + Str(*a[0]) + "' is not a valid boolean value");
}
void BiFormat(Vm&, Value& d, Args a, int n) {
  std::vector<FormatArg> args;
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

}  // namespace orvane::script
