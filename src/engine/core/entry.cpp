// The entry line: digits, separator, exponent, sign, Del and CE build a number on the
// main display, and each change is read into X.
#include <cmath>

#include "engine/core/calculator.h"
#include "engine/core/complex_text.h"
#include "engine/core/number_text.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

namespace {
// Base 2 enters a digit as its last four binary digits; 0 as a single "0".
std::string BinaryGroup(int value) {
  // Only the low four bits are written, so 5 gives "0101" and 1 gives "0001"; 0 alone is not
  // padded.
  if (value == 0) return "0";
  std::string g;
  for (int bit = 3; bit >= 0; --bit) g += ((value >> bit) & 1) ? '1' : '0';
  return g;
}

bool EndsWith(const std::string& s, std::string_view tail) { return s.ends_with(tail); }
}  // namespace

// The flag is set even when a waiting Sto or Rcl takes the digit instead of the entry.
void Calculator::Digit(int d) {
  s_.entry.digitsTyped = true;
  if (s_.registerEntry.waiting) {
    RegisterDigit(d);
    return;
  }
  TypeDigits(s_.base == 2 ? BinaryGroup(d) : std::string(1, static_cast<char>('0' + d)));
}

void Calculator::HexLetter(int value) {
  if (s_.registerEntry.waiting) {
    CancelRegisterEntry();
    return;
  }
  // Only a base above 10 has letter digits.
  if (value >= s_.base) return;
  // The beep sounds only when this letter is what pushed the entry into Overflow.
  const bool wasOverflow = s_.display == texts::kOverflow;
  EnterText(std::string(1, static_cast<char>('A' + value - 10)));
  if (s_.display == texts::kOverflow && !wasOverflow) Beep();
}

// A fresh entry replaces the display and lifts the stack first. Otherwise the characters go at the
// end, or just before the trailing "i" once the imaginary part is being typed, so "3+4i" with 5
// becomes "3+45i".
void Calculator::EnterText(std::string_view chars) {
  auto& e = s_.entry;
  if (e.newNumber) {
    s_.display = std::string(chars);
    if (ComplexStackInUse())
      LiftComplexStack();
    else
      LiftStack();
  } else if (ComplexStackInUse() && e.imaginaryTyped) {
    s_.display.insert(s_.display.size() - 1, chars);
  } else {
    s_.display += chars;
  }
  e.newNumber = false;
  ReadEntry();
  CheckEntryLength();
}

// Every edit of the entry keeps it within the entry limit.
void Calculator::CheckEntryLength() {
  // An entry that ReadEntry has just closed through EntryOverflow is not checked again, so one
  // edit gives at most one message.
  if (!s_.entry.newNumber && static_cast<int>(s_.display.size()) > s_.maxEntryLength)
    EntryOverflow();
}

void Calculator::ReadEntry() {
  const std::string& text = s_.display;
  // A mode's own reader comes before complex, other-base and decimal reading, and its failure
  // shows the mode's entryFault text. ParseBase cannot fail, so another base never overflows here.
  if (auto read = CurrentMode().readEntry) {
    if (auto v = read(text, s_.decimalSep)) {
      s_.stack[0] = *v;
    } else {
      EntryOverflow(CurrentMode().entryFault);
    }
  } else if (ComplexStackInUse()) {
    ParsedComplex p = ParseComplex(text, s_.decimalSep);
    // The value is stored even when a part did not read; that part is then 0.
    s_.complexStack[0] = p.value;
    if (!p.ok) EntryOverflow();
  } else if (s_.base != 10) {
    s_.stack[0] = ParseBase(text, s_.base, s_.decimalSep);
  } else if (auto v = ReadNumber(text, s_.decimalSep)) {
    s_.stack[0] = *v;
  } else {
    EntryOverflow();
  }
}

void Calculator::EntryOverflow(std::string_view message) {
  ShowMessage(message);
  s_.entry.newNumber = true;
  s_.entry.pointTyped = false;
  s_.entry.exponentTyped = false;
  s_.entry.imaginaryTyped = false;
}

void Calculator::Point() {
  auto& e = s_.entry;
  if (e.pointTyped) return;
  const std::string sep(1, s_.decimalSep);
  if (e.newNumber) {
    s_.display = sep;
    if (ComplexStackInUse())
      LiftComplexStack();
    else
      LiftStack();
  } else if (ComplexStackInUse() && e.imaginaryTyped) {
    s_.display.insert(s_.display.size() - 1, sep);
  } else {
    s_.display += sep;
  }
  e.pointTyped = true;
  e.newNumber = false;
  CheckEntryLength();
}

void Calculator::Exponent() {
  auto& e = s_.entry;
  // A fresh entry has no mantissa to put an exponent on, so the key is ignored.
  if (e.exponentTyped || e.newNumber) return;
  if (ComplexStackInUse() && e.imaginaryTyped)
    s_.display.insert(s_.display.size() - 1, "E");
  else
    s_.display += 'E';
  ReadEntry();
  if (e.newNumber) return;  // the text could not be read
  e.exponentTyped = true;
  e.pointTyped = true;
  CheckEntryLength();
}

