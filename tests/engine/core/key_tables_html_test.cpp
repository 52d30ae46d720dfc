// The help's page of keys comes from the mode tables: every mode with a panel button is
// there, with each key's caption and hint as the calculator shows them.
#include <gtest/gtest.h>

#include "engine/calculator/full_calculator.h"
#include "engine/calculator/key_tables_html.h"

namespace orvane {
namespace {

TEST(KeyTablesHtml, EveryModeAndKeyFromTheTables) {
  const std::string html = KeyTablesHtml(AllModes());
  for (const ModeDescriptor* m : AllModes().All()) {
    if (!m->panelName[0]) continue;
    EXPECT_NE(html.find("<h2>" + std::string(m->panelName) + "</h2>"), std::string::npos)
        << m->panelName;
  }
  // Finance, Fn 0: the Edit key, with its keyboard key.
  EXPECT_NE(html.find("<tr><td>B24 (F8)</td><td>Edit</td><td>Edit TVM</td></tr>"),
            std::string::npos);
  // Captions are escaped, the rest is UTF-8 as the keys show it.
  EXPECT_EQ(html.find("<td>X<>Y"), std::string::npos);
  EXPECT_NE(html.find("12÷"), std::string::npos);
  // Powers with a raised x, inverse functions with a raised minus in reading order (the
  // captions' own characters would be reordered or drawn as a loose mark by a browser).
  EXPECT_NE(html.find("<td>B13 (F3)</td><td>y<sup>x</sup></td>"), std::string::npos);
  EXPECT_NE(html.find("<td>10<sup>x</sup></td>"), std::string::npos);
  EXPECT_NE(html.find("<td>Sin\u207B\u00B9</td><td>Arc sine</td>"), std::string::npos);
  EXPECT_EQ(html.find("\u05BE"), std::string::npos);
  // Panel order: Scientific before Finance.
  EXPECT_LT(html.find("<h2>Scientific</h2>"), html.find("<h2>Finance</h2>"));
}

}  // namespace
}  // namespace orvane
