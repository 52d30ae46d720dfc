#pragma once
// One number field of a finance editor: its text, and what it was written from, so that
// the editor can tell the user's edits from its own writing.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

// Number: digits, one decimal separator, a leading "-". Digits: 0 to 9 only.
enum class FieldKind { Number, Digits };

// How a register's value becomes the field's text.
inline constexpr int kIntegerPart = -1;  // truncated toward zero

struct EditorField {
  const char* name;   // the control's name: "EPV"
  const char* label;  // what the user reads beside it: "PV"
  FieldKind kind = FieldKind::Number;
  std::string text;
  // Set by the user's typing and by Reset; cleared whenever the editor writes the field.
  bool edited = false;
  // The register value the text was last written from (or stored into).
  Real source = 0;
};

// Whether a field of that kind may hold the text, as typed so far: a lone "-" or an empty
// field may be on its way to a number. Texts the editor writes ("1E20") are accepted too.
bool FieldTextAcceptable(FieldKind kind, std::string_view text, char decimalSep);

// What a field holds after `typed` is typed into it emptied: "." and "," both become the
// decimal separator, and a character the field refuses is dropped, as the window drops it.
std::string TypeIntoField(FieldKind kind, std::string_view typed, char decimalSep);

// The number a field's text holds; an empty field holds 0. Nothing for a text that is no
// number (a lone "-", a lone separator, a value beyond the range).
std::optional<Real> ReadFieldNumber(std::string_view text, char decimalSep);

// A register written into a field: rounded to `decimals` (ties to even) in the general
// form of 15 digits, or with kIntegerPart its integer part in decimal.
std::string FieldText(Real value, int decimals, char decimalSep);

}  // namespace orvane
