// Ctrl+C and Ctrl+V: X as text, and a number from text typed into the entry.
#include "engine/core/calculator.h"
#include "engine/core/number_text.h"
#include "engine/core/paste_text.h"

namespace orvane {

namespace {

std::string Trimmed(std::string s) {
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The text as the message quotes it: one line, not too long to read.
std::string Quoted(std::string_view text) {
  std::string out;
  for (char c : text.substr(0, 40)) out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
  if (text.size() > 40) out += "...";
  return "\"" + out + "\"";
}

}  // namespace

std::string Calculator::CopyText(bool fullPrecision) const {
  if (ComplexStackInUse())
    return Trimmed(fullPrecision ? FormatComplexTapeText(s_.complexStack[0], s_.decimalSep)
                                 : FormatComplexDisplay(s_.complexStack[0]));
  // Other bases and modes with a form of their own (h:m:s) show every digit they have.
  if (!fullPrecision || s_.base != 10 || CurrentMode().formatDisplay)
    return Trimmed(FormatDisplay(s_.stack[0]));
  if (auto text = NonFiniteText(s_.stack[0]); !text.empty()) return std::string(text);
  return General(s_.stack[0], 18, 2, s_.decimalSep);
}

void Calculator::Paste(std::string_view text) {
  const InputStep step(*this);
  if (InputLocked()) return;
  if (s_.registerEntry.waiting) CancelRegisterEntry();
  const ModeDescriptor& mode = CurrentMode();
  std::optional<PastedNumber> number;
  std::optional<std::string> ownText;
  if (mode.readEntry) {
    ownText = ReadPastedTime(text, s_.decimalSep);
  } else {
    PasteRules rules;
    rules.base = s_.base;
    rules.complex = ComplexStackInUse();
    rules.exponent = rules.complex || mode.exponentKey == ExponentKey::Exponent;
    number = ReadPastedNumber(text, rules);
  }
  if (!number && !ownText) {
    Beep();
    PostEvent(EventKind::Notice, "The clipboard holds no number to type here: " + Quoted(text));
    return;
  }
  // The entry may still refuse it (too long, out of range): then all is given back.
  const CalcState before = s_;
  std::vector<std::shared_ptr<const void>> partsBefore;
  for (const ModePart& p : parts_) partsBefore.push_back(p.copy(p.part));
  const size_t eventsBefore = events_.size();

  EndEntry();  // the number starts an entry of its own
  auto typeReal = [this](const PastedReal& r) {
    for (char c : r.mantissa) c == '.' ? Point() : TypeDigits(std::string(1, c));
    if (r.negative) ChangeSign();
    if (r.hasExponent) {
      Exponent();
      if (r.exponentNegative) ChangeSign();
      TypeDigits(r.exponent);
    }
  };
  if (ownText) {
    TypeDigits(*ownText);
  } else {
    typeReal(number->real);
    if (number->hasImaginary) {
      ImaginaryKey();
      typeReal(number->imaginary);
    }
  }
  bool refused = false;
  for (size_t i = eventsBefore; i < events_.size(); ++i)
    refused = refused || events_[i].kind == EventKind::Message;
  if (!refused) return;
  s_ = before;
  for (size_t i = 0; i < parts_.size(); ++i) parts_[i].assign(parts_[i].part, partsBefore[i].get());
  events_.resize(eventsBefore);
  Beep();
  PostEvent(EventKind::Notice, "The entry cannot take the number " + Quoted(text) + ".");
}

}  // namespace orvane
