// The hosting API as the calculator uses it: stack cells and the register bank bound to
// host storage, the routines registered by their exact declaration texts, the display
// objects, the run hooks and the interrupt flag.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/script/script.h"

using orvane::script::HostCall;
using orvane::script::HostClass;
using orvane::script::Script;

namespace {

// The parts of a calculator a program sees.
struct FakeCalculator {
  // A fake calculator holds the storage that script programs read and write. RegisterCalculator
  // binds that storage to a Script: display classes and objects, the stack cells X to T, the Mem
  // register bank and one callback per declaration text. The HostTest fixture registers everything
  // in SetUp. Its Run compiles and then runs, so tests can check that program writes land directly
  // in host storage. They also check that host exceptions become run-time errors positioned at the
  // call, and that the run hooks, copied variables and the interrupt flag behave as expected.
  long double x = 0, y = 0, z = 0, t = 0;
  // Bound as the script array `Mem`, so `Mem[k]` reads and writes these elements directly.
  long double mem[100] = {};
  struct Edit {
    std::string text;
  } display;
  struct Strings {
    std::vector<std::string> lines;
  } tape;
  struct ListBox {
    // Points at `tape`, so `SecDisplay.Items` and UpdateSecDisplay both work on one list.
    Strings* items;
  } tapeBox{&tape};
  std::vector<std::string> messages;  // the program editor's message list
  // Consumed from the front. Once the list is empty, Readln returns an empty text.
  std::vector<std::string> answers;   // what Readln's dialog returns
  // Stays -1 until Fix is called.
  int decimals = -1;
  std::string angle = "Deg";
};

// These texts go to AddRoutine verbatim. RegisterCalculator chooses each callback by matching
// substrings of the text, so the order of its if-chain decides which callback a declaration gets.
const char* const kDeclarations[] = {
    "procedure UpdateSecDisplay(s:string);",
    "function FormatMainDisplay(data:extended):string;",
    "function FormatSecDisplay(data:extended):string;",
    "function ArcCos(data:extended):extended;",
    "function ArcCosh(data:extended):extended;",
    "function ArcCot(data:extended):extended;",
    "function ArcCoth(data:extended):extended;",
    "function ArcCsc(data:extended):extended;",
    "function ArcCsch(data:extended):extended;",
    "function ArcSec(data:extended):extended;",
    "function ArcSech(data:extended):extended;",
    "function ArcSin(data:extended):extended;",
    "function ArcTanh(data:extended):extended;",
    "function Ceil(data:extended):integer;",
    "function Cosecant(data:extended):extended;",
    "function Cosh(data:extended):extended;",
    "function Cot(data:extended):extended;",
    "function Coth(data:extended):extended;",
    "function Csch(data:extended):extended;",
    "function Floor(data:extended):integer;",
    "function Log10(data:extended):extended;",
    "function Hypot(x:extended;y:extended):extended;",
    "function Log2(data:extended):extended;",
    "function LogN(base:extended;x:extended):extended;",
    "function Power(x:extended;y:extended):extended;",
    "function RandomRange(x:integer;y:integer):integer;",
    "function Sec(data:extended):extended;",
    "function Sech(data:extended):extended;",
    "function Sinh(data:extended):extended;",
    "function Tanh(data:extended):extended;",
    "function Tan(data:extended):extended;",
    "procedure Writeln(s: string);",
    "function Readln(question: string): string;",
    "function LeftStr(data: string;count:integer) : string",
    "function RightStr(data: string;count:integer) : string",
    "function MidStr(data: string;start:integer;count:integer) : string",
    "procedure CA();",
    "procedure Rad();",
    "procedure Grad();",
    "procedure Deg();",
    "procedure Fix(data:integer);",
    "procedure Eng(data:integer);",
    "procedure Sci(data:integer);",
    "function Log10(x:extended;y:integer):extended;",
    "function Log10(data:extended):extended;",
};

// Registers everything the way the calculator does; unary real routines compute with
// a simple table so tests can see which one ran.
void RegisterCalculator(Script& s, FakeCalculator& c) {
  // A HostClass is built from a name and two lists that are filled afterwards. A property gives
  // its name, its type, an indexed flag, a getter, a setter that may be null, and a default flag.
  HostClass edit{"TEdit", {}, {}};
  edit.properties.push_back(
      {"Text", "String", false,
       [](HostCall& h) { h.ReturnString(static_cast<FakeCalculator::Edit*>(h.Self())->text); },
       [](HostCall& h) { static_cast<FakeCalculator::Edit*>(h.Self())->text = h.String(0); },
       false});
  HostClass strings{"TStrings", {}, {}};
  // This helper is shared by every TStrings callback. It turns the object bound to `Self()` back
  // into its line vector.
  auto lines = [](HostCall& h) -> std::vector<std::string>& {
    return static_cast<FakeCalculator::Strings*>(h.Self())->lines;
  };
  // Indexes from 0 to size-1 are valid, or up to size when inserting. For example, with 3 lines
  // `Insert(3, s)` appends, while `Delete(3)` throws "List index out of bounds (3)", and that
  // message becomes the script's error message.
  auto checkIndex = [lines](HostCall& h, int64_t i, bool insert) {
    int64_t n = static_cast<int64_t>(lines(h).size()) + (insert ? 1 : 0);
    if (i < 0 || i >= n)
      throw std::out_of_range("List index out of bounds (" + std::to_string(i) + ")");
  };
  strings.methods.push_back(
      {"procedure Add(s: string);", [lines](HostCall& h) { lines(h).push_back(h.String(0)); }});
  strings.methods.push_back({"procedure Clear;", [lines](HostCall& h) { lines(h).clear(); }});
  strings.methods.push_back({"function Count: Integer;", [lines](HostCall& h) {
                               h.ReturnInt(static_cast<int64_t>(lines(h).size()));
                             }});
  strings.methods.push_back({"procedure Delete(index: Integer);", [lines, checkIndex](HostCall& h) {
                               checkIndex(h, h.Int(0), false);
                               lines(h).erase(lines(h).begin() + h.Int(0));
                             }});
  strings.methods.push_back(
      {"procedure Insert(index: Integer; s: string);", [lines, checkIndex](HostCall& h) {
         checkIndex(h, h.Int(0), true);
         lines(h).insert(lines(h).begin() + h.Int(0), h.String(1));
       }});
  // The index arrives as argument 0 and the stored value as argument 1. The final `true` makes
  // Strings the default property, so `Items[2]` reads the same as `Items.Strings[2]`.
  strings.properties.push_back({"Strings", "String", true,
                                [lines, checkIndex](HostCall& h) {
                                  checkIndex(h, h.Int(0), false);
                                  h.ReturnString(lines(h)[h.Int(0)]);
                                },
                                [lines, checkIndex](HostCall& h) {
                                  checkIndex(h, h.Int(0), false);
                                  lines(h)[h.Int(0)] = h.String(1);
                                },
                                true});
  // Every line gets a trailing CRLF, including the last. With no setter, the property is
  // read-only.
  strings.properties.push_back({"Text", "String", false,
                                [lines](HostCall& h) {
                                  std::string all;
                                  for (auto& l : lines(h)) all += l + "\r\n";
                                  h.ReturnString(all);
                                },
                                nullptr, false});
  HostClass listBox{"TListBox", {}, {}};
  // Returns the list box's Strings pointer as a TStrings object, so calls on Items operate on
  // `calc.tape`.
  listBox.properties.push_back(
      {"Items", "TStrings", false,
       [](HostCall& h) { h.ReturnObject(static_cast<FakeCalculator::ListBox*>(h.Self())->items); },
       nullptr, false});
  s.AddClass(edit);
  s.AddClass(strings);
  s.AddClass(listBox);
  // The pointer given here is what `h.Self()` returns inside the class callbacks.
  s.AddObject("MainDisplay", "TEdit", &c.display);
  s.AddObject("SecDisplay", "TListBox", &c.tapeBox);
  // Assignments to these cells write the long double fields immediately. WritesBeforeAFailureStay
  // relies on this: values written before an error remain.
  s.AddVariable("X", &c.x);
  s.AddVariable("Y", &c.y);
  s.AddVariable("Z", &c.z);
  s.AddVariable("T", &c.t);
  // Local ExtendedArray variables copy by value, while assigning to `Mem` fills the registers
  // themselves.
  s.AddType("ExtendedArray", "array[0..99] of Extended");
  s.AddArrayVariable("Mem", "ExtendedArray", c.mem);
  // Specific names are matched first, then generic branches by the shape of the signature.
  // Parentheses in patterns such as "ArcCos(" keep ArcCosh out of that branch, so ArcCosh(1) falls
  // through to the last branch and gives 1001.
  for (const char* decl : kDeclarations) {
    std::string d = decl;
    if (d.find("UpdateSecDisplay") != std::string::npos) {
      s.AddRoutine(d, [&c](HostCall& h) { c.tape.lines.push_back(h.String(0)); });
    } else if (d.find("FormatMainDisplay") != std::string::npos ||
               d.find("FormatSecDisplay") != std::string::npos) {
      s.AddRoutine(d, [](HostCall& h) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.4Lf", h.Real(0));
        h.ReturnString(buf);
      });
    } else if (d == "function Log10(x:extended;y:integer):extended;") {
      s.AddRoutine(d, [](HostCall& h) {
        h.ReturnReal(std::pow(h.Real(0), static_cast<long double>(h.Int(1))));
      });
    } else if (d.find("Log10(data") != std::string::npos) {
      s.AddRoutine(d, [](HostCall& h) { h.ReturnReal(std::log10(h.Real(0))); });
    } else if (d.find("Writeln") != std::string::npos) {
      s.AddRoutine(d, [&c](HostCall& h) { c.messages.push_back(h.String(0)); });
    } else if (d.find("Readln") != std::string::npos) {
      // Logs the question with a "? " prefix, then hands back and removes the first queued answer.
      s.AddRoutine(d, [&c](HostCall& h) {
        c.messages.push_back("? " + h.String(0));
        std::string a = c.answers.empty() ? "" : c.answers.front();
        if (!c.answers.empty()) c.answers.erase(c.answers.begin());
        h.ReturnString(a);
      });
    } else if (d.find("LeftStr") != std::string::npos) {
      s.AddRoutine(d, [](HostCall& h) {
        // A negative count is clamped to 0, and `substr` clamps a count that runs past the end.
        h.ReturnString(h.String(0).substr(0, std::max<int64_t>(0, h.Int(1))));
      });
    } else if (d.find("Fix(") != std::string::npos) {
      // Larger counts are capped at 18, so `Fix(25)` leaves `decimals` at 18.
      s.AddRoutine(
          d, [&c](HostCall& h) { c.decimals = static_cast<int>(std::min<int64_t>(h.Int(0), 18)); });
    } else if (d.find("Rad(") != std::string::npos) {
      s.AddRoutine(d, [&c](HostCall&) { c.angle = "Rad"; });
    } else if (d.find("Hypot") != std::string::npos) {
      s.AddRoutine(d, [](HostCall& h) { h.ReturnReal(std::hypot(h.Real(0), h.Real(1))); });
    } else if (d.find("ArcCos(") != std::string::npos) {
      s.AddRoutine(d, [](HostCall& h) {
        // The domain_error message becomes the script's run-time error, positioned at the call and
        // catchable as Exception.
        if (h.Real(0) < -1 || h.Real(0) > 1) throw std::domain_error("Invalid argument");
        h.ReturnReal(std::acos(h.Real(0)));
      });
    } else if (d.find(":integer;") != std::string::npos && d.find("function") == 0) {
      // Integer functions floor their argument, so both `Ceil(1.5)` and `Floor(1.5)` return 1.
      s.AddRoutine(d,
                   [](HostCall& h) { h.ReturnInt(static_cast<int64_t>(std::floor(h.Real(0)))); });
    } else if (d.find("procedure") == 0) {
      s.AddRoutine(d, [](HostCall&) {});
    } else if (d.find("string") != std::string::npos) {
      s.AddRoutine(d, [](HostCall& h) { h.ReturnString(h.String(0)); });
    } else {
      // Every remaining real function returns its argument plus 1000, so a sum shows which
      // routines ran.
      s.AddRoutine(d, [](HostCall& h) { h.ReturnReal(h.Real(0) + 1000); });
    }
  }
}

