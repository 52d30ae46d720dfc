/*
 * Moves the tracer's function slots into the settings dialog's fields and back. ShowSettings
 * copies each slot's text, drawn colour and flags into a form, with the pen size clamped to
 * kMinPen..kMaxPen. TakeOver first checks every non-empty formula. It writes the form back only
 * when all of them pass.
 */
#include "engine/graph/function_settings.h"

#include <algorithm>

#include "engine/graph/compiled_function.h"

namespace orvane::graph {

SettingsForm ShowSettings(const TracerFunctions& functions) {
  SettingsForm form;
  for (size_t i = 0; i < kSlots; ++i) {
    const TracerFunction& slot = functions.entries[i];
    form.equations[i] = slot.text;
    form.colours[i] = DrawColour(slot.colour);
    form.drawCurve[i] = slot.drawCurve;
    form.drawDerivative[i] = slot.drawDerivative;
  }
  form.penSize = std::clamp(functions.penSize, kMinPen, kMaxPen);
  return form;
}

std::string PenSizeText(int position) {
  return "Curve pen size: " + std::to_string(position) + " px";
}

TakeOverResult TakeOver(const SettingsForm& form, TracerFunctions& functions) {
  // Derivatives are held here until every slot has passed. That keeps the write-back loop free of
  // any failure.
  std::array<std::string, kSlots> derivatives;
  for (size_t i = 0; i < kSlots; ++i) {
    const std::string& text = form.equations[i];
    if (text.empty()) continue;
    const CompiledFunction f(text);
    if (!f.Ok()) return {false, static_cast<int>(i), f.Error()};
    DerivativeText d = Derive(text);
    if (!d.error.empty()) return {false, static_cast<int>(i), d.error};
    derivatives[i] = std::move(d.text);
  }
  for (size_t i = 0; i < kSlots; ++i) {
    TracerFunction& slot = functions.entries[i];
    const bool has = !form.equations[i].empty();
    slot.text = form.equations[i];
    if (has) slot.derivative = derivatives[i];
    slot.drawCurve = form.drawCurve[i] && has;
    slot.drawDerivative = form.drawDerivative[i] && has;
    // Alpha is forced on before the comparison. A form colour of 0x000000 therefore becomes
    // kOpaqueBlack, and SlotBlack's value is stored in its place.
    const std::uint32_t colour = form.colours[i] | 0xFF000000u;
    slot.colour = colour == kOpaqueBlack ? SlotBlack(static_cast<int>(i)) : colour;
  }
  functions.penSize = std::clamp(form.penSize, kMinPen, kMaxPen);
  return {};
}

}  // namespace orvane::graph
