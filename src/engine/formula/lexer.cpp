// The lexer: one token per call, constants spliced into the source text as they are met.
#include "engine/formula/builtins.h"
#include "engine/formula/formula_codes.h"
#include "engine/formula/number_text.h"
#include "engine/formula/quillon_state.h"

namespace orvane {

using namespace formula;

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperText(const std::string& text) {
  std::string upper = text;
  for (char& c : upper) c = Upper(c);
  return upper;
}

// Skips blanks and brace comments, with the blanks and "}" directly after a comment.
std::size_t SkipBlanks(const std::string& s, std::size_t pos) {
  // Relies on the '\0' that CompileText appends, so an unclosed comment stops there. Comments do
  // not nest; the first '}' ends one.
  for (;;) {
    while (IsBlank(s[pos])) ++pos;
    if (s[pos] != '{') return pos;
    while (s[pos] != '\0' && s[pos] != '}') ++pos;
    while (s[pos] == '}' || IsBlank(s[pos])) ++pos;
  }
}

// A constant whose text names itself, directly or through others, would splice forever;
// the compiler grants each formula a budget of splices and this much text.
constexpr std::size_t kMaxSourceLength = 1u << 20;

}  // namespace

// Peeks at the next non-blank character without moving pos; ParseCall uses it to refuse an empty
// argument list.
int TQuillonN::State::LookAhead() const {
  return source[SkipBlanks(source, pos)];
}

int TQuillonN::State::NextToken() {
  error = 0;
  for (;;) {
    pos = SkipBlanks(source, pos);
    const char c = source[pos];
    if (c == '\0') return kTokenEnd;

    if (IsLetter(c)) {
      const std::size_t start = pos;
      tokenText.clear();
      // tokenText is upper-cased unless caseSensitive, while `upper` is always upper-case, so
      // constants, builtins and user functions match in any case and only variables follow
      // caseSensitive.
      while (IsLetter(source[pos]) || IsDigit(source[pos]))
        tokenText += caseSensitive ? source[pos++] : Upper(source[pos++]);
      const std::string upper = caseSensitive ? UpperText(tokenText) : tokenText;

      bool spliced = false;
      // A constant's name is replaced in the source by its value text and scanning restarts at the
      // same place, so the value is lexed as if typed there; each splice counts spliceBudget down,
      // and the splice met at zero fails.
      for (const TConstItem& constant : constants) {
        if (constant.name != upper) continue;
        if (spliceBudget-- == 0 || source.size() > kMaxSourceLength) return Fail(kSyntaxError);
        source.replace(start, pos - start, constant.value);
        pos = start;
        spliced = true;
        break;
      }
      if (spliced) continue;

      // The lookup order settles clashes: a constant hides a builtin, a builtin a user function,
      // and a user function a variable of the same name.
      if (const int code = FindBuiltin(upper); code != 0) {
        tokenIndex = code;
        return code;
      }
      for (std::size_t i = 0; i < userFunctions.size(); ++i) {
        if (userFunctions[i].name == upper) {
          tokenIndex = static_cast<int>(i);
          return kUnitUserFunction;
        }
      }
      for (std::size_t i = 0; i < variables.size(); ++i) {
        if (tokenText == (caseSensitive ? variables[i] : variablesUpper[i])) {
          tokenIndex = static_cast<int>(i);
          // Marks the variable so that CompileText can report one that is never used.
          used[i] = true;
          return kUnitVariable;
        }
      }
      return Fail(kUnknownIdentifier);
    }

    // A literal is digits with an optional fraction and exponent; its sign is a separate token,
    // and a text such as "1e" is still handed to ParseLiteral to accept or reject.
    if (IsDigit(c)) {
      const std::size_t start = pos;
      while (IsDigit(source[pos])) ++pos;
      if (source[pos] == '.') {
        ++pos;
        while (IsDigit(source[pos])) ++pos;
      }
      if (source[pos] == 'E' || source[pos] == 'e') {
        ++pos;
        if (source[pos] == '+' || source[pos] == '-') ++pos;
        while (IsDigit(source[pos])) ++pos;
      }
      tokenText.assign(source, start, pos - start);
      tokenValue = ParseLiteral(tokenText);
      return kUnitNumber;
    }

    ++pos;
    switch (c) {
      case '<':
        if (source[pos] == '=') return ++pos, kUnitLessEqual;
        if (source[pos] == '>') return ++pos, kUnitNotEqual;
        return kUnitLess;
      case '>':
        if (source[pos] == '=') return ++pos, kUnitGreaterEqual;
        return kUnitGreater;
      case '!':
      case '%':
      case '&':
      case '(':
      case ')':
      case '*':
      case '+':
      case ',':
      case '-':
      case '/':
      case '=':
      case '^':
      case '|':
        // These characters are their own code units, e.g. '+' is kUnitAdd (43) and '!' is
        // kUnitTruth (33), so no table is needed.
        return static_cast<unsigned char>(c);
      default:
        // Leaves pos on the offending character.
        --pos;
        return Fail(kIllegalCharacter);
    }
  }
}

}  // namespace orvane
