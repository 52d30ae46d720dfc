/*
 * Compiles and runs a one-line program and checks that Writeln joins its arguments and ends the
 * line.
 */
#include <gtest/gtest.h>

#include "engine/script/script.h"

TEST(ScriptSmoke, Hello) {
  orvane::script::Script s;
  std::string out;
  s.SetOutput([&](const std::string& t) { out += t; });
  ASSERT_TRUE(s.Compile("begin Writeln('hi ', 1 + 2); end.")) << s.Error().Text();
  ASSERT_TRUE(s.Run()) << s.Error().Text();
  EXPECT_EQ(out, "hi 3\n");
}
