/*
 * Keeps the Distribution page as named text fields plus the state behind them, and rebuilds all of
 * it from the edit texts after every Set call. Recompute clears the value fields, reads the
 * parameters and vets them with the page's own per-family rules. It then fills the moments, the
 * quantile with its shading, the values at X, and last the plot window. Numbers reach the fields
 * through Six in the calculator's separators, and a catalogue function that throws leaves "-" in
 * its field. The Family enum, kPages and the catalogue share one index order.
 */
#include "engine/stats/distribution_page.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/core/number_text.h"
#include "engine/stats/plot_geometry.h"

namespace orvane::stats {

namespace {

// Same order as the catalogue's rows and kPages; the page's int family indexes all three.
enum Family {
  kNormal, kLogNormal, kExponential, kGauchy, kGamma, kBeta, kStudent, kF, kChiSquare,
  kLaplace, kWeibull, kPoisson, kBinomial, kNegativeBinomial, kGeometric
};

// Labels and domain texts are for display only; acceptance is decided by FirstAccepted and
// SecondAccepted. A second label of "-" marks a one-parameter family.
const std::array<FamilyPage, kDistributionCount> kPages = {{
    {"µ", "∈P", "ϭ", "∈]0;+∞]",
     "The bell curve of a quantity made of many small independent effects: measurement "
     "errors, heights, sums of many draws."},
    {"µ", "∈]0;+∞]", "ϭ", "∈]0;+∞]",
     "A quantity whose logarithm is normal: the product of many small positive factors, such "
     "as incomes, particle sizes or growth."},
    {"λ", "∈]0;+∞]", "-", "-",
     "The waiting time between events that arrive at random at a steady rate λ, such as the "
     "life of a part that does not wear."},
    {"µ", "∈P", "ϭ", "∈]0;+∞]",
     "A bell with tails so heavy that it has no mean: the ratio of two normal quantities, or "
     "the spread of a resonance line."},
    {"γ", "∈]0;+∞]", "β", "∈]0;+∞]",
     "The waiting time until the γ-th random event at scale β; rainfall amounts and insurance "
     "claims follow it too."},
    {"α", "∈]0;+∞]", "β", "∈]0;+∞]",
     "A proportion between 0 and 1, shaped by α and β: a success rate known from α - 1 "
     "successes and β - 1 failures."},
    {"Ʋ", "∈Z+", "-", "-",
     "The mean of a small normal sample over its own estimated spread, with Ʋ degrees of "
     "freedom: the basis of t tests."},
    {"Ʋ1", "∈Z+", "Ʋ2", "∈Z+",
     "The ratio of two sample variances with Ʋ1 and Ʋ2 degrees of freedom, used to compare "
     "spreads and in the analysis of variance."},
    {"k", "∈Z+", "-", "-",
     "The sum of the squares of k standard normal quantities: goodness of fit and the spread "
     "of normal samples."},
    {"µ", "∈]0;+∞]", "b", "∈]0;+∞]",
     "Two exponential tails back to back around µ: the difference of two exponential times, "
     "or errors with sharp peaks."},
    {"λ", "∈]0;+∞]", "k", "∈]0;+∞]",
     "The lifetime of parts that wear out (k > 1) or fail early (k < 1), at scale λ; also "
     "wind speeds."},
    {"λ", "∈Z+", "-", "-",
     "The number of random events in a fixed time when λ are expected: calls per hour, "
     "decays per second."},
    {"n", "∈Z+", "p", "∈]0,1]",
     "The number of successes in n independent trials that each succeed with probability p."},
    {"n", "∈Z+", "p", "∈]0,1[",
     "The number of successes of probability p before the n-th failure."},
    {"p", "∈]0,1[", "-", "-",
     "The number of failures before the first success, each trial succeeding with "
     "probability p."},
}};

// The constructor creates one field per name here. SetField only overwrites existing names, so a
// name missing from this list is never stored and reads back empty.
constexpr const char* kFieldNames[] = {
    "LFirstParameter", "LFirstParameterDomain", "EFirstParam", "LSecondParameter",
    "LSecondParameterDomain", "ESecondParam", "XEdit", "fEdit", "BigFEdit", "SEdit", "hEdit",
    "EQ", "EQResult", "EMean", "ESD", "ECOV", "ESkewness", "EKurtosis"};

// The computed fields, reset to "-" at the start of every Recompute.
constexpr const char* kValueFields[] = {"fEdit", "BigFEdit", "SEdit", "hEdit", "EQResult",
                                        "EMean", "ESD",      "ECOV",  "ESkewness", "EKurtosis"};

constexpr char kNone[] = "-";

bool Whole(Real v) {
  // Finiteness is tested first, since the floor of an infinity equals itself and would otherwise
  // pass as whole.
  return std::isfinite(v) && v == std::floor(v);
}

// Families whose support reaches minus infinity: their quantile at q = 0 shows "-inf" and nothing
// is shaded.
bool UnboundedBelow(int family) {
  return family == kNormal || family == kGauchy || family == kStudent || family == kLaplace;
}

// The end of the support at q = 1, where it is bounded.
std::optional<Real> UpperEnd(int family, Real p1) {
  if (family == kBeta) return 1;
  // A binomial with n = 10 ends at 10; every other family has no finite upper end at q = 1.
  if (family == kBinomial) return std::trunc(p1);
  return std::nullopt;
}

std::string Plain(Real v) {
  // Always 15 digits and a "." separator, whatever settings_ holds.
  return General(v, 15, 0, '.');
}

// v rounded up to `digits` significant digits.
Real RoundUpSignificant(int digits, Real v) {
  // Zero, NaN and infinities come back unchanged. Worked example with digits 2 and v = 0.0734: e =
  // ceil(log10 0.0734) = -1, scale is 0.1, unit is 100, and ceil(73.4) = 74 gives 0.074.
  if (!(v != 0) || !std::isfinite(v)) return v;
  const Real sign = v < 0 ? -1 : 1;
  const Real e = sign * std::ceil(std::log10(std::fabs(v)));
  const Real scale = static_cast<float>(std::pow(10.0L, e));
  const Real unit = static_cast<float>(std::pow(10.0L, static_cast<Real>(digits)));
  return std::ceil(v / scale * unit) / unit * scale;
}

}  // namespace

const FamilyPage& PageOf(int family) {
  // at() throws std::out_of_range for an index outside 0..14.
  return kPages.at(static_cast<size_t>(family));
}

std::optional<CurveKind> CurveKindFromName(std::string_view name) {
  // The whole name is lowercased first, so "Survival" and "SURVIVAL" both match.
  std::string lower;
  for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "pdf") return CurveKind::PDF;
  if (lower == "cdf") return CurveKind::CDF;
  if (lower == "survival") return CurveKind::Survival;
  if (lower == "hazard") return CurveKind::Hazard;
  return std::nullopt;
}

