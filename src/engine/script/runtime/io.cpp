// The program's standard input and output (Write, Read and their relatives), Str and Val,
// and Halt.
#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/script/errors.h"
#include "engine/script/runtime/builtins.h"
#include "engine/script/runtime/format.h"
#include "engine/script/runtime/handlers.h"
#include "engine/script/vm/vm.h"

namespace orvane::script {

namespace {

std::string Pad(std::string s, int64_t width) {
  if (width > 0 && static_cast<int64_t>(s.size()) < width) {
    if (width > 1000000) ThrowRun("ERangeError", "Range check error");
    s.insert(0, width - s.size(), ' ');
  }
  return s;
}
// The next number's text: white space and line ends before it are skipped, as Read does
// for numbers; empty at the end of the input.
std::string NextWord(Vm& vm) {
  for (;;) {
    if (!vm.EnsureInputLine()) return "";
    size_t& p = vm.inPos;
    const std::string& s = vm.inLine;
    while (p < s.size() && std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    if (p == s.size()) {
      vm.haveLine = false;
      continue;
    }
    size_t b = p;
    while (p < s.size() && !std::isspace(static_cast<unsigned char>(s[p]))) ++p;
    return s.substr(b, p - b);
  }
}

}  // namespace

void BiWriteInt(Vm& vm, Value&, Args a, int) {
  vm.Write(Pad(std::to_string(a[0]->i), a[1]->i));
}
void BiWriteFloat(Vm& vm, Value&, Args a, int) {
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
  int64_t k = a[0]->i;
  std::string name =
      k >= 0 && k < static_cast<int64_t>(names->size()) ? (*names)[k] : std::string();
  if (name.empty()) name = std::to_string(k);
  // Free Pascal pads a name on the right.
  int64_t width = std::min<int64_t>(a[1]->i, 1000000);
  if (width > static_cast<int64_t>(name.size())) name.append(width - name.size(), ' ');
  vm.Write(name);
}
void BiWriteLn(Vm& vm, Value&, Args, int) {
  vm.Write("\n");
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
  d.i = vm.haveLine ? 0 : vm.AtEndOfInput();
}
void BiSeekEof(Vm& vm, Value& d, Args, int) {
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
  d.i = !vm.EnsureInputLine() || vm.inPos >= vm.inLine.size();
}
// The end of a Readln: the rest of the current line is skipped (a whole line when none
// has been started).
void BiReadLn(Vm& vm, Value&, Args, int) {
  if (!vm.haveLine) vm.ReadLine();
  vm.haveLine = false;
  vm.inLine.clear();
  vm.inPos = 0;
}
void BiReadInt(Vm& vm, Value&, Args a, int) {
  std::string w = NextWord(vm);
  int64_t v = 0;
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
  a[0]->ref->i = 10;
  vm.haveLine = false;
}
// Val(s, v, code): code is 0 on success, else the 1-based position of the first bad
// character (Length + 1 for an empty or incomplete text); v is 0 then.
void BiValInt(Vm&, Value&, Args a, int) {
  int64_t v = 0;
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
void BiHalt(Vm& vm, Value&, Args a, int) {
  vm.exitCode = static_cast<int>(a[0]->i);
  ThrowRun("#halt", "");
}

}  // namespace orvane::script
