// Wrong programs and the exact message and position the user is shown.
#include <gtest/gtest.h>

#include "engine/script/value.h"
#include "script_test_util.h"

namespace {

// One wrong program and what the user must be shown for it; MessagesAndPositions compares every
// field here with the error that RunSource returns.
struct ErrorCase {
  const char* source;
  // True means the program must compile and then stop while running; false means compiling must
  // fail, so the program never runs.
  bool runtime;
  // The bare message as stored in the error, without the position prefix that Text() adds in front
  // of it (see TextNamesLineAndColumn).
  const char* message;
  int line, column;
};

// Compile errors come first, then run-time errors, then float chains and memory limits. The same
// text can appear in both halves: "i := 10 div 0" fails at compile time while "10 div z" fails
// only when run, so the runtime flag is what tells them apart. The column is that of the operator:
// in "  i := 10 div 0;" the two spaces, "i := " and "10 " put div at column 11.
const ErrorCase kCases[] = {
    // compile errors
    {"begin\n  x := 1;\nend.", false, "Undeclared identifier: 'x'", 2, 3},
    {"var i: Integer;\nbegin\n  i := 1\n  i := 2;\nend.", false,
     "';' expected but identifier 'i' found", 4, 3},
    {"var i: Integer;\nbegin\n  i := 'abc';\nend.", false,
     "Incompatible types: 'Integer' and 'String'", 3, 5},
    {"var s: string;\nbegin\n  s := 1 + 'a';\nend.", false,
     "Operator not applicable to this operand type", 3, 10},
    {"begin\n  Writeln('unterminated);\nend.", false, "Unterminated string", 2, 11},
    {"begin\n  Writeln(1);\nend", false, "'.' expected but end of file found", 3, 4},
    {"procedure P(var x: Integer);\nbegin\nend;\nbegin\n  P(3);\nend.", false, "Variable required",
     5, 5},
    {"function F(a: Integer): Integer;\nbegin\n  Result := a;\nend;\nbegin\n  Writeln(F(1, "
     "2));\nend.",
     false, "Too many actual parameters", 6, 16},
    {"function F(a: Integer): Integer;\nbegin\n  Result := a;\nend;\nbegin\n  Writeln(F);\nend.",
     false, "Not enough actual parameters", 6, 11},
    {"var i: Integer;\nbegin\n  if i then Writeln(1);\nend.", false,
     "Incompatible types: 'Boolean' and 'Integer'", 3, 6},
    {"var a: array[1..3] of Integer;\nbegin\n  a[4] := 1;\nend.", false,
     "Constant expression violates subrange bounds", 3, 5},
    {"begin\n  Break;\nend.", false, "BREAK outside a loop", 2, 3},
    {"var i: Integer;\nvar i: Integer;\nbegin\nend.", false, "Identifier redeclared: 'i'", 2, 5},
    {"begin\n  { never closed\nend.", false, "Unterminated comment", 2, 3},
    {"var gr\xC3\xB6\xC3\x9F" "e: Integer;\nbegin\nend.", false,
     "Illegal character '\xC3\xB6': names are made of the letters A-Z, digits and '_'", 1, 7},
    {"begin\r  Writeln(1);\r  x := 2;\rend.", false, "Undeclared identifier: 'x'", 3, 3},
    {"begin\n  {$IFDEF DEBUG}\n  Writeln(1);\nend.", false,
     "$ENDIF expected for this $IF before the end of the program", 2, 3},
    {"begin\n  {$ENDIF}\nend.", false, "$ENDIF without $IF", 2, 3},
    {"{$I common.inc}\nbegin\nend.", false, "Include files are not supported", 1, 1},
    {"begin\n  Writeln(1e5000);\nend.", false, "Real constant too large", 2, 11},
    {"var f: TextFile;\nbegin\nend.", false,
     "'TextFile' is not available: programs have no access to files, other programs or the "
     "network",
     1, 8},
    {"begin\n  AssignFile(f, 'data.txt');\nend.", false,
     "'AssignFile' is not available: programs have no access to files, other programs or the "
     "network",
     2, 3},
    {"uses SysUtils;\ntype EX = class(Exception)\n  constructor Create(n: Integer);\nend;\nbegin\n"
     "  raise EX.Create(1);\nend.",
     false, "Unsatisfied forward or external declaration: 'EX.Create'", 3, 15},
    {"uses SysUtils;\ntype EX = class(Exception)\n  procedure Foo;\nend;\nbegin\nend.", false,
     "Exception classes may add fields and constructors only", 3, 3},
    {"var i: Integer;\nbegin\n  i := 1;\n  Writeln(i in [-5, 0]);\nend.", false,
     "Constant expression violates subrange bounds", 4, 17},
    {"begin\n  {$IF Version > 2} {$IFEND}\nend.", false, "'VERSION' is not known in $IF", 2, 3},
    {"var x: Extended;\nbegin\n  x := 1 div 2.0;\nend.", false,
     "Operator not applicable to this operand type", 3, 10},
    {"procedure P; forward;\nbegin\nend.", false,
     "Unsatisfied forward or external declaration: 'P'", 1, 11},
    {"begin\n  Writeln(1 @ 2);\nend.", false, "')' expected but '@' found", 2, 13},
    {"type T = class\n    procedure P;\n  end;\nbegin\nend.", false,
     "Unsatisfied forward or external declaration: 'T.P'", 2, 15},
    {"type T = class\n    procedure P; override;\n  end;\nbegin\nend.", false,
     "There is no method in an ancestor class to be overridden: 'P'", 2, 15},
    {"type T = class;\nvar i: Integer;\nbegin\nend.", false, "Type 'T' is not completely defined",
     1, 6},
    {"type T = class\n    FX: Integer;\n    property X: Integer read FX;\n  end;\nvar o: "
     "T;\nbegin\n"
     "  o := T.Create;\n  o.X := 1;\nend.",
     false, "Cannot assign to a read-only property", 8, 7},
    {"type T = class\n    X: Integer;\n  end;\nvar o: T; i: Integer;\nbegin\n  o := i;\nend.",
     false, "Incompatible types: 'T' and 'Integer'", 6, 5},
    {"begin\n  inherited;\nend.", false, "'inherited' is only allowed in a method", 2, 3},
    {"begin\n  var p := nil;\nend.", false, "The type of the variable cannot be inferred", 2, 9},
    {"begin\n  begin\n    var a := 1;\n  end;\n  Writeln(a);\nend.", false,
     "Undeclared identifier: 'a'", 5, 11},
    {"var i: Integer; p: ^Integer;\nbegin\n  p := @i;\nend.", false,
     "The address of a variable cannot be taken: New makes a pointer", 3, 8},
    {"type P = ^TMissing;\nbegin\nend.", false, "Undeclared identifier: 'TMissing'", 1, 11},
    {"type R = record\n    a: Integer;\n    inner: array[1..2] of R;\n  end;\nbegin\nend.", false,
     "Type 'R' is not yet completely defined", 3, 5},
    {"type TF = function(x: Integer): Integer;\nfunction G(x: Extended): Extended; begin Result "
     ":= x; end;\nvar f: TF;\nbegin\n  f := G;\nend.",
     false, "Incompatible types: 'TF' and 'function'", 5, 5},
    {"type TF = procedure of object;\nbegin\nend.", false,
     "Method pointers ('of object') are not supported", 1, 21},
    {"const C = 3;\nbegin\n  C := 4;\nend.", false, "Left side cannot be assigned to", 3, 5},
    {"var i: Integer;\nbegin\n  i := 10 div 0;\nend.", false, "Division by zero", 3, 11},
    {"begin\n  Writeln(Foo(1));\nend.", false, "Undeclared identifier: 'Foo'", 2, 11},
    {"var r: record a: Integer; end;\nbegin\n  r.b := 1;\nend.", false,
     "Undeclared identifier: 'b'", 3, 5},
    {"begin\n  if 1 < 2 then Writeln(1);\n  else Writeln(2);\nend.", false,
     "';' not allowed before 'else'", 3, 3},
    {"var i: Integer;\nbegin\n  i = 1;\nend.", false, "':=' expected but '=' found", 3, 5},
    {"begin\n  Writeln(#);\nend.", false, "Character code expected", 2, 11},
    {"begin\n  Writeln(1 ? 2);\nend.", false, "Illegal character '?'", 2, 13},
    {"var s: string;\nbegin\n  s := 'a';\n  raise;\nend.", false,
     "Re-raising an exception only allowed in exception handler", 4, 3},
    {"procedure P(const x: Integer);\nbegin\n  x := 1;\nend;\nbegin\nend.", false,
     "Left side cannot be assigned to", 3, 5},
    {"var i: Integer;\nbegin\n  for i := 1 to 'a' do;\nend.", false,
     "Incompatible types: 'Integer' and 'Char'", 3, 17},
    {"begin\nend", false, "'.' expected but end of file found", 2, 4},
    {"procedure P(x: Integer); overload; begin end;\nprocedure P(x: string); overload; begin "
     "end;\nbegin\n  P(True);\nend.",
     false, "There is no overloaded version of 'P' that can be called with these arguments", 4, 3},
    {"procedure P(x: Integer); overload; begin end;\nprocedure P(y: Integer); overload; begin "
     "end;\nbegin\nend.",
     false, "Identifier redeclared: 'P'", 2, 11},
    {"begin\n  goto x;\nend.", false, "Label not declared: 'x'", 2, 8},
    {"label x;\nbegin\n  goto x;\nend.", false, "Label used but not defined: 'x'", 3, 8},
    {"label x;\nbegin\n  try\n    goto x;\n  finally\n  end;\nx:\nend.", false,
     "Goto into or out of a try block is not allowed", 4, 10},
    {"label x;\nbegin\nx:\n  try\n    goto x;\n  except\n  end;\nend.", false,
     "Goto into or out of a try block is not allowed", 5, 10},
    {"label x;\nbegin\nx: ;\nx: ;\nend.", false, "Label already defined", 4, 1},
    // run-time errors
    {"var i, z: Integer;\nbegin\n  z := 0;\n  i := 10 div z;\nend.", true, "Division by zero", 4,
     11},
    {"var a: array[1..3] of Integer; i: Integer;\nbegin\n  i := 5;\n  a[i] := 1;\nend.", true,
     "Range check error", 4, 5},
    {"begin\n  raise Exception.Create('custom failure');\nend.", true, "custom failure", 2, 3},
    {"var c: Currency;\n    e: Extended;\nbegin\n  e := 1e16;\n  c := e;\nend.", true,
     "Floating point overflow", 5, 5},
    {"var s: string;\nbegin\n  s := 'abc';\n  Writeln(s[10]);\nend.", true, "Range check error", 4,
     13},
    {"function F(n: Integer): Integer;\nbegin\n  Result := F(n + 1);\nend;\nbegin\n  "
     "Writeln(F(0));\nend.",
     true, "Stack overflow", 3, 13},
    {"var a: array of Integer;\nbegin\n  SetLength(a, 1000000000);\nend.", true,
     "Array too large: at most 16777216 elements", 3, 3},
    {"var s: string;\nbegin\n  s := 'x';\n  while True do s := s + s;\nend.", true,
     "String too long: at most 33554432 characters", 4, 24},
    {"var x: Extended;\nbegin\n  x := 0;\n  Writeln(1 / x);\nend.", true,
     "Floating point division by zero", 4, 13},
    {"begin\n  Writeln(StrToInt('zz'));\nend.", true, "'zz' is not a valid integer value", 2, 11},
    {"var x: Extended;\nbegin\n  x := -1;\n  Writeln(Sqrt(x));\nend.", true,
     "Invalid floating point operation", 4, 11},
    {"var x: Extended; i: Integer;\nbegin\n  x := 1e4000;\n  for i := 1 to 10 do x := x * x;\nend.",
     true, "Floating point overflow", 4, 30},
    {"var a: array of Integer;\nbegin\n  Writeln(a[0]);\nend.", true, "Range check error", 3, 13},
    {"type TF = function(x: Integer): Integer;\nvar f: TF;\nbegin\n  Writeln(f(1));\nend.", true,
     "Access violation: the routine variable is nil", 4, 12},
    {"var p: ^Integer;\nbegin\n  Writeln(p^);\nend.", true, "Access violation: the pointer is nil",
     3, 12},
    {"var p: ^Integer;\nbegin\n  New(p);\n  Dispose(p);\n  p^ := 1;\nend.", true,
     "Access violation: the pointer's cell was disposed", 5, 4},
    {"var p: ^Integer;\nbegin\n  New(p);\n  Dispose(p);\n  Dispose(p);\nend.", true,
     "Invalid pointer operation", 5, 11},
    {"type T = class\n    function F: Integer; virtual; abstract;\n  end;\nvar o: T;\nbegin\n"
     "  o := T.Create;\n  Writeln(o.F);\nend.",
     true, "Abstract Error", 7, 13},
    {"type T = class\n    X: Integer;\n  end;\nvar o: T;\nbegin\n  Writeln(o.X);\nend.", true,
     "Access violation: the object is nil", 6, 13},
    {"type T = class\n    procedure P; virtual;\n  end;\nprocedure T.P; begin end;\nvar o: T;\n"
     "begin\n  o.P;\nend.",
     true, "Access violation: the object is nil", 7, 5},
    {"type T = class end;\n  U = class(T) end;\nvar o: T; u2: U;\nbegin\n  o := T.Create;\n"
     "  u2 := o as U;\nend.",
     true, "Invalid class typecast", 6, 11},
    // float expressions and loops run as chains: the step that failed is named, an earlier
    // failure wins over a later one, and an overflow hidden by a division still counts
    {"var x, s: Extended; i: Integer;\nbegin\n  x := 1e1000;\n  for i := 1 to 10 do\n  begin\n"
     "    s := s + x * x - i / 8;\n    x := x * 1e1000;\n  end;\nend.",
     true, "Floating point overflow", 6, 12},
    {"var x, z, r: Extended;\nbegin\n  x := 1e3000;\n  r := x * x + 1 / z;\nend.", true,
     "Floating point overflow", 4, 10},
    {"var x, r: Extended;\nbegin\n  x := 1e3000;\n  r := 1 / (x * x);\n  Writeln(r);\nend.", true,
     "Floating point overflow", 4, 15},
    {"var x, y, z: Extended;\nbegin\n  x := x + 1;\n  y := x / z;\nend.", true,
     "Floating point division by zero", 4, 10},
    {"var x, y: Extended; i: Integer;\nbegin\n  x := 1;\n  for i := 1 to 3 do\n  begin\n"
     "    x := x + 1;\n    y := y + 1 / (x - 3);\n  end;\nend.",
     true, "Floating point division by zero", 7, 16},
    {"var x, y: Extended;\nbegin\n  x := 0;\n  y := 2 * x / x;\nend.", true,
     "Invalid floating point operation", 4, 14},
    // a Double or Single assignment rounds inside its chain: a value the variable cannot
    // hold fails at the assignment, in a loop too, and a failing step is still named
    {"var x: Extended; d: Double;\nbegin\n  x := 1e300;\n  d := x * x + 1;\nend.", true,
     "Floating point overflow", 4, 5},
    {"var s: Single; i: Integer;\nbegin\n  s := 2;\n  for i := 1 to 10 do\n    s := s * s + 1;\nend.",
     true, "Floating point overflow", 5, 7},
    {"var z, y: Single;\nbegin\n  z := 1e20;\n  y := 2 - (z + 1) * (z - 1);\nend.", true,
     "Floating point overflow", 4, 5},
    {"var z, y: Double;\nbegin\n  z := 0;\n  y := 1 / ((z + 1) * (z - 1) + 1);\nend.", true,
     "Floating point division by zero", 4, 10},
    {"var d: Double; i: Integer;\nbegin\n  d := 1;\n  for i := 1 to 10 do\n    d := d * 1e100;\nend.",
     true, "Floating point overflow", 5, 7},
    {"var d: Double; i: Integer;\nbegin\n  i := 1;\n  d := i / 0;\nend.", true,
     "Floating point division by zero", 4, 10},
    {"var x: Extended;\nbegin\n  x := 1e30;\n  Writeln(Round(x));\nend.", true,
     "Invalid floating point operation", 4, 11},
    {"procedure P;\nbegin\n  raise EConvertError.Create('deep');\nend;\nbegin\n  try\n    P;\n  "
     "finally\n    Writeln('x');\n  end;\nend.",
     true, "deep", 3, 3},
    {"var a: array of string; i: Integer; s: string;\nbegin\n  s := StringOfChar('x', 10000000);\n"
     "  SetLength(a, 1000);\n  for i := 0 to 999 do a[i] := s + IntToStr(i);\nend.",
     true, "Out of memory: the program uses more than 512 MB", 5, 34},
    {"procedure R(n: Integer);\nvar big: array[0..1000000] of Extended;\nbegin\n  big[n mod 1000] "
     ":= n;\n"
     "  R(n + 1);\nend;\nbegin\n  R(0);\nend.",
     true, "Out of memory: the program uses more than 512 MB", 2, 19},
};

}  // namespace