namespace {

// The page's acceptance, one parameter at a time (every rule concerns one of them).
bool FirstAccepted(int family, Real p1) {
  // Non-finite values are refused before any comparison, so NaN and infinities never pass a range
  // test.
  if (!std::isfinite(p1)) return false;
  switch (family) {
    case kNormal: case kGauchy: return true;
    case kLogNormal: return p1 > 0 && p1 <= 20;
    case kExponential: case kWeibull: return p1 > 0;
    case kGamma: return p1 > 0 && p1 <= 1500;
    case kBeta: return p1 > 0 && p1 <= 850;
    case kStudent: return Whole(p1) && p1 > 0 && p1 <= 3500;
    case kF: case kNegativeBinomial: return Whole(p1) && p1 > 0 && p1 <= 800;
    case kChiSquare: return Whole(p1) && p1 > 0 && p1 <= 3200;
    case kLaplace: return p1 >= 0;
    case kPoisson: return Whole(p1) && p1 > 0 && p1 <= 1000;
    case kBinomial: return Whole(p1) && p1 > 0;
    case kGeometric: return p1 > 0 && p1 < 1;
  }
  // Reached only for a value outside the enum.
  return false;
}

bool SecondAccepted(int family, Real p2) {
  if (!std::isfinite(p2)) return false;
  switch (family) {
    case kNormal: case kGauchy: case kGamma: case kLaplace: case kWeibull: return p2 > 0;
    case kLogNormal: return p2 > 0 && p2 <= 20;
    case kBeta: return p2 > 0 && p2 <= 850;
    case kF: return Whole(p2) && p2 > 0 && p2 <= 800;
    case kBinomial: case kNegativeBinomial: return p2 > 0 && p2 < 1;
    // A one-parameter family receives the catalogue's second default here and accepts it whatever
    // its value.
    default: return true;  // one parameter: the placeholder
  }
}

}  // namespace

