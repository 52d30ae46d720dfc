// The compiler: a recursive operand parser over an operator stack (shunting-yard).
#include <algorithm>
#include <cmath>

#include "engine/formula/builtins.h"
#include "engine/formula/code_units.h"
#include "engine/formula/formula_codes.h"
#include "engine/formula/quillon_state.h"

namespace orvane {

using namespace formula;

int TQuillonN::State::Fail(std::uint8_t errorCode) {
  error = errorCode;
  return kTokenError;
}

// Moves the operators that bind at least as tightly as `op` to the output.
void TQuillonN::State::PopBefore(int op) {
  const int level = EntryLevel(static_cast<std::uint16_t>(op));
  while (!ops.Empty()) {
    const int top = EntryLevel(ops.Top());
    if (top == kMarkerLevel || top > level) break;
    ops.PopEmit(out);
  }
}

// Moves the operators down to the nearest marker to the output and drops the marker.
void TQuillonN::State::PopToMarker() {
  while (!ops.Empty() && EntryLevel(ops.Top()) != kMarkerLevel) ops.PopEmit(out);
  ops.Pop();
}

// Returns the token that ended the expression. A loop, not recursion, joins the operands,
// so that a long formula does not deepen the native stack.
int TQuillonN::State::ParseExpression(int depth) {
  int token = ParseOperand(NextToken(), depth);
  while (IsBinaryOperator(token)) {
    PopBefore(token);
    ops.Push(static_cast<std::uint16_t>(token));
    token = ParseOperand(NextToken(), depth);
  }
  return token;
}

// Parses the operand that starts with `token`; returns the token after it.
int TQuillonN::State::ParseOperand(int token, int depth) {
  if (++depth > kMaxNesting) return Fail(kNestedTooDeeply);
  if (token == kUnitAdd) {
    token = NextToken();
    if (token == kUnitAdd) return Fail(kSyntaxError);
  }
  switch (token) {
    case kTokenError:
      return token;
    case kUnitSub:
      ops.Push(kUnitNegate);
      return ParseOperand(NextToken(), depth);
    case kUnitTruth:
      ops.Push(kUnitTruth);
      return ParseOperand(NextToken(), depth);
    case kTokenOpen: {
      ops.Push(kTokenOpen);
      const int end = ParseExpression(depth);
      if (end == kTokenError) return end;
      if (end != kTokenClose) return Fail(kCloseParenExpected);
      PopToMarker();
      return NextToken();
    }
    case kUnitNumber:
      AppendNumber(out, tokenValue);
      return NextToken();
    case kUnitVariable:
      out += kUnitVariable;
      out += static_cast<char16_t>(tokenIndex);
      return NextToken();
    default:
      if ((token >= 1 && token <= kBuiltinCount) || token == kUnitUserFunction) {
        if (ParseCall(token, depth) == kTokenError) return kTokenError;
        return NextToken();
      }
      return Fail(kSyntaxError);  // no operand: "1+", "()", ")"
  }
}

// Parses a call after its function name; returns kTokenError or 0.
int TQuillonN::State::ParseCall(int function, int depth) {
  int arity;
  std::uint16_t entry;
  if (function == kUnitUserFunction) {
    arity = userFunctions[static_cast<std::size_t>(tokenIndex)].argCount;
    entry = TFormulaStackN::UserFunctionEntry(tokenIndex);
  } else {
    arity = kBuiltins[function].arity;
    entry = static_cast<std::uint16_t>(function);
  }
  ops.Push(entry);
  const int open = NextToken();
  if (open != kTokenOpen) return open == kTokenError ? open : Fail(kOpenParenExpected);
  ops.Push(kTokenOpen);

  if (arity == 0) {
    const int close = NextToken();
    if (close != kTokenClose) return close == kTokenError ? close : Fail(kCloseParenExpected);
  } else if (arity > 0) {
    for (int i = 1; i <= arity; ++i) {
      ops.Push(kTokenComma);
      const int end = ParseExpression(depth);
      if (end == kTokenError) return end;
      PopToMarker();
      if (i < arity) {
        if (end == kTokenComma) continue;
        return Fail(end == kTokenClose || end == kTokenEnd ? kNotEnoughParameters : kSyntaxError);
      }
      if (end != kTokenClose) return Fail(kCloseParenExpected);
    }
  } else {
    // An empty list would leave the call without its argument count.
    if (LookAhead() == ')') return Fail(kSyntaxError);
    int count = 0;
    int end;
    do {
      ops.Push(kTokenComma);
      end = ParseExpression(depth);
      if (end == kTokenError) return end;
      PopToMarker();
      ++count;
    } while (end == kTokenComma);
    if (end != kTokenClose) return Fail(kCloseParenExpected);
    AppendNumber(out, count);
  }
  PopToMarker();
  ops.PopEmit(out);
  return 0;
}

std::u16string TQuillonN::State::CompileText(const std::string& formula, int n,
                                             const StringArray& names) {
  cacheValid = false;
  const auto count = static_cast<std::size_t>(
      std::clamp(n, 0, std::min(kMaxVariables, static_cast<int>(names.size()))));
  variables.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(count));
  variablesUpper = variables;
  for (std::string& name : variablesUpper)
    for (char& c : name)
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  used.assign(count, false);
  source = formula;
  source += '\0';
  pos = 0;
  spliceBudget = 4 * source.size() + 1000;
  out.clear();
  ops.Clear();
  error = 0;