// Each case runs through RunSource with no input text. For a run-time case compiling must succeed
// first, and because that check is an ASSERT, a case that fails to compile ends the whole test and
// leaves the later cases unchecked.
TEST(ScriptErrors, MessagesAndPositions) {
  for (const ErrorCase& c : kCases) {
    SCOPED_TRACE(c.source);
    auto r = script_test::RunSource(c.source);
    if (c.runtime) {
      ASSERT_TRUE(r.compiled) << r.error.Text();
      EXPECT_FALSE(r.ran);
    } else {
      EXPECT_FALSE(r.compiled);
    }
    // Checked for both kinds, so a compile error with the right text and position still fails a
    // case that expects a run-time error, and the reverse.
    EXPECT_EQ(r.error.runtime, c.runtime);
    EXPECT_EQ(r.error.message, c.message);
    EXPECT_EQ(r.error.line, c.line);
    EXPECT_EQ(r.error.column, c.column);
  }
}

// Text() puts the position in front of the message, worded differently for a compile error and for
// a run-time error.
TEST(ScriptErrors, TextNamesLineAndColumn) {
  auto compile = script_test::RunSource("begin\n  x := 1;\nend.");
  EXPECT_EQ(compile.error.Text(), "Line 2, column 3: Undeclared identifier: 'x'");
  auto run = script_test::RunSource("var z: Integer;\nbegin\n  z := 0;\n  z := 1 div z;\nend.");
  EXPECT_EQ(run.error.Text(), "Run-time error at line 4, column 10: Division by zero");
  // A run-time error also names the exception class behind it; an integer div by zero gives
  // EDivByZero.
  EXPECT_EQ(run.error.className, "EDivByZero");
  auto inRoutine = script_test::RunSource(
      "procedure A; begin end;\nprocedure B(z: Integer); begin z := 1 div z; end;\nbegin\n  A;\n  "
      "B(0);\nend.");
  EXPECT_EQ(inRoutine.error.routine, "B");
  EXPECT_EQ(inRoutine.error.routineIndex, 2);
  EXPECT_EQ(inRoutine.error.line, 2);
}

