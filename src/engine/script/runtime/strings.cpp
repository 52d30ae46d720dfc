// The string routines of System, SysUtils and StrUtils.
#include <algorithm>

#include "engine/script/ascii.h"
#include "engine/script/errors.h"
#include "engine/script/runtime/builtins.h"
#include "engine/script/runtime/handlers.h"

namespace orvane::script {

namespace {

// Difference of the first differing characters, else of the lengths, as Delphi returns.
int64_t CompareBytes(const std::string& a, const std::string& b, bool ignoreCase) {
  size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) {
    int x = static_cast<unsigned char>(a[k]), y = static_cast<unsigned char>(b[k]);
    if (ignoreCase) {
      // Bytes are compared unsigned and only ASCII letters are folded, to upper case, so '_'
      // (0x5F) sorts below 'a' when ignoring case, 'A' minus '_' being -30, but above it
      // otherwise, 'a' minus '_' being 2.
      if (x >= 'a' && x <= 'z') x -= 32;
      if (y >= 'a' && y <= 'z') y -= 32;
    }
    if (x != y) return x - y;
  }
  // With a common prefix the shorter string is less: 'ab' against 'abc' gives -1.
  return static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size());
}

}  // namespace

std::string TrimText(const std::string& s, bool left, bool right) {
  size_t b = 0, e = s.size();
  // Every byte up to space counts as blank, including tab, line breaks and NUL.
  if (left)
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  // The right scan stops at b, so an all-blank string leaves b and e together and gives ''.
  if (right)
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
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
      // The second byte is skipped whether or not it changed, so it is never tested as a byte of
      // its own.
      ++k;
    }
  }
  return s;
}
std::string ReplaceText(const std::string& s, const std::string& from, const std::string& to,
                        bool all, bool ignoreCase) {
  // An empty pattern returns the text as it is; find would match it at every position and the loop
  // would never advance.
  if (from.empty()) return s;
  // Matches are found in the upper-cased copy but text is copied from s, which needs hay and s to
  // have the same length.
  const std::string hay = ignoreCase ? UpperAscii(s) : s;
  const std::string needle = ignoreCase ? UpperAscii(from) : from;
  std::string out;
  size_t k = 0;
  for (;;) {
    size_t at = hay.find(needle, k);
    if (at == std::string::npos) break;
    out.append(s, k, at - k);
    out += to;
    // Checked after each replacement, so a runaway result stops early rather than after the whole
    // scan.
    if (out.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
    // Scanning resumes after the match, so replaced text is never rescanned: 'a' to 'aa' in 'aaa'
    // gives 'aaaaaa'.
    k = at + from.size();
    if (!all) break;
  }
  out.append(s, k, std::string::npos);
  if (out.size() > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  return out;
}
void BiCopyStr(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  int64_t start = a[1]->i, count = a[2]->i;
  // Start is raised to 1 without shortening count: Copy('abcdef', -2, 3) gives 'abc'. A start past
  // the end or a count below 1 leaves d unset; substr trims count to what remains.
  if (start < 1) start = 1;
  if (start > static_cast<int64_t>(s.size()) || count <= 0) return;
  SetStr(d, s.substr(start - 1, static_cast<size_t>(count)));
}
void BiPos(Vm&, Value& d, Args a, int) {
  const std::string& sub = Str(*a[0]);
  const std::string& s = Str(*a[1]);
  // An empty substring counts as not found, 0; found positions are 1-based.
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
  // An offset outside 1 to the length, or an empty substring, gives 0 without searching.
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
  // An out-of-range start or non-positive count leaves the variable unchanged; erase trims count,
  // so 'hello' at 2 for 9 becomes 'h'.
  if (start < 1 || start > static_cast<int64_t>(s.size()) || count <= 0) return;
  s.erase(start - 1, static_cast<size_t>(count));
  AssignStr(a[0]->ref, std::move(s));
}
void BiInsertStr(Vm&, Value&, Args a, int) {
  std::string s = Str(*a[1]->ref);
  int64_t at = a[2]->i;
  // The position is clamped into 1 to length plus one, so 0 prepends and any value past the end
  // appends.
  if (at < 1) at = 1;
  if (at > static_cast<int64_t>(s.size()) + 1) at = static_cast<int64_t>(s.size()) + 1;
  s.insert(at - 1, Str(*a[0]));
  AssignStr(a[1]->ref, std::move(s));
}
void BiSetLengthStr(Vm&, Value&, Args a, int) {
  int64_t n = a[1]->i;
  if (n < 0) n = 0;
  // The limit is checked before any allocation; growing pads with spaces, shrinking cuts the tail.
  if (static_cast<uint64_t>(n) > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  std::string s = Str(*a[0]->ref);
  s.resize(static_cast<size_t>(n), ' ');
  AssignStr(a[0]->ref, std::move(s));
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
void BiStringOfChar(Vm&, Value& d, Args a, int) {
  int64_t n = a[1]->i;
  if (n <= 0) return;
  if (static_cast<uint64_t>(n) > kMaxStringLength) ThrowRun("EOutOfMemory", kStringTooLong);
  SetStr(d, std::string(static_cast<size_t>(n), static_cast<char>(a[0]->i)));
}
void BiDupeString(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  int64_t n = a[1]->i;
  if (n <= 0 || s.empty()) return;
  // Dividing the limit by the length, rather than multiplying n by it, keeps the test itself from
  // overflowing: with a 3-byte string, n passes only up to a third of kMaxStringLength.
  if (static_cast<uint64_t>(n) > kMaxStringLength / s.size())
    ThrowRun("EOutOfMemory", kStringTooLong);
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int64_t k = 0; k < n; ++k) out += s;
  SetStr(d, out);
}
void BiCompareStr(Vm&, Value& d, Args a, int) {
  d.i = CompareBytes(Str(*a[0]), Str(*a[1]), false);
}
void BiCompareText(Vm&, Value& d, Args a, int) {
  d.i = CompareBytes(Str(*a[0]), Str(*a[1]), true);
}
void BiSameText(Vm&, Value& d, Args a, int) {
  d.i = CompareBytes(Str(*a[0]), Str(*a[1]), true) == 0;
}
void BiSameStr(Vm&, Value& d, Args a, int) {
  d.i = Str(*a[0]) == Str(*a[1]);
}
void BiReplaceStr(Vm&, Value& d, Args a, int) {
  SetStr(d, ReplaceText(Str(*a[0]), Str(*a[1]), Str(*a[2]), true, false));
}
void BiReplaceText(Vm&, Value& d, Args a, int) {
  SetStr(d, ReplaceText(Str(*a[0]), Str(*a[1]), Str(*a[2]), true, true));
}
// StringReplace(s, old, new, flags): the flags are a set of (rfReplaceAll, rfIgnoreCase).
void BiStringReplace(Vm&, Value& d, Args a, int) {
  // The set arrives as an array whose first element holds its bits, 1 for rfReplaceAll and 2 for
  // rfIgnoreCase; no array means the empty set, and flags 3 replaces every match ignoring case.
  int64_t flags = a[3]->a ? a[3]->a->data[0].i : 0;
  SetStr(d, ReplaceText(Str(*a[0]), Str(*a[1]), Str(*a[2]), flags & 1, flags & 2));
}
// LeftStr, RightStr and MidStr take what there is; a count below 1 gives ''.
void BiLeftStr(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  if (a[1]->i > 0)
    SetStr(d, s.substr(0, static_cast<size_t>(std::min<int64_t>(a[1]->i, s.size()))));
}
void BiRightStr(Vm&, Value& d, Args a, int) {
  const std::string& s = Str(*a[0]);
  // A negative count survives min and is then discarded by the test: RightStr('hello', 3) gives
  // 'llo'.
  int64_t n = std::min<int64_t>(a[1]->i, s.size());
  if (n > 0) SetStr(d, s.substr(s.size() - static_cast<size_t>(n)));
}
void BiStartsStr(Vm&, Value& d, Args a, int) {
  const std::string &sub = Str(*a[0]), &s = Str(*a[1]);
  // The size test makes a longer sub false; an empty sub always matches.
  d.i = sub.size() <= s.size() && s.compare(0, sub.size(), sub) == 0;
}
void BiEndsStr(Vm&, Value& d, Args a, int) {
  const std::string &sub = Str(*a[0]), &s = Str(*a[1]);
  // The size test also keeps s.size() - sub.size() from wrapping below zero.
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
  // An empty sub is found at 0, so this gives true where Pos gives 0.
  d.i = Str(*a[0]).find(Str(*a[1])) != std::string::npos;
}
void BiContainsText(Vm&, Value& d, Args a, int) {
  d.i = UpperAscii(Str(*a[0])).find(UpperAscii(Str(*a[1]))) != std::string::npos;
}
void BiQuotedStr(Vm&, Value& d, Args a, int) {
  std::string out = "'";
  for (char c : Str(*a[0])) {
    out += c;
    // Each single quote is doubled: it's becomes 'it''s'.
    if (c == '\'') out += c;
  }
  SetStr(d, out + "'");
}
void BiLastDelimiter(Vm&, Value& d, Args a, int) {
  // Any byte of the first argument counts as a delimiter; the last one found in the second gives a
  // 1-based position, 0 when none.
  size_t at = Str(*a[1]).find_last_of(Str(*a[0]));
  d.i = at == std::string::npos ? 0 : static_cast<int64_t>(at) + 1;
}
void BiReverseString(Vm&, Value& d, Args a, int) {
  std::string s = Str(*a[0]);
  std::reverse(s.begin(), s.end());
  SetStr(d, s);
}

}  // namespace orvane::script
