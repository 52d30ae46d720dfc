#pragma once
// The Regression page of the statistics window as engine code: its texts (descriptive
// statistics, the fitted curve's title and formula, the correlation), its estimates, its
// plot window with zoom and drag, and the message its plot shows instead of a curve. The
// window only shows these texts and forwards its events here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "engine/stats/plot_window.h"
#include "engine/stats/sample_list.h"

namespace orvane::stats {

enum class FitMethod { Polynomial, Power, Exponential };

// A fitted curve: a polynomial in x (ascending powers), y = e^c0·x^c1 (power) or
// y = e^(c1·x + c0) (exponential), the last two with their coefficients as fitted in log
// space.
struct FittedCurve {
  FitMethod method = FitMethod::Polynomial;
  std::vector<Real> coefficients;
  Real ValueAt(Real x) const;  // NaN outside the curve's domain
  Real SlopeAt(Real x) const;
};

// "Name: text" pairs in the order the page shows them.
using PageFields = std::vector<std::pair<std::string, std::string>>;

class RegressionPage {
 public:
  RegressionPage();

  // The fit method buttons: the number of terms goes back to 2.
  void SetMethod(FitMethod method);
  FitMethod Method() const { return method_; }
  // The spin edit, 1 to 5.
  void SetTerms(int terms);
  int Terms() const { return terms_; }
  bool TermsEnabled() const { return method_ == FitMethod::Polynomial; }

  // Showing the page, or the data changed: statistics, window from the data, fit.
  void Refresh(StatisticsData& data, const DisplaySettings& s);
  void ShowDescriptiveStatistics(const StatisticsData& data, const DisplaySettings& s);
  void SetRegressionWindow(const TStatistic& stat);
  // Fits the curve, writes its texts and the samples' residuals.
  void FitCurve(StatisticsData& data, const DisplaySettings& s);

  // The estimate fields: Y on the curve at the X typed, X where the curve reaches the Y
  // typed ("-" when the text is no number, there is no curve, or the search does not
  // settle). Texts read with the calculator's decimal separator.
  std::string EstimateY(std::string_view xText, const DisplaySettings& s) const;
  std::string EstimateX(std::string_view yText, const StatisticsData& data,
                        const DisplaySettings& s) const;

  // Zoom and drag on a plot of w × h pixels; (u, v) is the pointer in it. Each returns
  // whether the window changed (the caller redraws).
  bool Wheel(int delta, bool shift, double u, double v, int w, int h);
  bool Drag(int dx, int dy, int w, int h);
  // The flick after a quick release: the drag goes on at a halving speed; `redraw` is
  // called after every step. Returns the number of steps.
  int Flick(int dx, int dy, long long elapsedMs, int w, int h, const std::function<void()>& redraw);

  const PageFields& Fields() const { return fields_; }
  const std::string& Field(std::string_view name) const;
  const std::string& FitTitle() const { return fitTitle_; }
  const std::string& FitFormula() const { return fitFormula_; }
  // What the plot shows instead of the curve; empty when the curve is drawn.
  const std::string& PlotMessage() const { return plotMessage_; }
  const std::optional<FittedCurve>& Curve() const { return curve_; }
  std::optional<Real> Correlation() const { return correlation_; }
  const PlotWindow& Window() const { return window_; }
  void SetWindow(const PlotWindow& w) { window_ = w; }

 private:
  void SetField(std::string_view name, std::string text);

  FitMethod method_ = FitMethod::Polynomial;
  int terms_ = 2;
  PageFields fields_;
  std::string fitTitle_, fitFormula_, plotMessage_;
  std::optional<FittedCurve> curve_;
  std::optional<Real> correlation_;
  PlotWindow window_;
};

// "Not enough Data": fewer than three samples, or every Y is 0.
bool EnoughDataToFit(const StatisticsData& data);

inline constexpr char kNotEnoughData[] = "Not enough Data";

}  // namespace orvane::stats