// Applies the same rules Recompute uses, without needing a page.
bool DistributionPage::ValidParameters(int family, Real p1, Real p2) {
  return FirstAccepted(family, p1) && SecondAccepted(family, p2);
}

bool DistributionPage::ValidPoint(int family, Real x) {
  // Families whose support is the whole line take any finite x; all others need x >= 0.
  if (!std::isfinite(x)) return false;
  switch (family) {
    case kNormal: case kGauchy: case kStudent: case kLaplace: return true;
    default: return x >= 0;
  }
}

DistributionPage::DistributionPage(const DisplaySettings& s) : settings_(s) {
  // Fields must exist before any SetField, which never adds one. SetFamily then fills labels and
  // defaults and runs the first Recompute, with settings_ already set.
  for (const char* name : kFieldNames) fields_.emplace_back(name, "");
  SetField("XEdit", "0");
  SetField("EQ", Number(0.95L, 2, s.groupSep, s.decimalSep));
  SetFamily(kNormal);
}

void DistributionPage::SetField(std::string_view name, std::string text) {
  for (auto& [n, t] : fields_)
    if (n == name) t = std::move(text);
}

const std::string& DistributionPage::Field(std::string_view name) const {
  for (const auto& [n, t] : fields_)
    if (n == name) return t;
  // An unknown name returns one shared empty string instead of throwing.
  static const std::string none;
  return none;
}

const DistributionFamily& DistributionPage::Catalogue() const {
  // family_ is kept in range by the clamp in SetFamily.
  return DistributionCatalogue()[static_cast<size_t>(family_)];
}

bool DistributionPage::SecondParameterVisible() const {
  return PageOf(family_).p2Label != "-";
}

std::string DistributionPage::Six(Real v) const {
  // NaN shows as "-" and infinities as "+inf" or "-inf"; finite values go through Number with 6
  // and the current separators.
  if (std::isnan(v)) return kNone;
  if (std::isinf(v)) return v > 0 ? "+inf" : "-inf";
  return Number(v, 6, settings_.groupSep, settings_.decimalSep);
}

void DistributionPage::SetSettings(const DisplaySettings& s) {
  settings_ = s;
  // The edit texts are kept as typed and are reread with the new decimal separator.
  Recompute();
}

void DistributionPage::SetFamily(int family) {
  // Out-of-range indices are clamped, so 20 becomes 14 and -1 becomes 0.
  family_ = std::clamp(family, 0, kDistributionCount - 1);
  const DistributionFamily& f = Catalogue();
  const FamilyPage& page = PageOf(family_);
  SetField("LFirstParameter", std::string(page.p1Label));
  SetField("LFirstParameterDomain", std::string(page.p1Domain));
  SetField("LSecondParameter", std::string(page.p2Label));
  SetField("LSecondParameterDomain", std::string(page.p2Domain));
  // Defaults are written with 1 as Number's precision argument.
  SetField("EFirstParam", Number(f.p1Default, 1, settings_.groupSep, settings_.decimalSep));
  SetField("ESecondParam", Number(f.p2Default, 1, settings_.groupSep, settings_.decimalSep));
  // X goes back to "0", but the quantile text is kept across families.
  SetField("XEdit", "0");
  Recompute();
}