// Tracing the loop: x starts at 1e1000, and each pass adds 1 to s and then multiplies x by 1e1000.
// Passes 1 to 3 leave x at 1e2000, 1e3000 and 1e4000. In pass 4, s reaches 4 and the product
// overflows Extended. The handler must see s as 4 and x still as 1e4000, so every step stored
// before the failing one keeps its value.
TEST(ScriptErrors, AFailedLoopKeepsWhatItsPassesStored) {
  auto r = script_test::RunSource(
      "var x, s: Extended; i: Integer;\nbegin\n  x := 1e1000;\n  try\n    for i := 1 to 10 do\n"
      "    begin\n      s := s + 1;\n      x := x * 1e1000;\n    end;\n  except\n"
      "    on E: EOverflow do Writeln(E.Message, ' ', s:0:0, ' ', Round(Ln(x) / Ln(10)));\n"
      "  end;\nend.");
  ASSERT_TRUE(r.ran) << r.error.Text();
  // E.Message of the caught EOverflow, then s printed with no decimals, then the power of ten of
  // x: 4000.
  EXPECT_EQ(r.output, "Floating point overflow 4 4000\n");
}

// Each of the 100 passes links a new pair into a cycle through Next and gives a a 1000-element
// array. HeapInUse must be back at its starting value after the run, so the unreachable cycles are
// still released.
TEST(ScriptErrors, ObjectsThatReferToEachOtherAreFreedWhenTheRunEnds) {
  int64_t before = orvane::script::HeapInUse();
  auto r = script_test::RunSource(
      "type TNode = class\n    Next: TNode;\n    Data: array of Integer;\n  end;\n"
      "var a, b: TNode; i: Integer;\nbegin\n  for i := 1 to 100 do\n  begin\n"
      "    a := TNode.Create;\n    b := TNode.Create;\n    SetLength(a.Data, 1000);\n"
      "    a.Next := b;\n    b.Next := a;\n  end;\nend.");
  ASSERT_TRUE(r.ran) << r.error.Text();
  EXPECT_EQ(orvane::script::HeapInUse(), before);
}