class HostTest : public ::testing::Test {
 protected:
  FakeCalculator calc;
  Script script;
  void SetUp() override { RegisterCalculator(script, calc); }
  // A compile failure is recorded as a test failure, while a run failure only returns false, so
  // tests can expect run-time errors.
  bool Run(const std::string& source) {
    if (!script.Compile(source)) {
      ADD_FAILURE() << script.Error().Text();
      return false;
    }
    return script.Run();
  }
};

}  // namespace

TEST_F(HostTest, ProgramDoublesXAndLeavesTheOthers) {
  calc.x = 21;
  calc.y = 2;
  calc.z = 3;
  calc.t = 4;
  ASSERT_TRUE(Run("begin X := X * 2; end."));
  EXPECT_EQ(calc.x, 42);
  EXPECT_EQ(calc.y, 2);
  EXPECT_EQ(calc.z, 3);
  EXPECT_EQ(calc.t, 4);
}

TEST_F(HostTest, StackCellsKeepFullExtendedPrecision) {
  calc.x = 1.0L / 3;
  // Z is computed in long double; comparing it with the same long double expression confirms the
  // value was never narrowed to double.
  ASSERT_TRUE(Run("begin T := 1; Y := 2; Z := X * 3 - 1; end."));
  EXPECT_EQ(calc.t, 1);
  EXPECT_EQ(calc.y, 2);
  EXPECT_EQ(calc.z, (1.0L / 3) * 3 - 1);
}

