/*
 * Turns doubles into the tracer's texts and reads bound fields back into doubles. It writes the
 * calculator's decimal separator for '.', and on input accepts either it or a comma; ReadField
 * changes its output only on success.
 */
#include "engine/graph/tracer_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/formula/number_text.h"

namespace orvane::graph {

std::string FixedText(double value, int decimals, char decimalSep) {
  decimals = std::clamp(decimals, 0, 18);
  char buf[400];  // the largest double has 309 digits before the point
  const int n = std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  // snprintf returns the length it wanted, or a negative number on error; the clamp keeps the copy
  // inside buf.
  std::string text(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
  std::replace(text.begin(), text.end(), '.', decimalSep);
  return text;
}

std::string GeneralText(double value, char decimalSep) {
  if (value == 0) value = 0;  // no "-0"
  std::string text = formula::FormatNumber(value);
  std::replace(text.begin(), text.end(), '.', decimalSep);
  return text;
}

bool ReadField(const std::string& text, char decimalSep, double& value) {
  std::string t = text;
  std::replace(t.begin(), t.end(), decimalSep, '.');
  std::replace(t.begin(), t.end(), ',', '.');
  if (t.empty() || t == "-") return false;
  double v = 0;
  if (!formula::ParseNumberText(t, v) || !std::isfinite(v)) return false;
  value = v;
  return true;
}

}  // namespace orvane::graph
