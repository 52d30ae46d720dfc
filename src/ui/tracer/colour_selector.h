#pragma once
// ACSCurve: a colour button with a drop-down of a spectrum palette, "Automatic" and
// "More Colors…" (the full colour dialog). Works in 24-bit colours, as 0xFFRRGGBB.
#include <QToolButton>

namespace orvane::ui {

class ColourSelector : public QToolButton {
  Q_OBJECT
 public:
  explicit ColourSelector(QWidget* parent = nullptr);

  QRgb Colour() const { return colour_; }
  void SetColour(QRgb colour);
  // The palette's colours, row after row.
  static const std::vector<QRgb>& Palette();
  // What "Automatic" reports: black (which the tracer stores as its slot's own black).
  static constexpr QRgb kAutomatic = 0xFF000000;

 signals:
  void ColourChosen(QRgb colour);

 private:
  void Choose(QRgb colour);
  QRgb colour_ = kAutomatic;
};

}  // namespace orvane::ui