TEST_F(HostTest, WritesBeforeAFailureStay) {
  EXPECT_FALSE(
      Run("var z: Integer;\nbegin\n  X := 5;\n  Mem[3] := 7;\n  z := 1 div z;\n  X := 6;\nend."));
  EXPECT_EQ(calc.x, 5);
  EXPECT_EQ(calc.mem[3], 7);
  EXPECT_EQ(script.Error().line, 5);
}

TEST_F(HostTest, MemIsTheRegisterBankItself) {
  calc.mem[0] = 1.5;
  calc.mem[99] = 2.5;
  // `m := Mem` copies the registers, so `m[0] := -1` leaves `mem[0]` alone. Twice doubles the
  // registers: mem[0] goes from 1.5 to 3 and mem[99] from 2.5 to 5, while `m[99]` keeps 2.5. High
  // gives 99 and Length gives 100, for a total of 209.5.
  ASSERT_TRUE(
      Run("var i: Integer; m: ExtendedArray;\n"
          "procedure Twice; var k: Integer; begin for k := 0 to 99 do Mem[k] := Mem[k] * 2; end;\n"
          "begin\n  m := Mem;\n  m[0] := -1;\n  Twice;\n  X := Mem[0] + Mem[99] + m[99] + "
          "High(Mem) + Length(m);\nend."));
  EXPECT_EQ(calc.mem[0], 3);
  EXPECT_EQ(calc.mem[99], 5);
  EXPECT_EQ(calc.x, 3 + 5 + 2.5 + 99 + 100);
  // 100 is one past `High(Mem)`, so the write is rejected.
  EXPECT_FALSE(Run("var i: Integer; begin i := 100; Mem[i] := 1; end."));
  EXPECT_EQ(script.Error().message, "Range check error");
  // Assigning the whole array fills the registers themselves.
  ASSERT_TRUE(
      Run("var m: ExtendedArray; i: Integer;\n"
          "procedure Load; begin Mem := m; end;\n"
          "function Copy3: ExtendedArray; begin Result := Mem; Result[3] := 33; end;\n"
          "begin for i := 0 to 99 do m[i] := i / 4; Mem := m; m[1] := 9; Load; Mem[2] := 5;\n"
          "  Mem := Copy3; end."));
  // Trace: `m[i] = i/4`, then `Mem := m`. Next, `m[1] := 9` followed by Load copies m again,
  // making mem[1] 9 and mem[2] 0.5, and `Mem[2] := 5` changes mem[2]. Finally Copy3 returns a copy
  // with [3] set to 33, and assigning it writes all 100 registers, so mem[99] is 24.75.
  EXPECT_EQ(calc.mem[3], 33);
  EXPECT_EQ(calc.mem[0], 0);
  EXPECT_EQ(calc.mem[1], 9);
  EXPECT_EQ(calc.mem[2], 5);
  EXPECT_EQ(calc.mem[99], 24.75L);
}

