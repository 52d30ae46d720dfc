/*
 * Holds everything the Regression page shows and computes it from a StatisticsData. Refresh fills
 * the named statistic fields from the accumulator, sizes the plot window from the data's extremes,
 * and then calls FitCurve. FitCurve transforms the samples for the chosen method, fits them with
 * PolyFit, stores the curve with its title, formula and correlation, and writes residuals back
 * into the data. The estimates and the wheel, drag and flick handlers then work on the stored
 * curve and window. Every window change passes through Accept, which keeps the current window if
 * the new one is unusable.
 */
#include "engine/stats/regression_page.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_text.h"

namespace orvane::stats {

namespace {

// The page's fields in display order. ShowDescriptiveStatistics tells EX and EY apart from the
// rest by the second character.
constexpr const char* kFieldNames[] = {
    "EMean1",   "ESD1",       "ECOV1",      "ESkewness1",    "EKurtosis1",
    "EMean2",   "ESD2",       "ECOV2",      "ESkewness2",    "EKurtosis2",
    "EWeightedMean", "ECovariance", "ECorrelationFactor", "EX", "EY",
};

constexpr char kNone[] = "-";

std::string Fixed(Real v, const DisplaySettings& s) {
  // Infinite or NaN results show as "-" instead of digits.
  if (!std::isfinite(v)) return kNone;
  return Number(v, s.decimals, s.groupSep, s.decimalSep);
}

std::string Fixed(const std::optional<Real>& v, const DisplaySettings& s) {
  return v ? Fixed(*v, s) : std::string(kNone);
}

// "%.*g" with the decimals as significant digits, as the legend shows a coefficient.
std::string Short(Real v, const DisplaySettings& s) {
  return General(v, s.decimals, 0, s.decimalSep);
}

// A coefficient in the formula the formula engine reads: "." and every digit of it.
std::string Exact(Real v) {
  return General(v, 17, 0, '.');
}

// "+" before a positive term that follows another.
void Term(std::string& text, Real c, bool first, const std::string& digits) {
  // Only a positive term after the first gets a sign added here; the first term and negative ones
  // are appended as the digits stand.
  if (c > 0 && !first) text += "+";
  text += digits;
}

}  // namespace

Real FittedCurve::ValueAt(Real x) const {
  const auto& c = coefficients;
  switch (method) {
    case FitMethod::Polynomial: {
      Real sum = 0;
      // Horner from the highest power. For c {1, 2, 3} at x = 2: 3, then 3·2 + 2 = 8, then 8·2 + 1
      // = 17.
      for (size_t j = c.size(); j-- > 0;) sum = sum * x + c[j];
      return sum;
    }
    case FitMethod::Power:
      // A negative base with a non-integral exponent has no real power, so NaN is returned.
      if (x < 0 && c[1] != std::floor(c[1])) return NAN;
      return std::exp(c[0]) * std::pow(x, c[1]);
    case FitMethod::Exponential:
      return std::exp(c[1] * x + c[0]);
  }
  return NAN;
}

Real FittedCurve::SlopeAt(Real x) const {
  const auto& c = coefficients;
  switch (method) {
    case FitMethod::Polynomial: {
      Real sum = 0;
      // Horner on the derivative's coefficients j·c[j]. For c {1, 2, 3} at x = 2: 6, then 6·2 + 2
      // = 14, which is 2 + 6x.
      for (size_t j = c.size(); j-- > 1;) sum = sum * x + static_cast<Real>(j) * c[j];
      return sum;
    }
    case FitMethod::Power:
      if (x < 0 && c[1] != std::floor(c[1])) return NAN;
      return std::exp(c[0]) * c[1] * std::pow(x, c[1] - 1);
    case FitMethod::Exponential:
      return c[1] * std::exp(c[1] * x + c[0]);
  }
  return NAN;
}

bool EnoughDataToFit(const StatisticsData& data) {
  if (data.Count() <= 2) return false;
  const auto& ys = data.Samples().y;
  return std::any_of(ys.begin(), ys.end(), [](Real y) { return y != 0; });
}

RegressionPage::RegressionPage() {
  for (const char* name : kFieldNames) fields_.emplace_back(name, kNone);
  // The estimate inputs start empty, while every result field starts as "-".
  SetField("EX", "");
  SetField("EY", "");
}

void RegressionPage::SetField(std::string_view name, std::string text) {
  // Every entry with that name is set; an unknown name changes nothing.
  for (auto& [n, t] : fields_)
    if (n == name) t = std::move(text);
}

const std::string& RegressionPage::Field(std::string_view name) const {
  for (const auto& [n, t] : fields_)
    if (n == name) return t;
  // An unknown name gets a reference to one static empty string, which lives for the whole
  // process.
  static const std::string none;
  return none;
}

void RegressionPage::SetMethod(FitMethod method) {
  method_ = method;
  terms_ = 2;
}

void RegressionPage::SetTerms(int terms) {
  terms_ = std::clamp(terms, 1, 5);
}

void RegressionPage::Refresh(StatisticsData& data, const DisplaySettings& s) {
  ShowDescriptiveStatistics(data, s);
  SetRegressionWindow(data.Accumulator());
  FitCurve(data, s);
}

void RegressionPage::ShowDescriptiveStatistics(const StatisticsData& data,
                                               const DisplaySettings& s) {
  const TStatistic& t = data.Accumulator();
  // With no samples, every statistic goes back to "-", but the correlation and the estimate fields
  // keep their texts.
  if (t.Count <= 0) {
    for (const char* name : kFieldNames)
      if (std::string_view(name) != "ECorrelationFactor" && name[1] != 'X' && name[1] != 'Y')
        SetField(name, kNone);
    return;
  }
  SetField("EWeightedMean", t.SumY != 0 ? Fixed(t.WeightedMean(), s) : kNone);
  SetField("ECovariance", Fixed(t.Covariance(), s));
  const auto mean = t.Mean();
  const auto sd = t.SampleStdDev();
  const auto cv = t.CoefOfVariation();
  SetField("EMean1", Fixed(mean.x, s));
  SetField("EMean2", Fixed(mean.y, s));
  SetField("ESD1", Fixed(sd.x, s));
  SetField("ESD2", Fixed(sd.y, s));
  SetField("ECOV1", Fixed(cv.x, s));
  SetField("ECOV2", Fixed(cv.y, s));
  // Skewness is shown only from three samples on.
  if (t.Count >= 3) {
    const auto skew = t.UnbiasedSkewness();
    SetField("ESkewness1", Fixed(skew.x, s));
    SetField("ESkewness2", Fixed(skew.y, s));
  } else {
    SetField("ESkewness1", kNone);
    SetField("ESkewness2", kNone);
  }
  const auto kurt = t.Kurtosis();
  SetField("EKurtosis1", Fixed(kurt.x, s));
  SetField("EKurtosis2", Fixed(kurt.y, s));
}

void RegressionPage::SetRegressionWindow(const TStatistic& t) {
  PlotWindow w;
  // A tenth of each spread is left as margin below the minimum and, through upper, above the
  // maximum.
  const Real spreadX = std::fabs(t.MaxX - t.MinX);
  const Real spreadY = std::fabs(t.MaxY - t.MinY);
  w.xmin = t.MinX - 0.1L * spreadX;
  w.ymin = t.MinY - 0.1L * spreadY;
  // 1.1 times the largest value leaves a margin right of data near zero. For negative data
  // it would cut the largest value off, and for data far from zero (years) it would crush
  // them against the left edge: there the margin is the spread's tenth.
  auto upper = [](Real max, Real spread) {
    const Real scaled = std::max(1.1L * max, max + 0.1L * spread);
    // Max 10 with spread 10 gives 11. Years up to 2020 with spread 20 would get 2222, more than a
    // spread beyond, so they get 2022. Max -5 with spread 10 gives -4. If every X is 3, both ends
    // stay 3 and Widen turns them into 2 and 4.
    return scaled - max > spread ? max + 0.1L * spread : scaled;
  };
  w.xmax = upper(t.MaxX, spreadX);
  w.ymax = upper(t.MaxY, spreadY);
  Widen(w.xmin, w.xmax);
  Widen(w.ymin, w.ymax);
  window_ = w;
}

void RegressionPage::FitCurve(StatisticsData& data, const DisplaySettings& s) {
  // Everything the last fit left is cleared first, so each early return below leaves no curve,
  // title, formula or correlation.
  fitFormula_.clear();
  fitTitle_.clear();
  curve_.reset();
  correlation_.reset();
  SetField("ECorrelationFactor", kNone);
  if (!EnoughDataToFit(data)) {
    plotMessage_ = kNotEnoughData;
    return;
  }
  const SampleList& samples = data.Samples();
  const int n = data.Count();
  // Only the first Count samples are fitted.
  std::vector<Real> xs(samples.x.begin(), samples.x.begin() + n);
  std::vector<Real> ys(samples.y.begin(), samples.y.begin() + n);
  // The power fit is a straight line in ln X and ln Y, and the exponential fit a straight line in
  // X and ln Y. For a power fit, the Y test below cannot fail any more, because every Y was
  // already checked here.
  if (method_ == FitMethod::Power) {
    if (std::any_of(xs.begin(), xs.end(), [](Real v) { return !(v > 0); }) ||
        std::any_of(ys.begin(), ys.end(), [](Real v) { return !(v > 0); })) {
      plotMessage_ = "A power fit needs every X and Y above 0";
      return;
    }
    for (Real& v : xs) v = std::log(v);
  }
  if (method_ != FitMethod::Polynomial) {
    if (std::any_of(ys.begin(), ys.end(), [](Real v) { return !(v > 0); })) {
      plotMessage_ = "An exponential fit needs every Y above 0";
      return;
    }
    for (Real& v : ys) v = std::log(v);
  }
  // In log space the fit is a line with two coefficients. A polynomial gets no more terms than
  // there are samples, so 5 terms over 3 samples fit 3.
  const int m = method_ == FitMethod::Polynomial ? std::min(terms_, n) : 2;
  PolyFitResult fit;
  try {
    // Any std::exception from the fit is reported with the same message as non-finite
    // coefficients.
    fit = PolyFit(xs, ys, m, n);
  } catch (const std::exception&) {
    // All X alike: no curve through them can be told apart from another.
    plotMessage_ = "No curve fits these data";
    return;
  }
  const auto& c = fit.coefficients;
  if (!std::all_of(c.begin(), c.end(), [](Real v) { return std::isfinite(v); })) {
    plotMessage_ = "No curve fits these data";
    return;
  }
  plotMessage_.clear();
  curve_ = FittedCurve{method_, c};
  correlation_ = fit.correlation;

  std::string title = "Y=";
  std::string formula;
  if (method_ == FitMethod::Polynomial) {
    bool firstTitle = true;
    bool firstFormula = true;
    // Goes from the highest power down. The title drops coefficients within 1e-10 of 0, the
    // formula drops only exact zeros, and a formula left empty becomes "0".
    for (int k = m - 1; k >= 0; --k) {
      std::string power = k >= 2 ? "^" + std::to_string(k) : "";
      if (std::fabs(c[k]) > 1e-10L) {
        Term(title, c[k], firstTitle, Short(c[k], s) + (k >= 1 ? "X" : "") + power);
        firstTitle = false;
      }
      if (c[k] != 0) {
        Term(formula, c[k], firstFormula, Exact(c[k]) + (k >= 1 ? "*X" : "") + power);
        firstFormula = false;
      }
    }
    if (firstFormula) formula = "0";
  } else if (method_ == FitMethod::Power) {
    const Real a = std::exp(c[0]);
    // e^c0 is left out of the title when it is within 1e-7 of 0.
    if (std::fabs(a) > 1e-7L) title += Short(a, s);
    title += "x^" + Short(c[1], s);
    formula = Exact(a) + "*x^(" + Exact(c[1]) + ")";
  } else {
    title += "exp(" + Short(c[1], s) + "X";
    if (std::fabs(c[0]) > 1e-7L) title += (c[0] > 0 ? "+" : "") + Short(c[0], s);
    title += ")";
    // The formula always writes c0, with an explicit "+" when c0 is 0 or more.
    formula = "exp(" + Exact(c[1]) + "*X" + (c[0] >= 0 ? "+" : "") + Exact(c[0]) + ")";
  }
  fitTitle_ = std::move(title);
  fitFormula_ = std::move(formula);

  // Residuals are y minus the curve on the untransformed samples. There is one entry per stored
  // sample, and those beyond Count stay 0.
  std::vector<Real> residuals(samples.x.size(), 0);
  for (int i = 0; i < n; ++i) residuals[i] = samples.y[i] - curve_->ValueAt(samples.x[i]);
  data.SetResiduals(std::move(residuals));
  SetField("ECorrelationFactor", Fixed(fit.correlation, s));
}

std::string RegressionPage::EstimateY(std::string_view xText, const DisplaySettings& s) const {
  const auto x = ReadNumber(xText, s.decimalSep);
  if (!x || !curve_) return kNone;
  return Fixed(curve_->ValueAt(*x), s);
}

std::string RegressionPage::EstimateX(std::string_view yText, const StatisticsData& data,
                                      const DisplaySettings& s) const {
  const auto y = ReadNumber(yText, s.decimalSep);
  if (!y || !curve_ || data.Count() <= 0) return kNone;
  // Newton's steps from the mean of X, a fixed number of them.
  Real x = data.Accumulator().Mean().x;
  Real v = 0;
  // Runs exactly 101 steps with no early stop. v is the miss at the point before the last step,
  // and it must be within max(1e-4, 1e-12·|y|) for a result to show; for y = 1e9 that limit is
  // 1e-3.
  for (int step = 0; step < 101; ++step) {
    v = curve_->ValueAt(x) - *y;
    const Real d = curve_->SlopeAt(x);
    // A zero or non-finite slope or miss, as at a point outside the curve's domain, ends the
    // search with "-".
    if (!std::isfinite(v) || !std::isfinite(d) || d == 0) return kNone;
    x -= v / d;
    if (!std::isfinite(x)) return kNone;
  }
  const Real tolerance = std::max(1e-4L, 1e-12L * std::fabs(*y));
  if (!(std::fabs(v) <= tolerance)) return kNone;
  return Fixed(x, s);
}

namespace {

// A window change is kept only when the drawer can still map it.
bool Accept(PlotWindow& window, const PlotWindow& candidate) {
  // An unchanged window also returns false, so the caller skips the redraw.
  if (!Usable(candidate) || candidate == window) return false;
  window = candidate;
  return true;
}

// One notch is 120; a fraction of a notch zooms by that fraction of the factor.
Real NotchFactor(Real perNotch, int delta) {
  // Example: 0.8 per notch gives 0.8 at delta 120 and about 0.894 at 60; 1.1 per notch gives 1.21
  // at delta -240.
  return std::pow(perNotch, std::fabs(static_cast<Real>(delta)) / 120);
}

}  // namespace

bool RegressionPage::Wheel(int delta, bool shift, double u, double v, int w, int h) {
  // A positive delta narrows the window (factor below 1), and a negative one widens it.
  if (delta == 0 || w <= 0 || h <= 0) return false;
  PlotWindow c = window_;
  if (shift) {
    // Vertical zoom about y = 0, rounded to hundredths while that keeps a range.
    if (std::fabs(c.ymax - c.ymin) <= 0.05L && delta > 0) return false;
    const Real f = NotchFactor(delta > 0 ? 0.9524L : 1.05L, delta);
    // Example: -1..1 with f 0.9524 gives -95.24 and 95.24 hundredths, rounded to -0.95..0.95. That
    // range of 1.9 is at least half the scaled range, so it is kept.
    const Real lo = std::round(100 * c.ymin * f) / 100;
    const Real hi = std::round(100 * c.ymax * f) / 100;
    if (hi - lo >= (c.ymax - c.ymin) * f / 2) {
      c.ymin = lo;
      c.ymax = hi;
    } else {
      c.ymin *= f;
      c.ymax *= f;
    }
    return Accept(window_, c);
  }
  const Real width = c.xmax - c.xmin;
  // No zoom in at a width of 0.05 or less, and no zoom out at 100000 or more.
  if (std::fabs(width) <= 0.05L && delta > 0) return false;
  if (std::fabs(width) >= 100000 && delta < 0) return false;
  // (px, py) is the plane point under the pointer, with v counted from the top. The new window is
  // laid out so the same point stays under the pointer. Example: x 0..10, w 100 and u 25 give px
  // 2.5; with f 0.8, the width of 8 starts at 2.5 - 2 = 0.5.
  const Real px = c.xmin + u * width / w;
  const Real py = c.ymin + (h - v) * (c.ymax - c.ymin) / h;
  const Real f = NotchFactor(delta > 0 ? 0.8L : 1.1L, delta);
  const Real wx = f * width;
  const Real wy = f * (c.ymax - c.ymin);
  c.xmin = px - u * wx / w;
  c.xmax = c.xmin + wx;
  c.ymin = py - (h - v) * wy / h;
  c.ymax = c.ymin + wy;
  return Accept(window_, c);
}

bool RegressionPage::Drag(int dx, int dy, int w, int h) {
  if (w <= 0 || h <= 0) return false;
  PlotWindow c = window_;
  // Converts the pixel drag into plane units. The window moves against the drag so the content
  // follows the pointer; rows grow downward, hence the plus for y.
  const Real sx = static_cast<float>((c.xmax - c.xmin) * dx / w);
  const Real sy = static_cast<float>((c.ymax - c.ymin) * dy / h);
  c.xmin -= sx;
  c.xmax -= sx;
  c.ymin += sy;
  c.ymax += sy;
  return Accept(window_, c);
}

int RegressionPage::Flick(int dx, int dy, long long elapsedMs, int w, int h,
                          const std::function<void()>& redraw) {
  // A release 250 ms or more after the press, or a plot with no pixels, gives no flick.
  if (elapsedMs >= 250 || w <= 0 || h <= 0) return 0;
  // A release in the press's own millisecond is as fast as a millisecond allows.
  const Real elapsed = static_cast<Real>(std::max(1LL, elapsedMs));
  // Speed is in pixels per millisecond, and each step moves the window by speed times the drag.
  // Example: dx 100 over 50 ms gives speed 2, so steps of 200, 100, 50, … pixels, eight in all
  // before the speed drops below 0.01.
  Real speed = std::hypot(static_cast<Real>(dx), static_cast<Real>(dy)) / elapsed;
  int steps = 0;
  // The speed halves each step: at most about 30 steps from any pixel distance.
  while (speed != 0 && steps < 64) {
    PlotWindow c = window_;
    const Real sx = speed * dx * (c.xmax - c.xmin) / w;
    const Real sy = speed * dy * (c.ymax - c.ymin) / h;
    c.xmin -= sx;
    c.xmax -= sx;
    c.ymin += sy;
    c.ymax += sy;
    // A rejected window, whether unusable or unchanged, ends the flick.
    if (!Accept(window_, c)) break;
    ++steps;
    if (redraw) redraw();
    speed /= 2;
    if (speed < 0.01L) speed = 0;
  }
  return steps;
}

}  // namespace orvane::stats
