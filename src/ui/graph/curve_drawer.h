#pragma once
// The curve drawer: plots on a 32-bit image (ARGB32_Premultiplied, antialiased) for the
// statistics window. The geometry (mapping, axes, ticks, which points join, the legend's
// size) is engine code in engine/stats/plot_geometry.h; this only paints it.
#include <QImage>
#include <QRgb>
#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/stats/plot_geometry.h"

namespace orvane::ui::graph {

using stats::PlotWindow;
using stats::Real;
using CurveFunction = std::function<Real(Real)>;

// Fills the image with the colour over opaque black: a plot is never see-through, so the
// transparent 0x00000000 paints black.
void ClearPlot(QImage& image, QRgb colour);
// 18-point bold italic, centred.
void DrawCenteredMessage(const QString& text, QImage& image, QRgb colour);
// Clears, draws both axes with their ticks and labels; returns where they stand. The
// window must be Usable.
stats::AxisPlacement DrawAxes(QImage& image, QRgb background, QRgb axisColour,
                              const PlotWindow& window);
// The curve of f over the window, broken where it fails or leaves the image. `clamp`
// pulls each point into the image before joining it (the distributions' plot).
void DrawCurve(QImage& image, const PlotWindow& window, const CurveFunction& f, QRgb colour,
               bool clamp);
// A formula in x, compiled once for the plot; a formula that does not compile draws
// nothing and returns false.
bool DrawFormula(QImage& image, const PlotWindow& window, const std::string& formula, QRgb colour);
// The translucent area under f between lower and upper (alpha 0x4B).
void ShadeDistribution(QImage& image, const PlotWindow& window, const CurveFunction& f,
                       QRgb colour, Real upper, Real lower, int axisRow);
void DrawDataPoints(QImage& image, const PlotWindow& window, std::span<const Real> xs,
                    std::span<const Real> ys, QRgb colour);
void DrawResidualBars(QImage& image, const PlotWindow& window, std::span<const Real> xs,
                      std::span<const Real> ys, std::span<const Real> ds, QRgb colour);
void DrawLegend(QImage& image, int x, int y, const QString& text, QRgb colour, int pointSize);
// A title band across the top: translucent black, framed, the text wrapped in it.
void DrawTitleBand(QImage& image, const QString& text, QRgb colour);

}  // namespace orvane::ui::graph
