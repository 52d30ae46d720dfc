#pragma once
// Reads the reference fixtures written by reference/make_reference.py: one record per
// line, fields separated by '|', '#' lines are comments.
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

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
