// The summary keys of Fn level 2: they overwrite X (and Y for the paired ones) with values
// of the statistics data, without LastX, lift or drop.
#include <cmath>
#include <optional>

#include "engine/stats/stat_keys.h"
#include "engine/texts/fault_texts.h"

namespace orvane::stats {

namespace {

// One key's result: X always, and Y only for the paired values.
struct Placed {
  Real x;
  std::optional<Real> y;
};

// The Y line first. A value the stack cannot hold (sums beyond the range) changes nothing.
void Place(Calculator& c, std::optional<Placed> v, const char* xLabel, const char* yLabel) {
  c.BeginOperation();
  // An empty result shows Data Error. This happens with too few samples, or a zero Y sum for the
  // weighted mean.
  if (!v) {
    c.ShowError(texts::kDataError);
    return;
  }
  if (!std::isfinite(v->x) || (v->y && !std::isfinite(*v->y))) {
    c.ShowError(texts::kOverflow);
    return;
  }
  if (v->y) {
    c.SetLevel(1, *v->y);
    c.AppendTape(" " + c.FormatTape(*v->y) + yLabel);
  }
  c.SetX(v->x);
  c.AppendTape(" " + c.FormatTape(v->x) + xLabel);
  c.ShowX();
}

const TStatistic& Stat(const Calculator& c) { return Data(c).Accumulator(); }

}  // namespace

// Edit and Reg change no value; they only post an event to open the editor or the statistics page.
void KeyEditData(Calculator& c) {
  c.BeginOperation();
  c.PostEvent(EventKind::OpenStatEditor);
}

void KeyRegression(Calculator& c) {
  c.BeginOperation();
  c.PostEvent(EventKind::OpenStatistics);
}

void KeyMin(Calculator& c) {
  // Min, max, the sums and the count are placed with no check on the number of samples.
  const TStatistic& s = Stat(c);
  Place(c, Placed{s.MinX, s.MinY}, "MinX", "MinY");
}

void KeyMax(Calculator& c) {
  const TStatistic& s = Stat(c);
  Place(c, Placed{s.MaxX, s.MaxY}, "MaxX", "MaxY");
}

void KeyMean(Calculator& c) {
  const TStatistic& s = Stat(c);
  std::optional<Placed> v;
  // Needs at least one sample; with Count 0 the key shows Data Error.
  if (s.Count > 0) v = Placed{s.Mean().x, s.Mean().y};
  Place(c, v, "Mean X", "Mean Y");
}

void KeyWeightedMean(Calculator& c) {
  const TStatistic& s = Stat(c);
  std::optional<Placed> v;
  // Needs a sample and a nonzero Y sum. Only WMean X is placed, and Y is left as it was.
  if (s.Count > 0 && s.SumY != 0) v = Placed{s.WeightedMean(), std::nullopt};
  Place(c, v, "WMean X", "");
}

void KeyPopulationSD(Calculator& c) {
  const TStatistic& s = Stat(c);
  std::optional<Placed> v;
  // Both deviations need at least two samples, so Count 1 shows Data Error.
  if (s.Count > 1) v = Placed{s.PopulationStdDev().x, s.PopulationStdDev().y};
  Place(c, v, "Psd X", "Psd Y");
}

void KeySampleSD(Calculator& c) {
  const TStatistic& s = Stat(c);
  std::optional<Placed> v;
  if (s.Count > 1) v = Placed{s.SampleStdDev().x, s.SampleStdDev().y};
  Place(c, v, "Ssd X", "Ssd Y");
}

void KeyCount(Calculator& c) {
  // The count is placed even when it is zero, so empty data gives N = 0.
  Place(c, Placed{static_cast<Real>(Stat(c).Count), std::nullopt}, "N", "");
}

void KeySums(Calculator& c) {
  const TStatistic& s = Stat(c);
  Place(c, Placed{s.SumX, s.SumY}, "Sum X", "Sum Y");
}

void KeySquareSums(Calculator& c) {
  const TStatistic& s = Stat(c);
  Place(c, Placed{s.SumX2, s.SumY2}, "Sum X*X", "Sum Y*Y");
}

void KeyProductSum(Calculator& c) {
  // The product sum is a single value, so only X changes.
  Place(c, Placed{Stat(c).SumXY, std::nullopt}, "Sum X*Y", "");
}

}  // namespace orvane::stats
