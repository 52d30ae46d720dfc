#pragma once
// The tracer's own texts, and the number forms of its result box and fields.
#include <string>

namespace orvane::graph {

inline constexpr char kCaption[] = "Graphic";
inline constexpr char kFirstHint[] = "Click on a curve to select it";
inline constexpr char kNoRoot[] = "No root found";
inline constexpr char kNoMaxFound[] = "No max found";
inline constexpr char kNoMaxExists[] = "No max exists.";
inline constexpr char kNoIntersection[] = "No intersection exists for these functions.";
inline constexpr char kNotContinuous[] = "The fonction is not continue on this interval";
inline constexpr char kDataError[] = "Data  error";  // two blanks, as the window always had
inline constexpr char kPrintJob[] = "Print Function";
inline constexpr char kIntStartLabel[] = "Integrale start :";
inline constexpr char kIntEndLabel[] = "Integrale end :";

// "%.*f" with the calculator's decimals and decimal separator.
std::string FixedText(double value, int decimals, char decimalSep);
// The general real form (up to 15 significant digits, "0.5", "-2", "1E-6") with the
// calculator's decimal separator: tick labels and rewritten bounds.
std::string GeneralText(double value, char decimalSep);
// Reads a bound field: "." or the calculator's separator as the point, an optional "-";
// false for an empty field, a lone "-", or anything else that is no finite number.
bool ReadField(const std::string& text, char decimalSep, double& value);

}  // namespace orvane::graph
