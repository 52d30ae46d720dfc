// Programs started from the Custom keys: what reaches the stack, LastX, the registers, the
// settings and the display, after a success, a compile error and a run-time error.
#include <cmath>

#include "engine/programs/program_editor.h"
#include "programs_test_util.h"

namespace orvane::test {
namespace {

struct RunCase {
  const char* program;
  std::array<Real, 4> stack;  // X..T after the run, from 21 3 2 1
  const char* display;        // null: not checked
};

TEST_F(ProgramsTest, RunsFromAKey) {
  const RunCase cases[] = {
      {"begin X := X * 2; end.", {42, 3, 2, 1}, nullptr},
      {"begin T := 10; Y := 20; end.", {21, 20, 2, 10}, nullptr},
      {"begin X := Y + Z + T; Y := 0; end.", {6, 0, 2, 1}, nullptr},
      // A run-time error: X as the program had it, Y..T as they were.
      {"var i: Integer;\nbegin\n  X := 5; Y := 9;\n  i := 1 div (i - i);\nend.", {5, 3, 2, 1},
       "Execution error"},
      // A compile error touches nothing.
      {"begin X := 5 end end.", {21, 3, 2, 1}, "Compilation error"},
      {"begin X := ArcCos(2); end.", {21, 3, 2, 1}, "Execution error"},
      {"begin X := 7; X := LogN(1, 2); end.", {7, 3, 2, 1}, "Execution error"},
      {"begin X := Ceil(1E10); end.", {21, 3, 2, 1}, "Execution error"},
      {"begin X := Floor(-3.5); end.", {-4, 3, 2, 1}, nullptr},
      {"begin MainDisplay.Text := 'hello'; end.", {21, 3, 2, 1}, "hello"},
      {"begin X := Log10(2, 10); Y := Log10(2, -1); end.", {1024, 0.5, 2, 1}, nullptr},
      {"begin X := Power(2, 10); Y := Power(4, 0.5); end.", {1024, 2, 2, 1}, nullptr},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.program);
    Write(1, c.program);
    Stack(21, 3, 2, 1);
    Keys("k:F1");
    EXPECT_EQ(S().stack, c.stack);
    EXPECT_EQ(S().lastX, 21);
    if (c.display) {
      EXPECT_EQ(calc.Display(), c.display);
    }
  }
}

TEST_F(ProgramsTest, MessagesBeepAndEndTheEntry) {
  Write(1, "begin X := 5 end end.");
  Keys("12 k:F1");
  EXPECT_EQ(seen.messages, std::vector<std::string>{"Compilation error"});
  EXPECT_EQ(seen.beeps, 1);
  Keys("3");  // a new number after the message
  EXPECT_EQ(S().stack[0], 3);
  EXPECT_EQ(S().stack[1], 12);
}

TEST_F(ProgramsTest, RegistersAreWrittenInPlaceAndStayAfterAFailure) {
  Write(2, "var i: Integer;\nbegin\n  Mem[3] := 7;\n  Mem[99] := Mem[99] + 1;\n  i := 1 div (i - i);\nend.");
  EditState(calc, [](CalcState& s) { s.registers[99] = 41; });
  Keys("k:F2");
  EXPECT_EQ(S().registers[3], 7);
  EXPECT_EQ(S().registers[99], 42);
  EXPECT_EQ(calc.Display(), "Execution error");
  // Undo takes the program's writes back like a key's.
  EXPECT_TRUE(calc.Undo());
  EXPECT_EQ(S().registers[3], 0);
}

TEST_F(ProgramsTest, FormatAndAngleChangeTheLabelNotTheDisplay) {
  struct Case {
    const char* program;
    NumberFormat format;
    int decimals;
    AngleMode angle;
  };
  const Case cases[] = {
      {"begin Fix(25); end.", NumberFormat::Fix, 18, AngleMode::Rad},
      {"begin Fix(-3); end.", NumberFormat::Fix, 0, AngleMode::Rad},
      {"begin Sci(4); Deg; end.", NumberFormat::Sci, 4, AngleMode::Deg},
      {"begin Eng(2); Grad(); end.", NumberFormat::Eng, 2, AngleMode::Grad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    Write(1, c.program);
    Keys("BRad 5 k:F1");
    EXPECT_EQ(S().format, c.format);
    EXPECT_EQ(S().decimals, c.decimals);
    EXPECT_EQ(S().angle, c.angle);
    EXPECT_EQ(calc.Display(), "5");  // not redrawn
  }
  Write(1, "begin Fix(2); Deg; end.");
  Keys("k:F1");
  EXPECT_NE(calc.StatusLabel().find("Deg"), std::string::npos) << calc.StatusLabel();
  Keys("1.23456 k:Return");
  EXPECT_EQ(calc.Display(), "1,23");
}

TEST_F(ProgramsTest, TrigonometryIsInRadiansWhateverTheMode) {
  Write(1, "begin X := ArcSin(1) * 2; Y := Tan(Pi / 4); end.");
  Keys("BDeg 0 k:F1");
  EXPECT_NEAR(static_cast<double>(S().stack[0]), M_PI, 1E-15);
  EXPECT_NEAR(static_cast<double>(S().stack[1]), 1, 1E-15);
}

TEST_F(ProgramsTest, KeysRunTheirProgramAtEachFnLevel) {
  for (int n = 1; n <= 36; ++n)
    Write(n, "begin X := " + std::to_string(n) + "; end.", "P" + std::to_string(n));
  Keys("B25");  // Fn 1
  EXPECT_EQ(Caption(KeyId::B32), "P22");
  EXPECT_EQ(Caption(KeyId::B33), "P23");
  EXPECT_EQ(calc.Face(KeyId::B32).hint, "");
  Keys("B32");
  EXPECT_EQ(S().stack[0], 22);
  Keys("B33");
  EXPECT_EQ(S().stack[0], 23);
  Keys("B25");  // Fn 2
  EXPECT_EQ(Caption(KeyId::B11), "P25");
  Keys("k:F12");
  EXPECT_EQ(S().stack[0], 36);
  EXPECT_EQ(S().fn, 2);  // a run changes no level
}

TEST_F(ProgramsTest, AKeyWithoutAProgramDoesNothing) {
  Keys("7 k:Return 8");
  const CalcState before = S();
  Keys("k:F5");
  EXPECT_EQ(S().stack, before.stack);
  EXPECT_EQ(S().lastX, before.lastX);
  EXPECT_EQ(calc.Display(), "8");
  EXPECT_TRUE(seen.messages.empty());
  // An empty program exists: it runs and leaves the stack as it was.
  Write(5, "");
  Keys("k:F5");
  EXPECT_EQ(calc.Display(), "Compilation error");
}

TEST_F(ProgramsTest, DisplaysAndTape) {
  Write(1,
        "begin\n  SecDisplay.Items.Add('first');\n  UpdateSecDisplay(FormatSecDisplay(X));\n"
        "  MainDisplay.Text := FormatMainDisplay(X) + '/' + IntToStr(SecDisplay.Items.Count)\n"
        "    + SecDisplay.Items[0];\nend.");
  Keys("BFix tb:2 2.5 k:F1");
  EXPECT_EQ(TapeLines(calc), (std::vector<std::string>{"first", "2,5" + std::string(24, ' ')}));
  EXPECT_EQ(calc.Display(), "2,50/2first");
  Write(1, "var s: string; begin X := 1; s := SecDisplay.Items[5]; end.");
  Keys("k:F1");
  EXPECT_EQ(calc.Display(), "Execution error");
  // A line longer than the tape keeps is cut like any tape line.
  Write(1, "begin SecDisplay.Items.Add(StringOfChar('a', 300)); end.");
  Keys("k:F1");
  EXPECT_EQ(TapeLines(calc).back().size(), 255u);
}

// The editor's caret after a run-time error stands on the character where the error is,
// whatever precedes it on its line ("é" is two bytes).
TEST_F(ProgramsTest, TheEditorsCaretCountsCharacters) {
  auto caretAfterRun = [this](const std::string& text) {
    EditProgram(calc, 4);
    EditorOf(calc).code = "var i: Integer; s: string;\nbegin\n  i := 0; s := '" + text +
                          "'; X := 1 div i;\nend.";
    EditorExecute(calc);
    EditorClose(calc);
    return std::pair(EditorOf(calc).caretLine, EditorOf(calc).caretColumn);
  };
  const auto plain = caretAfterRun("ee");
  EXPECT_EQ(plain.first, 3);
  EXPECT_GT(plain.second, 20);
  EXPECT_EQ(caretAfterRun("\xC3\xA9\xC3\xA9"), plain);
}

// The tape's lines edited as a list: each step on the stored lines, saved as they stand.
TEST_F(ProgramsTest, TapeLinesEditedAsAList) {
  Write(1,
        "begin\n  SecDisplay.Items.Clear;\n  SecDisplay.Items.Add('a');\n"
        "  SecDisplay.Items.Add('c');\n  SecDisplay.Items.Insert(1, 'b');\n"
        "  SecDisplay.Items.Insert(3, 'd');\n  SecDisplay.Items[0] := 'A';\n"
        "  SecDisplay.Items.Delete(3);\n"
        "  X := SecDisplay.Items.IndexOf('c') * 10 + SecDisplay.Items.IndexOf('zz');\nend.");
  Keys("1 k:Return 2 k:F1");
  EXPECT_EQ(TapeLines(calc), (std::vector<std::string>{"A", "b", "c"}));
  EXPECT_EQ(S().stack[0], 19);
  // A bad index is a run-time error; what the program did before it stays, as Mem does.
  Write(2, "begin SecDisplay.Items.Delete(0); SecDisplay.Items.Insert(9, 'x'); end.");
  Keys("k:F2");
  EXPECT_EQ(calc.Display(), "Execution error");
  EXPECT_EQ(TapeLines(calc), (std::vector<std::string>{"b", "c"}));
  // The tape keeps its last 100 lines whatever a program inserts.
  Write(3, "var i: Integer; begin for i := 1 to 120 do SecDisplay.Items.Insert(0, IntToStr(i)); end.");
  Keys("k:F3");
  EXPECT_EQ(TapeLines(calc).size(), 100u);
  EXPECT_EQ(TapeLines(calc).back(), "c");
}

TEST_F(ProgramsTest, WritelnAndReadln) {
  host.lines = {"12.5", "3"};
  Write(1,
        "var s: string; n: Integer;\nbegin\n  s := Readln('Value?');\n  Readln(n);\n"
        "  X := StrToFloat(s) * n;\n  Writeln('got ' + s);\n  Writeln('n=', n, ' x=', X:6:2);\n"
        "  Write('no end');\nend.");
  Keys("k:F1");
  EXPECT_EQ(S().stack[0], 37.5L);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"ReadLine Value?", "ReadLine "}));
  EXPECT_EQ(P().Messages(),
            (std::vector<std::string>{"got 12.5", "n=3 x= 37.50", "no end"}));
  // Cancel gives ''.
  Write(2, "begin MainDisplay.Text := '[' + Readln('q') + ']'; end.");
  Keys("k:F2");
  EXPECT_EQ(calc.Display(), "[]");
}