void DistributionPage::SetFirstParameterText(std::string_view text) {
  // Each setter stores the text and recomputes at once, so the fields never show values from an
  // older text.
  SetField("EFirstParam", std::string(text));
  Recompute();
}
void DistributionPage::SetSecondParameterText(std::string_view text) {
  SetField("ESecondParam", std::string(text));
  Recompute();
}
void DistributionPage::SetXText(std::string_view text) {
  SetField("XEdit", std::string(text));
  Recompute();
}
void DistributionPage::SetQText(std::string_view text) {
  SetField("EQ", std::string(text));
  Recompute();
}
void DistributionPage::SetKind(CurveKind kind) {
  kind_ = kind;
  Recompute();
}

PointFunction DistributionPage::Plotted() const {
  const DistributionFamily& f = Catalogue();
  switch (kind_) {
    case CurveKind::PDF: return f.density;
    case CurveKind::CDF: return f.distribution;
    case CurveKind::Survival: return f.survival;
    case CurveKind::Hazard: return f.hazard;
  }
  // Reached only for a value outside CurveKind.
  return f.density;
}

void DistributionPage::ClearValues() {
  for (const char* name : kValueFields) SetField(name, kNone);
}

// Everything follows from the edits' texts: a parameter that does not read or is refused
// is never computed with, and nothing of the previous parameters stays on show.
void DistributionPage::Recompute() {
  ClearValues();
  // Shading is dropped before the checks, so a refused parameter leaves none.
  shadeUpper_.reset();
  const auto p1 = ReadNumber(Field("EFirstParam"), settings_.decimalSep);
  // With the second edit hidden, p2 is the catalogue's second default and not the edit's text.
  const Real hidden = Catalogue().p2Default;
  const auto p2 = SecondParameterVisible() ? ReadNumber(Field("ESecondParam"), settings_.decimalSep)
                                           : std::optional<Real>(hidden);
  if (!p1 || !FirstAccepted(family_, *p1)) {
    plotMessage_ = "Invalide parameter";
    // Returns before p1_, p2_ and window_ change, so they keep the last accepted values while the
    // message shows.
    return;
  }
  if (!p2 || !SecondAccepted(family_, *p2)) {
    plotMessage_ = "Invalide Parameter";
    return;
  }
  // p1_ and p2_ change only once both parameters pass, and the steps after read them. The window
  // comes last because it may set plotMessage_ again.
  p1_ = *p1;
  p2_ = *p2;
  plotMessage_.clear();
  ShowSummary();
  ShowQuantile();
  ShowPointValues();
  SetDistributionWindow();
}

void DistributionPage::ShowSummary() {
  const DistributionFamily& f = Catalogue();
  auto moment = [&](const char* field, MomentFunction m) {
    // Each moment has its own try, so one refusal blanks only its own field.
    try {
      SetField(field, Six(m(p1_, p2_)));
    } catch (const EStatisticsInvalidArgument& e) {
      // A zero mean has no coefficient of variation; other refusals: the moment is none.
      SetField(field, std::string_view(e.what()).find("Division by zero") != std::string_view::npos
                          ? "div 0"
                          : kNone);
    } catch (const std::exception&) {
      SetField(field, kNone);
    }
  };
  moment("EMean", f.mean);
  moment("ESD", f.standardDeviation);
  moment("ECOV", f.coefOfVariation);
  moment("ESkewness", f.skewness);
  moment("EKurtosis", f.kurtosis);
  // These literals replace whatever the catalogue returned and are not formatted with the
  // separators.
  if (family_ == kNormal) {
    SetField("ESkewness", "0");
    SetField("EKurtosis", "3");
  } else if (family_ == kStudent) {
    SetField("ECOV", kNone);
    // Student's skewness shows zero only for ν > 3; otherwise the catalogue's value stays.
    if (p1_ > 3) SetField("ESkewness", "0.00000");
  }
}