TEST_F(HostTest, DisplayObjects) {
  calc.x = 2.5;
  ASSERT_TRUE(
      Run("var i: Integer;\n"
          "begin\n"
          "  MainDisplay.Text := FormatMainDisplay(X);\n"
          "  SecDisplay.Items.Add('first');\n"
          "  SecDisplay.Items.Add('second');\n"
          "  SecDisplay.Items.Insert(0, 'zero');\n"
          "  SecDisplay.Items.Strings[2] := SecDisplay.Items[2] + '!';\n"
          "  SecDisplay.Items.Delete(1);\n"
          "  for i := 0 to SecDisplay.Items.Count - 1 do\n"
          "    UpdateSecDisplay(IntToStr(i) + ':' + SecDisplay.Items.Strings[i]);\n"
          "  MainDisplay.Text := MainDisplay.Text + '|' + SecDisplay.Items.Text;\n"
          "end."));
  // Items go from first,second to zero,first,second, then second gains "!" and index 1 is deleted.
  // The loop bound stays at Count = 2, but UpdateSecDisplay appends to the same list, so the final
  // Text joins four lines.
  EXPECT_EQ(calc.display.text, "2.5000|zero\r\nsecond!\r\n0:zero\r\n1:second!\r\n");
  ASSERT_EQ(calc.tape.lines.size(), 4u);
  EXPECT_EQ(calc.tape.lines[2], "0:zero");
  EXPECT_EQ(calc.tape.lines[3], "1:second!");
  ASSERT_TRUE(Run("begin SecDisplay.Items.Clear; X := SecDisplay.Items.Count; end."));
  EXPECT_EQ(calc.x, 0);
}