void Calculator::ImaginaryKey() {
  auto& e = s_.entry;
  if (e.imaginaryTyped || e.newNumber) return;
  // The flags now follow the imaginary part: "3" becomes "3+i", which reads as 3 with imaginary
  // part 0 until digits go before the "i".
  s_.display += "+i";
  e.imaginaryTyped = true;
  e.exponentTyped = false;
  e.pointTyped = false;
  ReadEntry();
  CheckEntryLength();
}

void Calculator::ChangeSign() {
  auto& e = s_.entry;
  if (s_.base != 10) {
    // The display shows the formatted value, so the entry ends with it.
    s_.stack[0] = -s_.stack[0];
    s_.display = FormatDisplay(s_.stack[0]);
    EndEntry();
    return;
  }
  // Outside an entry the key negates X itself and reformats the display; zero is skipped.
  if (e.newNumber) {
    if (ComplexStackInUse()) {
      if (s_.complexStack[0] != Complex{}) {
        s_.complexStack[0] = -s_.complexStack[0];
        s_.display = FormatComplexDisplay(s_.complexStack[0]);
      }
    } else if (s_.stack[0] != 0) {
      s_.stack[0] = -s_.stack[0];
      s_.display = FormatDisplay(s_.stack[0]);
    }
    e.pointTyped = false;
    e.exponentTyped = false;
    return;
  }
  std::string& text = s_.display;
  // Right after "E" the minus is the exponent's sign; X is not re-read until exponent digits
  // follow.
  if (EndsWith(text, "E")) {
    text += '-';
    CheckEntryLength();
    return;
  }
  if (ComplexStackInUse() && e.imaginaryTyped && EndsWith(text, "Ei")) {
    text.insert(text.size() - 1, "-");
    CheckEntryLength();
    return;
  }
  if (ComplexStackInUse() && e.imaginaryTyped) {
    // Walks back from the character before the "i" to the imaginary sign, skipping a sign that
    // follows "E", and flips it: "3+4i" becomes "3-4i".
    for (size_t i = text.size() - 1; i-- > 0;) {
      if ((text[i] == '+' || text[i] == '-') && (i == 0 || text[i - 1] != 'E')) {
        text[i] = text[i] == '+' ? '-' : '+';
        break;
      }
    }
  } else if (!text.empty() && text[0] == '-') {
    text.erase(0, 1);
  } else {
    text.insert(0, "-");
  }
  ReadEntry();
  CheckEntryLength();
}

// The flags follow the text of the part being typed.
void Calculator::RestoreEntryFlags() {
  auto& e = s_.entry;
  std::string_view part = s_.display;
  // Only the imaginary part's text counts: for "1.5+2i" the part is "+2i", so pointTyped is false.
  if (ComplexStackInUse() && e.imaginaryTyped) {
    for (size_t i = part.size() - 1; i-- > 0;) {
      if ((part[i] == '+' || part[i] == '-') && (i == 0 || part[i - 1] != 'E')) {
        part = part.substr(i);
        break;
      }
    }
  }
  e.exponentTyped = part.find('E') != std::string_view::npos;
  e.pointTyped = e.exponentTyped || part.find(s_.decimalSep) != std::string_view::npos;
}

void Calculator::Delete() {
  auto& e = s_.entry;
  if (e.newNumber) return;
  std::string& text = s_.display;
  const bool dropsBack = CurrentMode().emptyEntryDropsBack;
  // A one-character entry goes whole. Where the mode drops back, the stack shifts down to undo the
  // lift its first character made, and 0 enters at the top.
  if (text.size() < 2) {
    if (dropsBack) {
      // Undo the push of the entry's first character.
      if (ComplexStackInUse()) {
        auto& st = s_.complexStack;
        st = {st[1], st[2], st[3], Complex{}};
      } else {
        auto& st = s_.stack;
        st = {st[1], st[2], st[3], Real{0}};
      }
      ShowX();
    } else {
      s_.stack[0] = 0;
      s_.display = FormatDisplay(0);
    }
    EndEntry();
    return;
  }
  // "3+4i" becomes "3+i", and "3+i" then becomes "3".
  if (ComplexStackInUse() && e.imaginaryTyped) {
    const size_t pos = text.size() - 2;
    const char removed = text[pos];
    const bool isSign = (removed == '+' || removed == '-') && (pos == 0 || text[pos - 1] != 'E');
    if (isSign) {
      text.erase(pos);  // the sign and the "i" go together
      e.imaginaryTyped = false;
    } else {
      text.erase(pos, 1);
    }
  } else {
    text.pop_back();
    // A lone minus reads as 0: "-5" becomes "0".
    if (text == "-") text = "0";
  }
  RestoreEntryFlags();
  ReadEntry();
  if (auto hook = CurrentMode().afterDelete) hook(*this);
}

void Calculator::ClearEntry() {
  if (ComplexStackInUse())
    s_.complexStack[0] = Complex{};
  else
    s_.stack[0] = 0;
  s_.display = std::string("0") + s_.decimalSep;
  EndEntry();
}

}  // namespace orvane
