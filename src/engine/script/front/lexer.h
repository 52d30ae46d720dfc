#pragma once
// Tokens of the Pascal-syntax language. Identifiers and keywords are case-insensitive:
// the lexer keeps the spelling for messages and a lower-case key for lookups.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane::script {

enum class Tok : uint8_t {
  End,
  Ident,
  IntLit,
  RealLit,
  StrLit,  // also a lone character literal; `text` holds the bytes
  // symbols
  Plus,
  Minus,
  Star,
  Slash,
  Eq,
  NotEq,
  Less,
  LessEq,
  Greater,
  GreaterEq,
  LParen,
  RParen,
  LBracket,
  RBracket,
  Comma,
  Semicolon,
  Colon,
  Assign,
  Dot,
  DotDot,
  Caret,
  At,
  // keywords
  KwAnd,
  KwArray,
  KwBegin,
  KwCase,
  KwConst,
  KwDiv,
  KwDo,
  KwDownto,
  KwElse,
  KwEnd,
  KwExcept,
  KwFinally,
  KwFor,
  KwFunction,
  KwIf,
  KwIn,
  KwMod,
  KwNil,
  KwNot,
  KwOf,
  KwOr,
  KwProcedure,
  KwProgram,
  KwRaise,
  KwRecord,
  KwRepeat,
  KwSet,
  KwShl,
  KwShr,
  KwThen,
  KwTo,
  KwTry,
  KwType,
  KwUntil,
  KwUses,
  KwVar,
  KwWhile,
  KwWith,
  KwXor,
};

// = <> < <= > >=
inline bool IsRelation(Tok t) {
  return t == Tok::Eq || t == Tok::NotEq || t == Tok::Less || t == Tok::LessEq ||
         t == Tok::Greater || t == Tok::GreaterEq;
}

struct Token {
  Tok kind = Tok::End;
  int line = 1, column = 1;
  std::string text;  // spelling (identifiers), bytes (strings)
  std::string key;   // lower-case identifier
  int64_t intValue = 0;
  long double realValue = 0;
};

// Splits a source text into tokens; throws CompileError on a bad character, an
// unterminated string or comment, or a malformed number.
std::vector<Token> Tokenize(const std::string& source);

// How a token kind reads in a message: "';'", "'end'", "identifier".
std::string Describe(Tok kind);
std::string Describe(const Token& token);

}  // namespace orvane::script