TEST_F(HostTest, HostFailureIsARunTimeErrorAtTheCall) {
  // Column 8 is where ArcCos starts in "  X := ArcCos(2);". X keeps 1 because the assignment never
  // completes.
  EXPECT_FALSE(Run("begin\n  X := 1;\n  X := ArcCos(2);\nend."));
  EXPECT_EQ(script.Error().message, "Invalid argument");
  EXPECT_EQ(script.Error().line, 3);
  EXPECT_EQ(script.Error().column, 8);
  EXPECT_EQ(calc.x, 1);
  EXPECT_FALSE(Run("begin\n  SecDisplay.Items.Delete(5);\nend."));
  EXPECT_EQ(script.Error().message, "List index out of bounds (5)");
  // A script can handle a host failure like any other.
  ASSERT_TRUE(
      Run("begin try X := ArcCos(2); except on E: Exception do MainDisplay.Text := E.Message; end; "
          "end."));
  EXPECT_EQ(calc.display.text, "Invalid argument");
}

TEST_F(HostTest, EveryDeclarationIsCallable) {
  // `Fix(25)` checks the cap of 18, and `Log10(100)` reaches the std::log10 branch and gives 2.
  ASSERT_TRUE(Run(
      "var s: string; i: Integer;\n"
      "begin\n"
      "  X := ArcCosh(1) + ArcCot(1) + ArcCoth(2) + ArcCsc(2) + ArcCsch(1) + ArcSec(2) + "
      "ArcSech(0.5)\n"
      "    + ArcSin(0.5) + ArcTanh(0.5) + Cosecant(1) + Cosh(1) + Cot(1) + Coth(1) + Csch(1)\n"
      "    + Log2(8) + LogN(2, 8) + Power(2, 3) + Sec(1) + Sech(1) + Sinh(1) + Tanh(1) + Tan(1);\n"
      "  i := Ceil(1.5) + Floor(1.5) + RandomRange(1, 5);\n"
      "  s := FormatSecDisplay(1) + LeftStr('abc', 2) + RightStr('abc', 2) + MidStr('abc', 2, 1);\n"
      "  CA(); Rad(); Grad(); Deg(); Eng(3); Sci(4); CA; Rad;\n"
      "  Fix(25);\n"
      "  Y := Log10(100);\n"
      "  Z := Log10(2, 10);\n"
      "end."));
  // Each of the 22 stand-ins returns its first argument plus 1000.
  EXPECT_EQ(calc.x, 22032.5L);
  EXPECT_EQ(calc.decimals, 18);
  EXPECT_EQ(calc.angle, "Rad");
  EXPECT_EQ(calc.y, 2);
  EXPECT_EQ(calc.z, 1024);
}

