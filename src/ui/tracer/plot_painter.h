#pragma once
// Paints a redraw plan of the tracer onto an ARGB image, antialiased, in the plan's
// order. The legend and the result box are images of their own blended onto the plot.
#include <QImage>

#include "engine/graph/redraw_plan.h"

namespace orvane::ui {

// The image takes the plan's size (ARGB32_Premultiplied) and is painted whole.
void PaintPlan(QImage& image, const graph::RedrawPlan& plan);

// The two overlays, as they are blended at (10, 10) and at (10, H - 80).
QImage LegendImage(const graph::RedrawPlan& plan);
QImage ResultImage(const graph::ResultBox& box);

}  // namespace orvane::ui
