// The public face of TQuillonN: settings, constants, variable lists, and the compile cache
// that makes Compute cheap when a caller recompiles the same text for every point.
#include "engine/formula/quillon.h"

#include "engine/formula/builtins.h"
#include "engine/formula/formula_codes.h"
#include "engine/formula/quillon_state.h"
#include "engine/texts/fault_texts.h"

namespace orvane {

using namespace formula;

namespace {

// One text is used for every rejection in SplitVarList.
constexpr char kWrongVariablesList[] = "Wrong variables list";

// InvalidOperation, and any kind not listed, falls through to the data-error text.
const char* FaultText(FormulaArithmeticError::Kind kind) {
  switch (kind) {
    case FormulaArithmeticError::Kind::DivisionByZero:
      return texts::kDivisionByZero;
    case FormulaArithmeticError::Kind::InvalidOperation:
      break;
    case FormulaArithmeticError::Kind::Overflow:
      return texts::kOverflow;
  }
  return texts::kDataError;
}

// Only ASCII a-z are raised; every other byte stays as it is.
std::string UpperText(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

FormulaArithmeticError::FormulaArithmeticError(Kind kind)
    : std::runtime_error(FaultText(kind)), kind_(kind) {}

// `ops` is bound to this State's own userFunctions. The default constants include LN as a text
// alias for LOG, and the value stack starts with 128 entries.
TQuillonN::State::State() : ops(&userFunctions), rng(std::random_device{}()) {
  constants = {{"PI", "3.1415926535897932385"}, {"FALSE", "0"}, {"TRUE", "1"}, {"LN", "LOG"}};
  valueStack.resize(128);
}

// Settings, compiled code and cache are copied. `ops` is rebound to the new userFunctions, the
// value stack gets the same size without its contents, lexer and derivative state start empty, and
// the generator is reseeded, so copies draw independent random sequences.
TQuillonN::State::State(const State& other)
    : testUsed(other.testUsed),
      caseSensitive(other.caseSensitive),
      error(other.error),
      code(other.code),
      program(other.program),
      maxDepth(other.maxDepth),
      variableCount(other.variableCount),
      variables(other.variables),
      variablesUpper(other.variablesUpper),
      used(other.used),
      ops(&userFunctions),
      constants(other.constants),
      userFunctions(other.userFunctions),
      cacheValid(other.cacheValid),
      cacheFormula(other.cacheFormula),
      cacheNames(other.cacheNames),
      valueStack(other.valueStack.size()),
      rng(std::random_device{}()) {}

TQuillonN::TQuillonN() : s_(std::make_unique<State>()) {}
TQuillonN::~TQuillonN() = default;
TQuillonN::TQuillonN(const TQuillonN& other) : s_(std::make_unique<State>(*other.s_)) {}
TQuillonN& TQuillonN::operator=(const TQuillonN& other) {
  // The State is replaced with a fresh copy rather than assigned, since State's own assignment is
  // deleted.
  if (this != &other) s_ = std::make_unique<State>(*other.s_);
  return *this;
}
// A move transfers the State pointer, so the moved-from object holds no State.
TQuillonN::TQuillonN(TQuillonN&&) noexcept = default;
TQuillonN& TQuillonN::operator=(TQuillonN&&) noexcept = default;

bool TQuillonN::TestUsed() const {
  return s_->testUsed;
}
void TQuillonN::SetTestUsed(bool on) {
  s_->testUsed = on;
  // Cached code depends on this setting, so the next Compile must compile again.
  s_->cacheValid = false;
}
bool TQuillonN::CaseSensitive() const {
  return s_->caseSensitive;
}
void TQuillonN::SetCaseSensitive(bool on) {
  s_->caseSensitive = on;
  s_->cacheValid = false;
}

void TQuillonN::AddConstant(const std::string& name, const std::string& value) {
  // Names are stored in upper case and compared that way, so "pi" clashes with the built-in PI.
  const std::string upper = UpperText(name);
  for (const TConstItem& constant : s_->constants)
    if (constant.name == upper) throw FormulaException("Constant already defined");
  s_->constants.push_back({upper, value});
  s_->cacheValid = false;
}

std::u16string TQuillonN::Compile(const std::string& formula, int n, const StringArray& names) {
  State& s = *s_;
  // A cache hit needs the same text and the first n names equal to those cached. Any n <= 0 counts
  // as no names.
  if (s.cacheValid && formula == s.cacheFormula) {
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    if (count == s.cacheNames.size() && names.size() >= count &&
        std::equal(s.cacheNames.begin(), s.cacheNames.end(), names.begin())) {
      // A hit resets the error code, just as a successful compile would.
      s.error = kFormulaOk;
      return s.code;
    }
  }
  std::u16string code = s.CompileText(formula, n, names);
  // Only successful compiles with n in range are cached. The names stored are the ones CompileText
  // left in `variables`.
  if (!code.empty() && n >= 0 && static_cast<std::size_t>(n) <= names.size() &&
      n <= kMaxVariables) {
    s.cacheValid = true;
    s.cacheFormula = formula;
    s.cacheNames = s.variables;
  }
  return code;
}

std::uint8_t TQuillonN::ErrorCode() const {
  return s_->error;
}

std::string TQuillonN::ErrorText() const {
  return ErrorText(s_->error);
}

std::string TQuillonN::ErrorText(std::uint8_t code) {
  // Any code not listed, including kSyntaxError, gives "Syntax error".
  switch (code) {
    case kFormulaOk:
      return "Ok";
    case kIllegalCharacter:
      return "Illegal character";
    case kUnknownIdentifier:
      return "Unknown identifier";
    case kCloseParenExpected:
      return "\")\" expected";
    case kOpenParenExpected:
      return "\"(\" expected";
    case kVariableNotUsed:
      return "Variable not used";
    case kNotEnoughParameters:
      return "Not enough parameters";
    case kNestedTooDeeply:
      return "Formula nested too deeply";
    case kSyntaxError:
    default:
      return "Syntax error";
  }
}

// A list is blanks, then names that start with a letter and continue with letters or digits,
// separated by commas. "x, y1" gives {"x", "y1"}, while "x," and "1x" throw. A name equal in upper
// case to a constant or a built-in is rejected.
StringArray TQuillonN::SplitVarList(const std::string& text) const {
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  StringArray names;
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < text.size() && isBlank(text[i])) ++i;
  };
  skipBlanks();
  // Empty or all-blank text is an empty list, not an error.
  if (i == text.size()) return names;
  for (;;) {
    if (i == text.size() || !isLetter(text[i])) throw FormulaException(kWrongVariablesList);
    const std::size_t start = i;
    while (i < text.size() && (isLetter(text[i]) || isDigit(text[i]))) ++i;
    std::string name = text.substr(start, i - start);
    const std::string upper = UpperText(name);
    for (const TConstItem& constant : s_->constants)
      if (constant.name == upper) throw FormulaException(kWrongVariablesList);
    if (FindBuiltin(upper) != 0) throw FormulaException(kWrongVariablesList);
    names.push_back(std::move(name));
    skipBlanks();
    if (i == text.size()) return names;
    if (text[i] != ',') throw FormulaException(kWrongVariablesList);
    ++i;
    skipBlanks();
  }
}

std::u16string TQuillonN::CompileVarList(const std::string& formula, const std::string& varList) {
  const StringArray names = SplitVarList(varList);
  std::u16string code = Compile(formula, static_cast<int>(names.size()), names);
  // Compile reports failure as empty code, which is turned into an exception carrying the error
  // text.
  if (code.empty()) throw FormulaException(ErrorText());
  return code;
}

double TQuillonN::Execute(const TCalcArray& values) {
  // The values are copied into a reused buffer so Run gets contiguous doubles. The buffer only
  // allocates when it must grow.
  std::vector<double>& scratch = s_->scratchValues;
  scratch.resize(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) scratch[i] = values[i].value;
  return s_->Run(scratch.data(), scratch.size());
}

double TQuillonN::Execute(std::span<const double> values) {
  return s_->Run(values.data(), values.size());
}

double TQuillonN::Compute(const std::string& formula, int n, const TCalcArray& values,
                          const StringArray& names) {
  if (Compile(formula, n, names).empty()) throw FormulaException(ErrorText());
  return Execute(values);
}

double TQuillonN::Compute(const std::string& formula, double x) {
  static const StringArray kX{"x"};
  // The one-name list is built once and shared by every call. The address of x serves as a
  // one-value array.
  if (Compile(formula, 1, kX).empty()) throw FormulaException(ErrorText());
  return s_->Run(&x, 1);
}

std::string TQuillonN::Derivative(const std::string& formula, const std::string& varList,
                                  const std::string& variable) {
  // CompileVarList throws on any compile failure, so Differentiate only ever works on freshly
  // compiled code.
  CompileVarList(formula, varList);
  return s_->Differentiate(variable);
}

const std::u16string& TQuillonN::Code() const {
  return s_->code;
}
const StringArray& TQuillonN::Variables() const {
  return s_->variables;
}
bool TQuillonN::Used(int variable) const {
  // Any index outside the `used` list reads as not used.
  return variable >= 0 && static_cast<std::size_t>(variable) < s_->used.size() &&
         s_->used[static_cast<std::size_t>(variable)];
}

}  // namespace orvane
