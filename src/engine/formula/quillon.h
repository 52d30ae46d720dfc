#pragma once
// The formula component: formula text in, compiled postfix code, values and derivative
// texts out. Evaluation is in 64-bit doubles. One instance is used by one thread at a time.
//
// Typical use by a window plotting a formula in the single variable "x":
//   orvane::TQuillonN fn;
//   double y = fn.Compute("sin(x)*x^2", 1.5);           // throws on any error
//   std::string d = fn.Derivative("sin(x)*x^2", "x", "x");
// Plotting many points: CompileVarList once, then Execute per point (no allocation).
//
// Errors, all derived from std::runtime_error, with texts fit for a message box:
// - FormulaException: the formula does not compile ("Syntax error", "\")\" expected" ...),
//   "Can't differentiate", "Division by zero" and "Derivative too long" (derivative),
//   "Wrong variables list", "Constant already defined".
// - FormulaArithmeticError: evaluation failed (the point is undefined): "Division by zero",
//   "Data Error" (invalid operand) or "Overflow". Results are never inf or NaN.
// - FormulaNumberError: a number literal that is no number ("1E") or beyond the double
//   range ("1e400"); thrown by Compile itself.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {

class FormulaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class FormulaArithmeticError : public std::runtime_error {
 public:
  enum class Kind { DivisionByZero, InvalidOperation, Overflow };
  explicit FormulaArithmeticError(Kind kind);
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

class FormulaNumberError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using StringArray = std::vector<std::string>;

// Variable values passed to Compute/Execute; only `value` is read.
struct TCalcItem {
  double value = 0.0;
  std::string text;
  std::uint8_t kind = 0;  // 0: a number
};
using TCalcArray = std::vector<TCalcItem>;

// Compile error codes, as returned by ErrorCode().
enum FormulaError : std::uint8_t {
  kFormulaOk = 0,
  kIllegalCharacter = 1,
  kUnknownIdentifier = 2,
  kCloseParenExpected = 3,
  kOpenParenExpected = 4,
  kSyntaxError = 5,
  kVariableNotUsed = 6,
  kNotEnoughParameters = 7,
  kNestedTooDeeply = 8,
};

class TQuillonN {
 public:
  static constexpr int kMaxVariables = 255;
  static constexpr int kMaxNesting = 256;  // parentheses, calls and prefix operators
  static constexpr std::size_t kMaxDerivativeLength = 1u << 18;  // characters

  TQuillonN();
  ~TQuillonN();
  TQuillonN(const TQuillonN& other);
  TQuillonN& operator=(const TQuillonN& other);
  TQuillonN(TQuillonN&&) noexcept;
  TQuillonN& operator=(TQuillonN&&) noexcept;

  // When set, a compile fails ("Variable not used") unless every declared variable occurs.
  bool TestUsed() const;
  void SetTestUsed(bool on);
  // When clear (the default), identifiers and variable names are compared in upper case.
  bool CaseSensitive() const;
  void SetCaseSensitive(bool on);

  // Adds a named text that replaces the name wherever it stands in a formula.
  // Throws FormulaException "Constant already defined".
  void AddConstant(const std::string& name, const std::string& value);

  // Compiles `formula` with the first n names as variables (n = 0: none). Returns the code,
  // or an empty text with ErrorCode() telling why. Throws only FormulaNumberError.
  std::u16string Compile(const std::string& formula, int n, const StringArray& names);
  std::uint8_t ErrorCode() const;
  std::string ErrorText() const;
  static std::string ErrorText(std::uint8_t code);

  // "x,y" -> {"x", "y"}; "" -> {}. Throws FormulaException "Wrong variables list".
  StringArray SplitVarList(const std::string& text) const;
  // SplitVarList + Compile; throws FormulaException with ErrorText on failure.
  std::u16string CompileVarList(const std::string& formula, const std::string& varList);

  // Evaluates the last successfully compiled code; item i is variable i.
  // Throws FormulaArithmeticError; std::invalid_argument when fewer values than variables;
  // FormulaException "Syntax error" when nothing has compiled yet.
  double Execute(const TCalcArray& values);
  double Execute(std::span<const double> values);

  // Compile + Execute. Repeating the same text and names reuses the compiled code.
  double Compute(const std::string& formula, int n, const TCalcArray& values,
                 const StringArray& names);
  // The common case: one variable named "x".
  double Compute(const std::string& formula, double x);

  // The derivative text of `formula` (variables `varList`) by the variable `variable`,
  // compared exactly. The result compiles with the same variable list.
  std::string Derivative(const std::string& formula, const std::string& varList,
                         const std::string& variable);

  // The text builders of Derivative, exposed for the tests and for callers that build
  // formula texts.
  static std::string Combine(const std::string& left, char op, const std::string& right,
                             bool keepRight, bool keepLeft);
  static std::string Parenthesize(const std::string& text, bool keep);

  const std::u16string& Code() const;  // last successful compile
  const StringArray& Variables() const;
  bool Used(int variable) const;

  struct State;

 private:
  std::unique_ptr<State> s_;
};

}  // namespace orvane
