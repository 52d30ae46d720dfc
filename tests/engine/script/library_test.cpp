// Library routines whose results are not fixed text: random numbers and Halt.
#include <gtest/gtest.h>

#include "script_test_util.h"

TEST(ScriptLibrary, RandomStaysInRangeAndRepeatsWithoutRandomize) {
  const char* source =
      "var i, n, bad: Integer; x: Extended;\n"
      "begin\n"
      "  bad := 0;\n"
      "  for i := 1 to 10000 do\n"
      "  begin\n"
      "    x := Random;\n"
      "    if (x < 0) or (x >= 1) then Inc(bad);\n"
      "    n := Random(6);\n"
      "    if (n < 0) or (n > 5) then Inc(bad);\n"
      "    n := RandomRange(10, 5);\n"
      "    if (n < 5) or (n > 9) then Inc(bad);\n"
      "  end;\n"
      "  Writeln(bad, ' ', Random(1000000));\n"
      "end.";
  auto a = script_test::RunSource(source);
  auto b = script_test::RunSource(source);
  ASSERT_TRUE(a.ran) << a.error.Text();
  EXPECT_EQ(a.output.substr(0, 2), "0 ");
  EXPECT_EQ(a.output, b.output);
  auto c = script_test::RunSource("begin Randomize; Writeln(Random(10) < 10); end.");
  EXPECT_EQ(c.output, "TRUE\n");
}

TEST(ScriptLibrary, HaltEndsTheProgramNormally) {
  auto r = script_test::RunSource(
      "procedure Stop; begin Halt; end;\nbegin Writeln('a'); Stop; Writeln('b'); end.");
  EXPECT_TRUE(r.ran) << r.error.Text();
  EXPECT_EQ(r.output, "a\n");
}

TEST(ScriptLibrary, NoFileProcessOrNetworkRoutinesExist) {
  const char* names[] = {"AssignFile",   "Rewrite",    "Reset",      "CloseFile", "ExecuteProcess",
                         "ShellExecute", "DeleteFile", "FileExists", "Assign",    "LoadLibrary"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    auto r = script_test::RunSource(std::string("var f: Integer; begin ") + name + "(f); end.");
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.error.message, std::string("Undeclared identifier: '") + name + "'");
  }
}

TEST(ScriptLibrary, ByteOrderMarkAndWindowsLineEndingsAreAccepted) {
  auto r = script_test::RunSource(
      "\xEF\xBB\xBF"
      "program P;\r\nbegin\r\n  Writeln('ok');\r\n  Writeln(x);\r\nend.\r\n");
  EXPECT_FALSE(r.compiled);
  EXPECT_EQ(r.error.line, 4);
  EXPECT_EQ(r.error.column, 11);
  auto ok = script_test::RunSource(
      "\xEF\xBB\xBF"
      "begin\r\n  Writeln('ok');\r\nend.");
  EXPECT_EQ(ok.output, "ok\n");
}