// The same check with cells made by New, linked through Prev and Next and never disposed. The end
// of the run must return all of them, their strings included.
TEST(ScriptErrors, CellsThatPointAtEachOtherAreFreedWhenTheRunEnds) {
  int64_t before = orvane::script::HeapInUse();
  auto r = script_test::RunSource(
      "type PNode = ^TNode;\n  TNode = record\n    Prev, Next: PNode;\n    Name: string;\n  end;\n"
      "var a, b: PNode; i: Integer;\nbegin\n  for i := 1 to 100 do\n  begin\n    New(a);\n"
      "    New(b);\n    a^.Next := b;\n    b^.Prev := a;\n    a^.Name := StringOfChar('x', 100);\n"
      "  end;\nend.");
  ASSERT_TRUE(r.ran) << r.error.Text();
  EXPECT_EQ(orvane::script::HeapInUse(), before);
}

// The program from kCases that runs out of memory: whatever the failed run had allocated is
// returned when it stops.
TEST(ScriptErrors, MemoryIsReturnedAfterAFailedRun) {
  int64_t before = orvane::script::HeapInUse();
  auto r = script_test::RunSource(
      "var a: array of string; i: Integer; s: string;\nbegin\n  s := StringOfChar('x', 10000000);\n"
      "  SetLength(a, 1000);\n  for i := 0 to 999 do a[i] := s + IntToStr(i);\nend.");
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(orvane::script::HeapInUse(), before);
}