  int end;
  try {
    end = ParseExpression(0);
  } catch (...) {
    error = kSyntaxError;  // a number literal that does not convert
    throw;
  }
  if (end != kTokenEnd) {
    if (error == 0) error = kSyntaxError;
    return {};
  }
  while (!ops.Empty()) ops.PopEmit(out);
  if (testUsed && std::find(used.begin(), used.end(), false) != used.end()) {
    error = kVariableNotUsed;
    return {};
  }
  if (out.empty() || !CheckCode()) {
    error = kSyntaxError;
    return {};
  }
  code = out;
  program = BuildProgram(code);
  variableCount = variables.size();
  return code;
}

// Walks the code as the evaluator will, so that evaluation never reads outside its stack;
// records the stack depth it needs.
bool TQuillonN::State::CheckCode() {
  std::size_t depth = 0, deepest = 0;
  double literal = 0.0;
  bool topIsLiteral = false;
  const std::size_t size = out.size();
  for (std::size_t i = 0; i < size;) {
    const char16_t unit = out[i];
    bool isLiteral = false;
    if (unit == kUnitNumber) {
      if (i + kNumberUnits > size) return false;
      literal = ReadNumber(&out[i + 1]);
      ++depth;
      isLiteral = true;
      i += kNumberUnits;
    } else if (unit == kUnitVariable) {
      if (i + 2 > size || (out[i + 1] & 0xFF) >= variables.size()) return false;
      ++depth;
      i += 2;
    } else if ((unit >= 1 && unit <= kBuiltinCount) || unit == kUnitUserFunction) {
      const bool user = unit == kUnitUserFunction;
      if (i + (user ? 3u : 2u) > size) return false;
      if (user && (out[i + 1] & 0xFF) >= userFunctions.size()) return false;
      const int arity = out[i + (user ? 2 : 1)] & 0xFF;
      const int declared = user ? userFunctions[out[i + 1] & 0xFF].argCount : kBuiltins[unit].arity;
      if (arity != (declared < 0 ? 255 : declared)) return false;
      if (arity == 255) {
        if (!topIsLiteral || literal < 1.0 || literal != std::floor(literal) ||
            literal > static_cast<double>(depth - 1))
          return false;
        depth -= static_cast<std::size_t>(literal);
      } else if (arity == 0) {
        ++depth;
      } else {
        if (depth < static_cast<std::size_t>(arity)) return false;
        depth -= static_cast<std::size_t>(arity - 1);
      }
      i += user ? 3 : 2;
    } else if (unit == kUnitNegate || unit == kUnitTruth) {
      if (depth < 1) return false;
      ++i;
    } else if (IsBinaryOperator(unit)) {
      if (depth < 2) return false;
      --depth;
      ++i;
    } else {
      return false;
    }
    topIsLiteral = isLiteral;
    deepest = std::max(deepest, depth + 1);  // room for the 0 that a call without arguments pushes
  }
  if (depth != 1) return false;
  maxDepth = deepest;
  return true;
}

}  // namespace orvane
