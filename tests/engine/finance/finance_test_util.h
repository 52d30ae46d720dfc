#pragma once
// A calculator in Finance mode, driven with the keys' captions as a user reads them:
// "12 IYR 1000 PV 12 n PMT" types 12, presses I/YR, and so on. "-100" types 100 and +/-,
// "1e9" types 1, EEx, 9. The decimal separator is "." so tape texts read naturally.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "support/drive.h"
#include "engine/calculator/full_calculator.h"
#include "engine/finance/finance_registers.h"

namespace orvane::test {

inline std::string FinanceTokens(const std::string& line) {
  static const std::map<std::string, std::string> kKeys = {
      // Fn 0
      {"IYR", "B11"},
      {"n", "B12"},
      {"PV", "B13"},
      {"FV", "B14"},
      {"PMT", "B21"},
      {"Amort", "B22"},
      {"Timing", "B23"},
      {"Edit", "B24"},
      {"Div12", "B31"},
      {"Mul12", "B32"},
      {"PYR", "B33"},
      {"ClF", "B34"},
      // Fn 1
      {"Nom", "B11"},
      {"Eff", "B12"},
      {"CFj", "B13"},
      {"Nj", "B14"},
      {"IRR", "B21"},
      {"NPV", "B22"},
      {"NFV", "B23"},
      {"PctT", "B31"},
      {"DPct", "B32"},
      // Fn 2
      {"GM", "B11"},
      {"SP", "B12"},
      {"CP", "B13"},
      {"VAT", "B14"},
      {"Coef", "B21"},
      {"MKU", "B22"},
      {"GP", "B23"},
      {"Pct", "B33"},
      {"ClM", "B34"},
      // every mode
      {"Enter", "B85"},
      {"Fn", "B25"},
      {"CA", "B84"},
      {"Swap", "B65"},
      {"Chs", "B73"},
  };
  std::istringstream in(line);
  std::string tok, out;
  while (in >> tok) {
    if (auto k = kKeys.find(tok); k != kKeys.end()) {
      out += k->second + " ";
      continue;
    }
    bool negative = tok.size() > 1 && tok[0] == '-';
    if (negative) tok.erase(0, 1);
    if (auto e = tok.find_first_of("eE");
        e != std::string::npos && tok.size() > 1 && isdigit(static_cast<unsigned char>(tok[0]))) {
      out += tok.substr(0, e) + " B82 " + tok.substr(e + 1) + " ";
    } else {
      out += tok + " ";
    }
    if (negative) out += "B73 ";
  }
  return out;
}

class FinanceTest : public ::testing::Test {
 protected:
  FinanceTest() {
    Drive(calc, "BDSPoint B15 BMode2");
    calc.TakeEvents();
  }
  // Types the line; returns the messages shown on the way.
  std::vector<std::string> Run(const std::string& line) {
    Seen seen;
    Drive(calc, FinanceTokens(line), &seen);
    for (const Event& e : seen.events)
      if (e.kind == EventKind::ErrorBox) errorBoxes.push_back(e.text);
    return seen.messages;
  }
  FinanceRegisters& F() { return calc.Finance(); }
  const CalcState& S() const { return calc.State(); }
  std::vector<std::string> Tape() const { return TapeLines(calc); }
  // The last n tape lines.
  std::vector<std::string> LastLines(size_t n) const {
    auto all = Tape();
    if (all.size() < n) return all;
    return {all.end() - static_cast<long>(n), all.end()};
  }
  std::string Caption(KeyId k) const { return calc.Face(k).caption; }
  std::string Hint(KeyId k) const { return calc.Face(k).hint; }

  FullCalculator calc;
  std::vector<std::string> errorBoxes;
};

// Cents: a value rounded to hundredths, for comparisons with published tables.
inline double Cents(long double v) {
  return static_cast<double>(std::nearbyint(v * 100) / 100);
}

}  // namespace orvane::test