TEST_F(HostTest, HostWritelnAndReadlnReplaceTheConsoleOnes) {
  calc.answers = {"12.5"};
  // Readln logs "? Value?" and returns "12.5", which StrToFloat turns into 12.5, so X becomes 25.
  ASSERT_TRUE(
      Run("var s: string;\nbegin\n  s := Readln('Value?');\n  X := StrToFloat(s) * 2;\n  "
          "Writeln('got ' + s);\nend."));
  EXPECT_EQ(calc.x, 25);
  ASSERT_EQ(calc.messages.size(), 2u);
  EXPECT_EQ(calc.messages[0], "? Value?");
  EXPECT_EQ(calc.messages[1], "got 12.5");
}

TEST_F(HostTest, HooksRunAroundEveryRun) {
  std::vector<std::string> events;
  // The before hook sees X before the program starts. The after hook gets null on success or the
  // error otherwise, and sees the X written before a failure, which is 3 here.
  script.OnBeforeRun(
      [&] { events.push_back("before x=" + std::to_string(static_cast<int>(calc.x))); });
  script.OnAfterRun([&](const orvane::script::ScriptError* e) {
    events.push_back(std::string("after ") + (e ? e->message : "ok") +
                     " x=" + std::to_string(static_cast<int>(calc.x)));
  });
  calc.x = 1;
  ASSERT_TRUE(Run("begin X := 2; end."));
  EXPECT_FALSE(Run("var z: Integer; begin X := 3; z := 1 div z; end."));
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0], "before x=1");
  EXPECT_EQ(events[1], "after ok x=2");
  EXPECT_EQ(events[2], "before x=2");
  EXPECT_EQ(events[3], "after Division by zero x=3");
}

TEST_F(HostTest, BadHostDeclarationIsReported) {
  Script s;
  // The malformed declaration is accepted here and only reported by Compile, with the declaration
  // text inside the message.
  s.AddRoutine("function Broken(x: extended: extended;", [](HostCall&) {});
  EXPECT_FALSE(s.Compile("begin end."));
  EXPECT_NE(s.Error().message.find("function Broken(x: extended: extended;"), std::string::npos);
}

TEST_F(HostTest, CopiedVariablesGoInAndOut) {
  Script s;
  int64_t counter = 41;
  std::string label = "a";
  // A copied variable calls the getter on each read and the setter on each write. `Inc` reads 41
  // and writes 42, and Caption reads "a" and writes "abc42".
  s.AddCopiedVariable(
      "Counter", "Integer", [&](HostCall& h) { h.ReturnInt(counter); },
      [&](HostCall& h) { counter = h.Int(0); });
  s.AddCopiedVariable(
      "Caption", "String", [&](HostCall& h) { h.ReturnString(label); },
      [&](HostCall& h) { label = h.String(0); });
  ASSERT_TRUE(s.Compile("begin Inc(Counter); Caption := Caption + 'bc' + IntToStr(Counter); end."))
      << s.Error().Text();
  ASSERT_TRUE(s.Run()) << s.Error().Text();
  EXPECT_EQ(counter, 42);
  EXPECT_EQ(label, "abc42");
}

// Each program is built to loop forever, including through recursion caught by an empty except and
// through try/finally. A second thread sets the flag after 30 ms, and Run must then fail with the
// interrupted error, so the interrupt escapes any handler.
TEST(ScriptInterrupt, RunawayProgramsStopWhenTheFlagIsSet) {
  const char* programs[] = {
      "begin while True do ; end.",
      "begin repeat until False; end.",
      "var i: Integer; begin while True do begin i := i + 1; Continue; end; end.",
      "var i, j: Integer; begin for i := 1 to MaxInt do for j := 1 to MaxInt do ; end.",
      "var i: Integer; x, s: Extended; begin for i := 1 to MaxInt do begin x := x * 0.5 + 1; "
      "s := s + x; end; end.",
      "procedure P; begin P; end; begin while True do try P; except end; end.",
      "var s: string; begin while True do try s := s + 'x'; if Length(s) > 1000 then s := ''; "
      "finally end; end.",
  };
  for (const char* source : programs) {
    SCOPED_TRACE(source);
    Script s;
    std::atomic<bool> stop{false};
    s.SetInterruptFlag(&stop);
    ASSERT_TRUE(s.Compile(source)) << s.Error().Text();
    std::thread setter([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      stop = true;
    });
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(s.Run());
    // Joined after Run so the thread cannot outlive the `stop` it writes.
    setter.join();
    EXPECT_TRUE(s.Error().interrupted);
    EXPECT_EQ(s.Error().message, "Program interrupted");
    // Generous: the machines running the tests are shared.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
}
