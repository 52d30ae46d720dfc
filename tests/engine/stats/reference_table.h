#pragma once
// Reads the reference fixtures written by reference/make_reference.py: one record per
// line, fields separated by '|', '#' lines are comments.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

// EXPECT_NEAR compares in double, where 1754! is infinite and 1e-18 vanishes next to 1;
// this compares in extended precision.
#define EXPECT_LD_NEAR(a, b, tolerance)                                           \
  EXPECT_LE(std::fabs(static_cast<long double>(a) - static_cast<long double>(b)), \
            static_cast<long double>(tolerance))                                  \
      << #a << " = " << static_cast<long double>(a) << ", " << #b << " = "        \
      << static_cast<long double>(b)

namespace orvane::stats::testing {

using Fields = std::vector<std::string>;

inline std::vector<Fields> ReadReference(const std::string& fileName) {
  std::ifstream in(std::string(ORVANE_TEST_DATA) + "/" + fileName);
  std::vector<Fields> records;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    Fields fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '|')) fields.push_back(field);
    records.push_back(fields);
  }
  return records;
}

inline long double ToReal(const std::string& text) {
  if (text == "inf") return std::numeric_limits<long double>::infinity();
  return std::strtold(text.c_str(), nullptr);
}

}  // namespace orvane::stats::testing