void DistributionPage::ShowQuantile() {
  const auto q = ReadNumber(Field("EQ"), settings_.decimalSep);
  if (!q || *q < 0 || *q > 1) return;  // "-" stays; nothing shaded
  std::string text;
  // The two ends are answered without the quantile function: q = 0 is the lower end of the
  // support, and q = 1 is the upper end from UpperEnd.
  if (*q == 0) {
    text = UnboundedBelow(family_) ? "-inf" : "0";
  } else if (*q == 1) {
    const auto end = UpperEnd(family_, p1_);
    text = end ? Plain(*end) : "+inf";
  } else {
    try {
      // Worked example: Normal with µ = 0, σ = 1 and q = 0.95 gives about 1.64485, and the shading
      // runs up to it.
      const Real v = Catalogue().quantile(*q, p1_, p2_);
      text = Six(v);
      if (std::isfinite(v)) shadeUpper_ = v;
    } catch (const std::exception&) {
      text = kNone;
    }
  }
  SetField("EQResult", text);
  // The ends set the shading after the text. At q = 0 nothing is shaded for an unbounded family,
  // and shading runs up to 0 otherwise. At q = 1 the end is 9e99, past any plot window, so the
  // whole area is shaded.
  if (*q == 0) shadeUpper_.reset();
  if (*q == 1) shadeUpper_ = 9e99L;
  if (*q == 0 && !UnboundedBelow(family_)) shadeUpper_ = 0;
}

void DistributionPage::ShowPointValues() {
  const auto x = ReadNumber(Field("XEdit"), settings_.decimalSep);
  // An unreadable or refused X leaves the four fields at "-".
  if (!x || !ValidPoint(family_, *x)) return;
  const DistributionFamily& f = Catalogue();
  try {
    const Real density = f.density(*x, p1_, p2_);
    const Real big = f.distribution(*x, p1_, p2_);
    // Survival and hazard are derived here from one density call and one distribution call, as
    // SurvivalOf and HazardOf do, with "+inf" where nothing survives.
    const Real survival = 1 - big;
    SetField("fEdit", Six(density));
    SetField("BigFEdit", Six(big));
    SetField("SEdit", Six(survival));
    SetField("hEdit", survival == 0 ? std::string("+inf") : Six(density / survival));
  } catch (const std::exception&) {
    // Any throw blanks all four fields, so none is left over from a partial evaluation.
    for (const char* name : {"fEdit", "BigFEdit", "SEdit", "hEdit"}) SetField(name, kNone);
  }
}

