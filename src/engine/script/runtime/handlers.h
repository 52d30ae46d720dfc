#pragma once
// Inside the runtime: the handler of every row of the library's table (runtime/library.h),
// each receiving the addresses of its argument registers, and the helpers the handlers of
// more than one file share.
#include <cstdint>
#include <string>

#include "engine/script/runtime/library.h"
#include "engine/script/value.h"

namespace orvane::script {

using Args = Value* const*;

#define ORVANE_LIBRARY_HANDLER(id, handler, params, result) \
  void Bi##handler(Vm& vm, Value& dst, Args a, int n);
ORVANE_SCRIPT_LIBRARY(ORVANE_LIBRARY_HANDLER)
#undef ORVANE_LIBRARY_HANDLER

// A string result.
inline void SetStr(Value& dst, std::string s) {
  dst.s = NewString(std::move(s));
}

// Replaces the string a `var` argument points at.
inline void AssignStr(Value* slot, std::string s) {
  StrObj* fresh = NewString(std::move(s));
  Release(slot->h);
  slot->s = fresh;
}

// The text without the control characters and blanks at its start, its end or both.
std::string TrimText(const std::string& s, bool left, bool right);

// A number text as StrToInt (blanks before it allowed) and StrToFloat (blanks around it)
// take it, and Read too.
bool ParseInt(const std::string& text, int64_t& out, int bits = 32);
bool ParseFloat(const std::string& text, long double& out);

}  // namespace orvane::script
