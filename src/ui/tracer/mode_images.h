#pragma once
// The mode buttons' ten images, drawn here: 0..4 inactive, 5..9 active, in the order
// trace, integral, extremum, intersection, root.
#include <QPixmap>

namespace orvane::ui {

QPixmap ModeImage(int index);

}  // namespace orvane::ui