void DistributionPage::SetDistributionWindow() {
  const DistributionFamily& f = Catalogue();
  auto Q = [&](Real q) { return f.quantile(q, p1_, p2_); };
  // Works on a copy and commits it only at the end, so a throw leaves window_ untouched.
  PlotWindow w = window_;
  bool fixedY = false;  // ymax is the table's own
  try {
    Real lo = 0, hi = 1, exactLo = 0, exactHi = 1;
    switch (family_) {
      case kNormal:
        // Normal spans the 0.1% to 99.9% quantiles, truncated toward zero except for the PDF: µ =
        // 0, σ = 1 gives about ±3.09 for the PDF and -3 to 3 for the CDF.
        exactLo = Q(0.001L);
        exactHi = Q(0.999L);
        lo = kind_ == CurveKind::PDF ? exactLo : std::trunc(exactLo);
        hi = kind_ == CurveKind::PDF ? exactHi : std::trunc(exactHi);
        break;
      case kLogNormal: lo = exactLo = 0; hi = exactHi = Q(0.97L); break;
      case kExponential: lo = exactLo = 0; hi = exactHi = Q(0.99L); break;
      case kGauchy: case kLaplace: lo = exactLo = Q(0.01L); hi = exactHi = Q(0.99L); break;
      case kGamma: lo = exactLo = 0; hi = exactHi = Q(0.99L); break;
      case kBeta: lo = exactLo = 0; hi = exactHi = 1; break;
      case kStudent:
        exactLo = Q(0.01L);
        exactHi = Q(0.99L);
        lo = std::trunc(exactLo);
        hi = std::trunc(exactHi);
        break;
      case kF: case kChiSquare:
        lo = exactLo = 0;
        exactHi = Q(0.97L);
        hi = std::trunc(exactHi);
        break;
      // Weibull's 99% quantile is rounded up to two significant digits.
      case kWeibull: lo = exactLo = 0; hi = exactHi = RoundUpSignificant(2, Q(0.99L)); break;
      case kPoisson: case kNegativeBinomial:
        lo = exactLo = 0;
        hi = exactHi = std::ceil(Q(0.99L));
        break;
      // Binomial spans 0 to n + 1, and geometric spans 0 to 5/p, which is 10 at p = 0.5.
      case kBinomial: lo = exactLo = 0; hi = exactHi = std::trunc(p1_) + 1; break;
      case kGeometric: lo = exactLo = 0; hi = exactHi = 5 / p1_; break;
    }
    // Rounding to whole numbers may leave nothing of a narrow distribution.
    if (!(hi > lo)) {
      // Example: Normal with σ = 0.1 has quantiles near ±0.309. For the CDF both truncate to 0, so
      // the exact ends are used instead.
      lo = exactLo;
      hi = exactHi;
    }
    Widen(lo, hi);
    w.xmin = lo;
    w.xmax = hi;
  } catch (const std::exception&) {
    // Any exception while bracketing shows this message and keeps the previous window.
    plotMessage_ = "Data out of range";
    return;
  }
  if ((family_ == kLogNormal || family_ == kGamma) && kind_ == CurveKind::PDF &&
      w.xmax > 100000) {
    // For a wide log-normal or gamma density only the x range is stored; the y values stay from
    // the previous window and the message replaces the curve.
    window_.xmin = w.xmin;
    window_.xmax = w.xmax;
    plotMessage_ = "Data out of range";
    return;
  }
  const PointFunction plotted = Plotted();
  const Real a = p1_, b = p2_;
  // The lambda captures the parameters by value, fixing the curve to this recompute.
  auto curve = [plotted, a, b](Real x) { return plotted(x, a, b); };
  const bool pdf = kind_ == CurveKind::PDF;
  if (family_ == kBinomial) {
    // The y scale of the discrete families is fixed: 10% above the binomial density's largest
    // value, 10% above p for the geometric density (whose value at 0 is p), and 1.1 for their
    // cumulative curves.
    w.ymax = pdf ? 1.1L * FunctionMax(curve, std::trunc(p1_), 0) : 1.1L;
    fixedY = true;
  } else if (family_ == kNegativeBinomial && !pdf) {
    w.ymax = 1.1L;
    fixedY = true;
  } else if (family_ == kGeometric) {
    w.ymax = pdf ? 1.1L * p1_ : 1.1L;
    fixedY = true;
  }
  // Otherwise the top is 10% above the curve's largest value over the x range.
  if (!fixedY) w.ymax = 1.1L * FunctionMax(curve, w.xmax, w.xmin);
  // A zero, negative or infinite maximum falls back to 1.1.
  if (!(w.ymax > 0) || !std::isfinite(w.ymax)) w.ymax = 1.1L;
  // A bottom 1% below zero keeps y = 0 inside the window.
  w.ymin = -0.01L * w.ymax;
  window_ = w;
}

}  // namespace orvane::stats
