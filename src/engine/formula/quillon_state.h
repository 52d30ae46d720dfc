#pragma once
// The inside of TQuillonN, shared by its lexer, compiler, evaluator and derivative.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/formula/formula_stack.h"
#include "engine/formula/program.h"
#include "engine/formula/quillon.h"

namespace orvane::formula {

struct TConstItem {
  std::string name;  // upper case
  std::string value;
};

// A user function: registered by no caller yet, but compiled and evaluated like a built-in.
struct FTableItem {
  std::string name;  // upper case
  int argCount;      // -1: any number
  double (*handler)(const double* args, int count);
};

struct TDiffStackItem {
  std::string expr;
  std::string deriv;
  bool simple;
};

}  // namespace orvane::formula

namespace orvane {

struct TQuillonN::State {
  State();
  State(const State& other);
  State& operator=(const State&) = delete;  // the operator stack links to userFunctions

  bool testUsed = false;
  bool caseSensitive = false;
  std::uint8_t error = 0;
  std::u16string code;                  // the last successful compile
  std::vector<formula::Instr> program;  // `code` as the evaluator runs it
  std::size_t maxDepth = 0;             // value-stack entries that `code` needs
  std::size_t variableCount = 0;

  // Lexer.
  std::string source;  // the formula, then one NUL
  std::size_t pos = 0;
  std::size_t spliceBudget = 0;  // splices left in this compile
  std::string tokenText;
  double tokenValue = 0.0;
  int tokenIndex = 0;

  StringArray variables;
  StringArray variablesUpper;
  std::vector<bool> used;
  std::u16string out;
  formula::TFormulaStackN ops;
  std::vector<formula::TConstItem> constants;
  std::vector<formula::FTableItem> userFunctions;

  // Compile cache: the text, names and settings of `code`.
  bool cacheValid = false;
  std::string cacheFormula;
  StringArray cacheNames;

  std::vector<double> valueStack;
  std::vector<double> scratchValues;
  std::vector<formula::TDiffStackItem> diffStack;
  std::mt19937_64 rng;

  int NextToken();
  int LookAhead() const;

  std::u16string CompileText(const std::string& formula, int n, const StringArray& names);
  int ParseExpression(int depth);
  int ParseOperand(int token, int depth);
  int ParseCall(int function, int depth);
  int Fail(std::uint8_t code);
  void PopBefore(int op);
  void PopToMarker();
  bool CheckCode();

  double Run(const double* values, std::size_t count);
  std::string Differentiate(const std::string& variable);
};

}  // namespace orvane