// Out of memory in the middle of building records (a 160 MB R) inside arrays, objects,
// cells and copies: what was half built is freed, so the next program on this thread
// has the whole budget.
TEST(ScriptErrors, OutOfMemoryWhileBuildingLeavesNothingBehind) {
  // A record type put in front of every program below. Each program asks for several R values at
  // once, and each is expected to fail with the memory message.
  const std::string big = "type R = record a: array[0..9999999] of Int64; end;\n";
  // Each program gets its R values a different way: a dynamic array, an array grown after a first
  // SetLength, a copy resized after assignment, a two-dimensional array, a static array variable,
  // object fields, a record made by New, and records passed by value.
  const char* const kPrograms[] = {
      "var x: array of R;\nbegin\n  SetLength(x, 10);\nend.",
      "var x: array of R;\nbegin\n  SetLength(x, 2);\n  SetLength(x, 5);\nend.",
      "var x, y: array of R;\nbegin\n  SetLength(x, 2);\n  y := x;\n  SetLength(y, 4);\nend.",
      "var x: array of array of R;\nbegin\n  SetLength(x, 3, 2);\nend.",
      "var x: array[0..9] of R;\nbegin\nend.",
      "type T = class r1, r2, r3, r4: R; end;\nvar o: T;\nbegin\n  o := T.Create;\nend.",
      "type B = record r1, r2, r3, r4: R; end;\nvar p: ^B;\nbegin\n  New(p);\nend.",
      "var x: R;\nprocedure P(a, b, c, d: R); begin end;\nbegin\n  P(x, x, x, x);\nend.",
  };
  for (const char* program : kPrograms) {
    SCOPED_TRACE(program);
    // Measured for each program, so memory left behind by one program shows in its own case and
    // not in a later one.
    int64_t before = orvane::script::HeapInUse();
    auto r = script_test::RunSource(big + program);
    EXPECT_FALSE(r.ran);
    // The same budget text that the memory cases in kCases expect.
    EXPECT_EQ(r.error.message, "Out of memory: the program uses more than 512 MB");
    EXPECT_EQ(orvane::script::HeapInUse(), before);
  }
  // Running out of memory raises an exception that a program can catch with try/except. After it,
  // SetLength asks for 16,000,000 Int64 values (128,000,000 bytes) and must succeed, so the
  // half-built array of R must already have been freed.
  auto caught = script_test::RunSource(
      big +
      "var x: array of R; y: array of Int64;\nbegin\n  try\n    SetLength(x, 10);\n"
      "  except\n    on E: Exception do Writeln('caught');\n  end;\n"
      "  SetLength(y, 16000000);\n  Writeln(Length(y));\nend.");
  ASSERT_TRUE(caught.ran) << caught.error.Text();
  EXPECT_EQ(caught.output, "caught\n16000000\n");
}

