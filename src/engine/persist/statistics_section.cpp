// The statistics section: the count, then X and Y of every sample.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/persist/state_sections.h"

namespace orvane {

namespace {

std::string Item(int i, char axis) {
  return "Data" + std::to_string(i) + axis;
}

void WriteStatistics(SectionWriter& w, const FullCalculator& calc) {
  const stats::SampleList& s = calc.Statistics().Samples();
  w.Integer("Count", static_cast<long long>(s.x.size()));
  for (size_t i = 0; i < s.x.size(); ++i) {
    w.Real(Item(static_cast<int>(i), 'X'), s.x[i]);
    w.Real(Item(static_cast<int>(i), 'Y'), s.y[i]);
  }
}

// No key or editor makes a sample that is no number; one in the file is damage.
Real ReadSample(SectionReader& r, const std::string& item) {
  const Real v = r.Real(item);
  if (!std::isfinite(v)) r.Fail(item, "not a finite number");
  return v;
}

// Samples are taken in file order: a damaged one stops the load with the samples before
// it kept, as everything else read before a failure is.
void ReadStatistics(SectionReader& r, StateBeingRead& state) {
  // A file from before the section existed has no statistics: nothing to read.
  if (!r.SectionPresent()) return;
  const long long count = r.IntegerOr("Count", -1);
  if (count < 0) r.Fail("Count", "not a count of samples");
  std::vector<Real> xs, ys;
  // The count is only a claim: the lists grow with what is really there beyond a modest
  // start, so a damaged count costs no memory before its samples fail to read.
  xs.reserve(static_cast<size_t>(std::min<long long>(count, 1 << 16)));
  ys.reserve(xs.capacity());
  try {
    for (long long i = 0; i < count; ++i) {
      const int n = static_cast<int>(std::min<long long>(i, 1LL << 30));
      if (i >= (1LL << 30)) r.Fail(Item(n, 'X'), "too many samples");
      const Real x = ReadSample(r, Item(n, 'X'));
      const Real y = ReadSample(r, Item(n, 'Y'));
      xs.push_back(x);
      ys.push_back(y);
    }
  } catch (const ReadStop&) {
    state.calc.Statistics().Replace(xs, ys);
    throw;
  }
  state.calc.Statistics().Replace(xs, ys);
}

}  // namespace

const StateSection kStatisticsSection{"Statistics", WriteStatistics, ReadStatistics, nullptr};

}  // namespace orvane