TEST_F(ProgramsTest, StringRoutinesCountCharacters) {
  Write(1,
        "begin MainDisplay.Text := LeftStr('été€', 2) + '|' + RightStr('été€', 2) + '|' +\n"
        "  MidStr('été€', 2, 2) + '|' + LeftStr('ab', -1) + MidStr('ab', 5, 1) + RightStr('ab', 9);\n"
        "end.");
  Keys("k:F1");
  EXPECT_EQ(calc.Display(), "ét|é€|té|ab");
}

TEST_F(ProgramsTest, ClearAllFromAProgram) {
  Write(1, "begin Mem[1] := 4; CA; X := 9; end.");
  Keys("1 k:Return 2 k:F1");
  EXPECT_EQ(S().registers[1], 0);
  EXPECT_EQ(S().stack[0], 9);
  EXPECT_EQ(S().stack[1], 1);  // the cells go back after the run
  EXPECT_TRUE(calc.GetTape().Count() == 0);
}

}  // namespace
}  // namespace orvane::test

namespace orvane::test {
namespace {

// The language's own Writeln and Readln forms next to the calculator's one-string ones.
TEST_F(ProgramsTest, EveryWritelnFormReachesTheMessageList) {
  host.lines = {"7"};
  Write(1,
        "var i: Integer; s: string;\nbegin\n  Writeln(42);\n  Writeln(1 div 1, 'a');\n"
        "  Writeln;\n  Writeln(FormatMainDisplay(2));\n  Readln(s);\n  Writeln(s + '!');\n"
        "  Writeln(Readln('q') + '?');\nend.");
  Keys("BFix tb:1 k:F1");
  EXPECT_EQ(P().Messages(), (std::vector<std::string>{"42", "1a", "", "2,0", "7!", "?"}));
  EXPECT_EQ(calc.Display(), "0,0");
}

}  // namespace
}  // namespace orvane::test
