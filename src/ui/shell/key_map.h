#pragma once
// Qt's key events in the calculator's keyboard terms.
#include <QKeyEvent>
#include <optional>

#include "engine/core/keys.h"

namespace orvane::ui {

std::optional<KeyboardKey> ToKeyboardKey(const QKeyEvent& e);

}  // namespace orvane::ui