// Input nested 100,000 deep in parentheses, 50,000 deep in begin blocks, or through 100,000 unary
// minus signs must end in the compiler's own error message rather than a crash.
TEST(ScriptErrors, DeepNestingIsACompileErrorNotACrash) {
  std::string parens = "var x: Integer;\nbegin\n  x := " + std::string(100000, '(') + "1" +
                       std::string(100000, ')') + ";\nend.";
  auto r = script_test::RunSource(parens);
  EXPECT_FALSE(r.compiled);
  EXPECT_EQ(r.error.message, "Program nested too deeply");
  std::string blocks = "begin\n";
  // The blocks are never closed and there is no final "end.", so the nesting limit has to be
  // reported before the missing end would be.
  for (int k = 0; k < 50000; ++k) blocks += "begin ";
  auto b = script_test::RunSource(blocks);
  // Only the message is checked here, not the compiled flag.
  EXPECT_EQ(b.error.message, "Program nested too deeply");
  std::string minus = "begin Writeln(" + std::string(100000, '-') + "1); end.";
  // Each minus sign adds one more level of unary operator.
  EXPECT_EQ(script_test::RunSource(minus).error.message, "Program nested too deeply");
}

// Output written before the run-time error stays in r.output exactly as written: the Writeln line
// ends with a newline, and the Write text has none after it.
TEST(ScriptErrors, OutputBeforeAFailureIsKept) {
  auto r = script_test::RunSource(
      "var z: Integer;\nbegin\n  Writeln('first');\n  Write('partial');\n  z := 1 div z;\nend.");
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.output, "first\npartial");
}
