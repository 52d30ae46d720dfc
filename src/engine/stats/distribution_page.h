#pragma once
// The Distribution page of the statistics window as engine code: the family and its
// labels, the texts of its edits and value fields, the plotted function, the plot window
// and the shaded quantile. The window types into the edits through the Set...Text calls
// and shows what the page says.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/format.h"
#include "engine/stats/plot_window.h"
#include "engine/stats/regression_page.h"
#include "engine/stats/statistics.h"

namespace orvane::stats {

enum class CurveKind { PDF, CDF, Survival, Hazard };

// The page's own view of a family: the labels it shows and what it accepts.
struct FamilyPage {
  std::string_view p1Label, p1Domain, p2Label, p2Domain;
  std::string_view description;
};
const FamilyPage& PageOf(int family);

// "PDF", "CDF", "Survival", "Hazard"; nullopt for another text (any case).
std::optional<CurveKind> CurveKindFromName(std::string_view name);

class DistributionPage {
 public:
  explicit DistributionPage(const DisplaySettings& s = {});

  // The family list (0..14): defaults into the edits, then everything recomputed.
  void SetFamily(int family);
  void SetFirstParameterText(std::string_view text);
  void SetSecondParameterText(std::string_view text);
  void SetXText(std::string_view text);
  void SetQText(std::string_view text);
  void SetKind(CurveKind kind);
  // The calculator's separators changed.
  void SetSettings(const DisplaySettings& s);

  int Family() const { return family_; }
  const DistributionFamily& Catalogue() const;
  CurveKind Kind() const { return kind_; }
  Real P1() const { return p1_; }
  Real P2() const { return p2_; }
  bool SecondParameterVisible() const;

  const PageFields& Fields() const { return fields_; }
  const std::string& Field(std::string_view name) const;
  // What the plot shows instead of the curve ("Invalide parameter" ...); empty: the curve.
  const std::string& PlotMessage() const { return plotMessage_; }
  const PlotWindow& Window() const { return window_; }
  // The upper end of the shaded area under the density, when there is one.
  std::optional<Real> ShadeUpper() const { return shadeUpper_; }
  // The function plotted, f(p1, p2, x) as the catalogue has it.
  PointFunction Plotted() const;

  static bool ValidParameters(int family, Real p1, Real p2);
  static bool ValidPoint(int family, Real x);

 private:
  void SetField(std::string_view name, std::string text);
  void Recompute();
  void ClearValues();
  void ShowSummary();
  void ShowQuantile();
  void ShowPointValues();
  void SetDistributionWindow();
  std::string Six(Real v) const;

  DisplaySettings settings_;
  int family_ = 0;
  CurveKind kind_ = CurveKind::PDF;
  Real p1_ = 0, p2_ = 1;
  PageFields fields_;
  std::string plotMessage_;
  PlotWindow window_;
  std::optional<Real> shadeUpper_;
};

}  // namespace orvane::stats
