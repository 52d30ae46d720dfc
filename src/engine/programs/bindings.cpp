// What a user program sees of the calculator: the displays, the stack cells X..T, the
// registers, and the routines it calls by name, each under the declaration text programs
// have always been compiled against.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/calculator.h"
#include "engine/programs/program_math.h"
#include "engine/programs/programs.h"

namespace orvane {

namespace {

using script::HostCall;

// MainDisplay and SecDisplay are both registered with the calculator as their object, so every
// TEdit, TStrings and TListBox method or property gets the calculator back from Self through this
// cast.
Calculator& CalcOf(HostCall& h) { return *static_cast<Calculator*>(h.Self()); }

// Characters, not bytes: a program's texts are UTF-8.
size_t CharacterCount(const std::string& s) {
  // Counts each byte that is not a UTF-8 continuation byte (10xxxxxx), so "aé" is three bytes but
  // two characters.
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The byte offset of character `index` (0-based), or the size.
size_t ByteOffset(const std::string& s, size_t index) {
  // Counts lead bytes only, so for "aéb" index 2 gives byte 3; an index at or past the character
  // count gives the size, which makes the end of the text a valid offset.
  size_t seen = 0;
  for (size_t k = 0; k < s.size(); ++k) {
    if ((static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) continue;
    if (seen++ == index) return k;
  }
  return s.size();
}

// Out-of-range arguments are clamped rather than refused: for "abc", start 5 becomes 3 and gives
// "", start -1 becomes 0, and a count past the end is cut to what remains.
std::string Characters(const std::string& s, int64_t start, int64_t count) {
  const auto total = static_cast<int64_t>(CharacterCount(s));
  start = std::clamp<int64_t>(start, 0, total);
  count = std::clamp<int64_t>(count, 0, total - start);
  const size_t from = ByteOffset(s, static_cast<size_t>(start));
  const size_t to = ByteOffset(s, static_cast<size_t>(start + count));
  return s.substr(from, to - from);
}

// The function is looked up once, when the routine is registered, and captured; each call passes
// the first real argument through CheckedCall.
script::HostFunction Unary(const char* name) {
  RealFunction f = ProgramRealFunction(name);
  return [f](HostCall& h) { h.ReturnReal(CheckedCall(f, h.Real(0))); };
}

// Index i of the tape's lines, 0 = the oldest; `end` allows one past the last (Insert).
void CheckTapeIndex(const Calculator& c, int64_t i, bool end = false) {
  // With three lines, 0..2 are valid, and Insert may also use 3; any other index throws
  // out_of_range with the index in its message.
  if (i < 0 || i >= c.GetTape().Count() + (end ? 1 : 0))
    throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
}

// Tape lines are numbered from 1 while the vector is 0-based; the extra reserved slot leaves room
// for the line Insert adds.
std::vector<std::string> TapeLines(const Calculator& c) {
  const Tape& tape = c.GetTape();
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(tape.Count()) + 1);
  for (int n = 1; n <= tape.Count(); ++n) lines.push_back(tape.Line(n));
  return lines;
}

// Delete, Insert, Clear and writing a line act on the stored lines themselves, as Add does.
void AddTapeEditing(script::HostClass& strings) {
  // Each edit copies every line, changes the copy and hands the whole list back through
  // SetTapeLinesFromProgram.
  strings.methods.push_back({"procedure Delete(Index: Integer);", [](HostCall& h) {
                               Calculator& c = CalcOf(h);
                               CheckTapeIndex(c, h.Int(0));
                               auto lines = TapeLines(c);
                               lines.erase(lines.begin() + h.Int(0));
                               c.SetTapeLinesFromProgram(lines);
                             }});
  strings.methods.push_back({"procedure Insert(Index: Integer; S: string);", [](HostCall& h) {
                               Calculator& c = CalcOf(h);
                               CheckTapeIndex(c, h.Int(0), true);
                               auto lines = TapeLines(c);
                               lines.insert(lines.begin() + h.Int(0), h.String(1));
                               c.SetTapeLinesFromProgram(lines);
                             }});
  strings.methods.push_back(
      {"procedure Clear;", [](HostCall& h) { CalcOf(h).SetTapeLinesFromProgram({}); }});
  strings.methods.push_back({"function IndexOf(S: string): Integer;", [](HostCall& h) {
                               const auto lines = TapeLines(CalcOf(h));
                               // Compares whole lines exactly and returns the first match's
                               // 0-based index, or -1 when no line matches.
                               const auto it = std::find(lines.begin(), lines.end(), h.String(0));
                               h.ReturnInt(it == lines.end() ? -1 : it - lines.begin());
                             }});
}

void RegisterDisplays(script::Script& s, Calculator& calc) {
  // Text reads the calculator's display and writing it sets the display.
  script::HostClass edit{"TEdit", {}, {}};
  edit.properties.push_back(
      {"Text", "String", false, [](HostCall& h) { h.ReturnString(CalcOf(h).Display()); },
       [](HostCall& h) { CalcOf(h).SetDisplay(h.String(0)); }, false});
  // The tape's own lines: an added line is cut, scrolled and saved as any tape line.
  script::HostClass strings{"TStrings", {}, {}};
  strings.methods.push_back(
      {"procedure Add(s: string);", [](HostCall& h) { CalcOf(h).AppendTape(h.String(0)); }});
  strings.methods.push_back({"function Count: Integer;",
                             [](HostCall& h) { h.ReturnInt(CalcOf(h).GetTape().Count()); }});
  strings.properties.push_back({"Strings", "String", true,
                                [](HostCall& h) {
                                  // The program's 0-based index is checked, then shifted by one to
                                  // the tape's 1-based numbering, so Strings[0] is Line(1), the
                                  // oldest.
                                  CheckTapeIndex(CalcOf(h), h.Int(0));
                                  h.ReturnString(CalcOf(h).GetTape().Line(
                                      static_cast<int>(h.Int(0)) + 1));
                                },
                                [](HostCall& h) {
                                  Calculator& c = CalcOf(h);
                                  CheckTapeIndex(c, h.Int(0));
                                  auto lines = TapeLines(c);
                                  lines[static_cast<size_t>(h.Int(0))] = h.String(1);
                                  c.SetTapeLinesFromProgram(lines);
                                },
                                true});
  // Every line, the last included, ends with "\r\n", and an empty tape gives "". No setter is
  // given.
  strings.properties.push_back({"Text", "String", false,
                                [](HostCall& h) {
                                  const Tape& tape = CalcOf(h).GetTape();
                                  std::string all;
                                  for (int n = 1; n <= tape.Count(); ++n)
                                    all += tape.Line(n) + "\r\n";
                                  h.ReturnString(all);
                                },
                                nullptr, false});
  AddTapeEditing(strings);
  script::HostClass listBox{"TListBox", {}, {}};
  // Items returns the object it was read from, so SecDisplay.Items is a TStrings acting on the
  // same calculator.
  listBox.properties.push_back({"Items", "TStrings", false,
                                [](HostCall& h) { h.ReturnObject(h.Self()); }, nullptr, false});
  s.AddClass(edit);
  s.AddClass(strings);
  s.AddClass(listBox);
  s.AddObject("MainDisplay", "TEdit", &calc);
  s.AddObject("SecDisplay", "TListBox", &calc);
}

}  // namespace

void RegisterBindings(script::Script& s, Calculator& calc, Programs& programs) {
  RegisterDisplays(s, calc);
  const char* const names[] = {"X", "Y", "Z", "T"};
  // X, Y, Z and T are bound to cells 0..3 in that order, the same cells RunProgramText copies back
  // into stack levels 0..3.
  for (int k = 0; k < 4; ++k) s.AddVariable(names[k], programs.Cell(k));
  s.AddType("ExtendedArray", "array[0..99] of Extended");
  // The hundred-element array is handed the registers' own storage by pointer.
  s.AddArrayVariable("Mem", "ExtendedArray", calc.RegistersForProgram().data());

  // The routines keep these raw pointers, so the calculator and the programs must outlive the
  // script.
  Calculator* c = &calc;
  Programs* p = &programs;
  auto add = [&s](const char* declaration, script::HostFunction f) {
    s.AddRoutine(declaration, std::move(f));
  };
  add("procedure UpdateSecDisplay(s:string);", [c](HostCall& h) { c->AppendTape(h.String(0)); });
  add("function FormatMainDisplay(data:extended):string;",
      [c](HostCall& h) { h.ReturnString(c->FormatDisplay(h.Real(0))); });
  add("function FormatSecDisplay(data:extended):string;",
      [c](HostCall& h) { h.ReturnString(c->FormatTape(h.Real(0))); });
  add("function ArcCos(data:extended):extended;", Unary("ArcCos"));
  add("function ArcCosh(data:extended):extended;", Unary("ArcCosh"));
  add("function ArcCot(data:extended):extended;", Unary("ArcCot"));
  add("function ArcCoth(data:extended):extended;", Unary("ArcCoth"));
  add("function ArcCsc(data:extended):extended;", Unary("ArcCsc"));
  add("function ArcCsch(data:extended):extended;", Unary("ArcCsch"));
  add("function ArcSec(data:extended):extended;", Unary("ArcSec"));
  add("function ArcSech(data:extended):extended;", Unary("ArcSech"));
  add("function ArcSin(data:extended):extended;", Unary("ArcSin"));
  add("function ArcTanh(data:extended):extended;", Unary("ArcTanh"));
  add("function Ceil(data:extended):integer;",
      [](HostCall& h) { h.ReturnInt(CheckedCeil(h.Real(0))); });
  add("function Cosecant(data:extended):extended;", Unary("Cosecant"));
  add("function Cosh(data:extended):extended;", Unary("Cosh"));
  add("function Cot(data:extended):extended;", Unary("Cot"));
  add("function Coth(data:extended):extended;", Unary("Coth"));
  add("function Csch(data:extended):extended;", Unary("Csch"));
  add("function Floor(data:extended):integer;",
      [](HostCall& h) { h.ReturnInt(CheckedFloor(h.Real(0))); });
  add("function Log10(data:extended):extended;", Unary("Log10"));
  add("function Hypot(x:extended;y:extended):extended;",
      [](HostCall& h) { h.ReturnReal(CheckedHypot(h.Real(0), h.Real(1))); });
  add("function Log2(data:extended):extended;", Unary("Log2"));
  add("function LogN(base:extended;x:extended):extended;",
      [](HostCall& h) { h.ReturnReal(CheckedLogN(h.Real(0), h.Real(1))); });
  add("function Power(x:extended;y:extended):extended;",
      [](HostCall& h) { h.ReturnReal(CheckedPower(h.Real(0), h.Real(1))); });
  // The bounds may come in either order: RandomRange(10, 3) gives 3 + RandomBelow(7); equal bounds
  // return that value without drawing.
  add("function RandomRange(x:integer;y:integer):integer;", [p](HostCall& h) {
    const int64_t low = std::min(h.Int(0), h.Int(1));
    const int64_t high = std::max(h.Int(0), h.Int(1));
    h.ReturnInt(high == low ? low : low + p->RandomBelow(static_cast<int>(high - low)));
  });
  add("function Sec(data:extended):extended;", Unary("Sec"));
  add("function Sech(data:extended):extended;", Unary("Sech"));
  add("function Sinh(data:extended):extended;", Unary("Sinh"));
  add("function Tanh(data:extended):extended;", Unary("Tanh"));
  add("function Tan(data:extended):extended;", Unary("Tan"));
  // Each call ends its text with a line feed.
  add("procedure Writeln(s: string);", [p](HostCall& h) { p->Write(h.String(0) + "\n"); });
  add("function Readln(question: string): string;",
      [p, c](HostCall& h) { h.ReturnString(p->ReadLine(*c, h.String(0))); });
  add("function LeftStr(data: string;count:integer) : string",
      [](HostCall& h) { h.ReturnString(Characters(h.String(0), 0, h.Int(1))); });
  add("function RightStr(data: string;count:integer) : string", [](HostCall& h) {
    // The count is clamped to the text's length before the start is worked out: RightStr("hello",
    // 2) starts at character 3 and gives "lo".
    const auto total = static_cast<int64_t>(CharacterCount(h.String(0)));
    const int64_t count = std::clamp<int64_t>(h.Int(1), 0, total);
    h.ReturnString(Characters(h.String(0), total - count, count));
  });
  add("function MidStr(data: string;start:integer;count:integer) : string", [](HostCall& h) {
    // Start is 1-based and anything below 1 is taken as 1: MidStr("hello", 2, 3) reads from index
    // 1 and gives "ell".
    const int64_t start = std::max<int64_t>(h.Int(1), 1);
    h.ReturnString(Characters(h.String(0), start - 1, h.Int(2)));
  });
  add("procedure CA();", [c](HostCall&) { c->ClearAll(); });
  add("procedure Rad();", [c](HostCall&) { c->SetAngleFromProgram(AngleMode::Rad); });
  add("procedure Grad();", [c](HostCall&) { c->SetAngleFromProgram(AngleMode::Grad); });
  add("procedure Deg();", [c](HostCall&) { c->SetAngleFromProgram(AngleMode::Deg); });
  // A count below 0 is taken as 0: a negative count would break every later display.
  auto format = [c](NumberFormat f) {
    return [c, f](HostCall& h) {
      // The count is also capped at 18, so Fix(25) sets 18 places.
      c->SetFormatFromProgram(f, static_cast<int>(std::clamp<int64_t>(h.Int(0), 0, 18)));
    };
  };
  add("procedure Fix(data:integer);", format(NumberFormat::Fix));
  add("procedure Eng(data:integer);", format(NumberFormat::Eng));
  add("procedure Sci(data:integer);", format(NumberFormat::Sci));
  // The integer power has always been declared under Log10's name; a program reaches it
  // as Log10(x, n).
  add("function Log10(x:extended;y:integer):extended;",
      [](HostCall& h) { h.ReturnReal(CheckedIntPower(h.Real(0), h.Int(1))); });
  add("function Log10(data:extended):extended;", Unary("Log10"));
}

}  // namespace orvane
