/*
 * Tokenize runs a one-shot Lexer over the source. Run alternates SkipBlanks, which consumes
 * whitespace, comments and compiler directives, with Scan, which reads one identifier, keyword,
 * number, string or symbol into a Token stamped with the line and column where it starts.
 * Directive comments go to a Conditionals object, and while it is inactive SkipInactive consumes
 * text up to the directive that reactivates it, so excluded code never becomes tokens. Keywords
 * serves both Scan and Describe, which names tokens for error messages. Lexical errors throw
 * CompileError at the position where the offending token or comment begins.
 */
#include "engine/script/front/lexer.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/script/ascii.h"
#include "engine/script/errors.h"
#include "engine/script/front/conditionals.h"

namespace orvane::script {

namespace {

// Built once on first use; keys are lower case because Scan looks up the lowered spelling, so
// "BEGIN" and "Begin" both match.
const std::unordered_map<std::string, Tok>& Keywords() {
  static const std::unordered_map<std::string, Tok> table = {
      {"and", Tok::KwAnd},         {"array", Tok::KwArray},
      {"begin", Tok::KwBegin},     {"case", Tok::KwCase},
      {"const", Tok::KwConst},     {"div", Tok::KwDiv},
      {"do", Tok::KwDo},           {"downto", Tok::KwDownto},
      {"else", Tok::KwElse},       {"end", Tok::KwEnd},
      {"except", Tok::KwExcept},   {"finally", Tok::KwFinally},
      {"for", Tok::KwFor},         {"function", Tok::KwFunction},
      {"if", Tok::KwIf},           {"in", Tok::KwIn},
      {"mod", Tok::KwMod},         {"nil", Tok::KwNil},
      {"not", Tok::KwNot},         {"of", Tok::KwOf},
      {"or", Tok::KwOr},           {"procedure", Tok::KwProcedure},
      {"program", Tok::KwProgram}, {"raise", Tok::KwRaise},
      {"record", Tok::KwRecord},   {"repeat", Tok::KwRepeat},
      {"set", Tok::KwSet},         {"shl", Tok::KwShl},
      {"shr", Tok::KwShr},         {"then", Tok::KwThen},
      {"to", Tok::KwTo},           {"try", Tok::KwTry},
      {"type", Tok::KwType},       {"until", Tok::KwUntil},
      {"uses", Tok::KwUses},       {"var", Tok::KwVar},
      {"while", Tok::KwWhile},     {"with", Tok::KwWith},
      {"xor", Tok::KwXor},
  };
  return table;
}

class Lexer {
 public:
  explicit Lexer(const std::string& src) : src_(src) {}

  // Finish runs before the final end-of-input token is added, so an $IF left open is reported
  // instead of a token list being returned.
  std::vector<Token> Run() {
    std::vector<Token> out;
    // A UTF-8 byte order mark, as Windows editors write it, is not part of the program.
    if (src_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
      pos_ = 3;
      lineStart_ = 3;
    }
    for (;;) {
      SkipBlanks();
      Token t;
      t.line = line_;
      t.column = Column();
      if (pos_ >= src_.size()) {
        conditionals_.Finish();
        out.push_back(t);
        return out;
      }
      Scan(t);
      out.push_back(std::move(t));
    }
  }

 private:
  const std::string& src_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t lineStart_ = 0;
  Conditionals conditionals_;

  int Column() const { return static_cast<int>(pos_ - lineStart_) + 1; }
  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0';
  }
  void Advance() {
    // A line ends with LF, CR LF, or a CR alone (old Mac files).
    if (src_[pos_] == '\n' || (src_[pos_] == '\r' && Peek(1) != '\n')) {
      ++line_;
      lineStart_ = pos_ + 1;
    }
    ++pos_;
  }
  [[noreturn]] void Fail(const std::string& msg, int line, int col) {
    throw CompileError(msg, line, col);
  }

  void SkipBlanks() {
    // Loops because blanks, comments and directives may alternate any number of times before a
    // token.
    for (;;) {
      while (pos_ < src_.size() && std::isspace(static_cast<unsigned char>(src_[pos_]))) Advance();
      if (Peek() == '/' && Peek(1) == '/') {
        SkipToLineEnd();
      } else if (Peek() == '{' || (Peek() == '(' && Peek(1) == '*')) {
        int l = line_, c = Column();
        std::string body = Comment();
        if (!body.empty() && body[0] == '$') Directive(body, l, c);
      } else {
        return;
      }
    }
  }

  void SkipToLineEnd() {
    while (pos_ < src_.size() && src_[pos_] != '\n' && src_[pos_] != '\r') Advance();
  }

  // A { } or (* *) comment; returns what is between its brackets.
  std::string Comment() {
    // Comments do not nest and the two forms do not close each other: "{ a { b }" ends at the
    // first '}', and "{ *) }" also ends at '}'. An unterminated one is reported where it opened.
    int l = line_, c = Column();
    bool paren = Peek() == '(';
    Advance();
    if (paren) Advance();
    size_t start = pos_;
    while (pos_ < src_.size() && !(paren ? Peek() == '*' && Peek(1) == ')' : Peek() == '}'))
      Advance();
    if (pos_ >= src_.size()) Fail("Unterminated comment", l, c);
    std::string body = src_.substr(start, pos_ - start);
    Advance();
    if (paren) Advance();
    return body;
  }

  // Compiler directives: the conditional ones are carried out; an include file cannot be
  // read (a program has no files); the switches of compiled Pascal ($MODE, $R+, $APPTYPE
  // ...) change nothing here.
  void Directive(const std::string& body, int l, int c) {
    std::string name, arg;
    Conditionals::Split(body, name, arg);
    if (Conditionals::Handles(name)) {
      conditionals_.Handle(name, arg, l, c);
      // Skipping starts at once, so text after a directive that turns output off is never scanned
      // as tokens.
      SkipInactive();
    } else if ((name == "I" || name == "INCLUDE") &&
               arg.find_first_not_of(" \t+-") != std::string::npos) {
      Fail("Include files are not supported", l, c);
    }
  }

  // Skips text that a condition leaves out, up to the directive that ends it.
  void SkipInactive() {
    // Only comments are examined for directives here; quoted strings are passed over so a '{'
    // inside them starts no comment, and such a string ends at a line end without error.
    while (!conditionals_.Active()) {
      // Being inactive means a frame is open, so Finish always throws here before the scan could
      // run past the end.
      if (pos_ >= src_.size()) conditionals_.Finish();
      if (Peek() == '{' || (Peek() == '(' && Peek(1) == '*')) {
        int l = line_, c = Column();
        std::string body = Comment();
        if (body.empty() || body[0] != '$') continue;
        std::string name, arg;
        Conditionals::Split(body, name, arg);
        if (Conditionals::Handles(name)) conditionals_.Handle(name, arg, l, c);
      } else if (Peek() == '/' && Peek(1) == '/') {
        SkipToLineEnd();
      } else if (Peek() == '\'') {
        Advance();
        while (pos_ < src_.size() && Peek() != '\'' && Peek() != '\n' && Peek() != '\r') Advance();
        if (Peek() == '\'') Advance();
      } else {
        Advance();
      }
    }
  }

  void Scan(Token& t) {
    char c = Peek();
    // text keeps the spelling for messages while key holds the lower-cased form used for the
    // keyword lookup; a name of 256 characters is already too long.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      size_t start = pos_;
      while (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_') Advance();
      if (pos_ - start > 255) Fail("Identifier too long: at most 255 characters", t.line, t.column);
      t.text = src_.substr(start, pos_ - start);
      t.key = LowerAscii(t.text);
      auto it = Keywords().find(t.key);
      t.kind = it == Keywords().end() ? Tok::Ident : it->second;
      return;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) return ScanNumber(t);
    if (c == '$') return ScanHex(t);
    if (c == '\'' || c == '#') return ScanString(t);
    // The first character is consumed before the switch, so Peek now sees the next one and two
    // takes it only when it completes a two-character token.
    Advance();
    auto two = [&](char next, Tok yes, Tok no) {
      if (Peek() == next) {
        Advance();
        t.kind = yes;
      } else {
        t.kind = no;
      }
    };
    switch (c) {
      case '+':
        t.kind = Tok::Plus;
        break;
      case '-':
        t.kind = Tok::Minus;
        break;
      case '*':
        t.kind = Tok::Star;
        break;
      case '/':
        t.kind = Tok::Slash;
        break;
      case '=':
        t.kind = Tok::Eq;
        break;
      case '<':
        if (Peek() == '>') {
          Advance();
          t.kind = Tok::NotEq;
        } else if (Peek() == '<') {  // Free Pascal's spelling of shl
          Advance();
          t.kind = Tok::KwShl;
        } else {
          two('=', Tok::LessEq, Tok::Less);
        }
        break;
      case '>':
        if (Peek() == '>') {  // and of shr
          Advance();
          t.kind = Tok::KwShr;
        } else {
          two('=', Tok::GreaterEq, Tok::Greater);
        }
        break;
      case '(':
        t.kind = Tok::LParen;
        break;
      case ')':
        t.kind = Tok::RParen;
        break;
      case '[':
        t.kind = Tok::LBracket;
        break;
      case ']':
        t.kind = Tok::RBracket;
        break;
      case ',':
        t.kind = Tok::Comma;
        break;
      case ';':
        t.kind = Tok::Semicolon;
        break;
      case ':':
        two('=', Tok::Assign, Tok::Colon);
        break;
      case '.':
        two('.', Tok::DotDot, Tok::Dot);
        break;
      case '^':
        t.kind = Tok::Caret;
        break;
      case '@':
        t.kind = Tok::At;
        break;
      default: {
        unsigned char u = static_cast<unsigned char>(c);
        // A lead byte in this range starts a UTF-8 sequence of two to four bytes, its length read
        // from the lead byte; the sequence is shown whole only when it fits in the source and each
        // following byte has the continuation form 10xxxxxx.
        if (u >= 0xC2 && u <= 0xF4) {
          // A letter such as 'ö' is shown whole; names are made of ASCII letters.
          size_t len = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : 2;
          bool whole = pos_ - 1 + len <= src_.size();
          for (size_t k = 1; whole && k < len; ++k)
            whole = (static_cast<unsigned char>(src_[pos_ - 1 + k]) & 0xC0) == 0x80;
          if (whole) {
            Fail("Illegal character '" + src_.substr(pos_ - 1, len) +
                     "': names are made of the letters A-Z, digits and '_'",
                 t.line, t.column);
          }
        }
        std::string shown = u < 32 || u > 126 ? "#" + std::to_string(u) : std::string(1, c);
        Fail("Illegal character '" + shown + "'", t.line, t.column);
      }
    }
  }

  void ScanNumber(Token& t) {
    size_t start = pos_;
    while (std::isdigit(static_cast<unsigned char>(Peek()))) Advance();
    bool real = false;
    // A digit must follow the point, so in "1..5" the 1 stays an integer and ".." becomes DotDot.
    if (Peek() == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))) {
      real = true;
      Advance();
      while (std::isdigit(static_cast<unsigned char>(Peek()))) Advance();
    }
    // An exponent needs digits; without them the position goes back, so "2e" gives the integer 2
    // and then the identifier e. Restoring pos_ directly is possible because only 'e' and a sign
    // were passed, never a line end.
    if (Peek() == 'e' || Peek() == 'E') {
      size_t save = pos_;
      Advance();
      if (Peek() == '+' || Peek() == '-') Advance();
      if (std::isdigit(static_cast<unsigned char>(Peek()))) {
        real = true;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) Advance();
      } else {
        pos_ = save;
      }
    }
    std::string text = src_.substr(start, pos_ - start);
    t.text = text;
    auto asReal = [&] {
      t.kind = Tok::RealLit;
      t.realValue = std::strtold(text.c_str(), nullptr);
      if (std::isinf(t.realValue)) Fail("Real constant too large", t.line, t.column);
    };
    if (real) return asReal();
    t.kind = Tok::IntLit;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    // Too big for Int64: Delphi reads it as a real constant.
    if (errno == ERANGE || v > static_cast<unsigned long long>(INT64_MAX)) return asReal();
    t.intValue = static_cast<int64_t>(v);
  }

  // Up to 16 hex digits, 64 bits, are taken; a value with the top bit set comes out negative after
  // the cast, so "$FFFFFFFFFFFFFFFF" gives -1.
  void ScanHex(Token& t) {
    Advance();
    size_t start = pos_;
    while (std::isxdigit(static_cast<unsigned char>(Peek()))) Advance();
    if (pos_ == start) Fail("Hexadecimal digit expected", t.line, t.column);
    if (pos_ - start > 16) Fail("Number too large", t.line, t.column);
    t.kind = Tok::IntLit;
    t.text = "$" + src_.substr(start, pos_ - start);
    t.intValue = static_cast<int64_t>(std::strtoull(src_.c_str() + start, nullptr, 16));
  }

  // Quoted pieces and #codes written back to back form one literal: 'a'#65'b' gives "aAb". A
  // doubled quote gives one quote, as in 'it''s', and a piece may not cross a line end.
  void ScanString(Token& t) {
    t.kind = Tok::StrLit;
    for (;;) {
      if (Peek() == '\'') {
        Advance();
        for (;;) {
          if (pos_ >= src_.size() || Peek() == '\n' || Peek() == '\r')
            Fail("Unterminated string", t.line, t.column);
          if (Peek() == '\'') {
            if (Peek(1) == '\'') {
              t.text += '\'';
              Advance();
              Advance();
              continue;
            }
            Advance();
            break;
          }
          t.text += Peek();
          Advance();
        }
      } else if (Peek() == '#') {
        int l = line_, c = Column();
        Advance();
        int64_t code = 0;
        size_t start = pos_;
        if (Peek() == '$') {
          Advance();
          start = pos_;
          while (std::isxdigit(static_cast<unsigned char>(Peek()))) {
            code = code * 16 + std::stoi(std::string(1, Peek()), nullptr, 16);
            if (code > 255) Fail("Character code out of range", l, c);
            Advance();
          }
        } else {
          while (std::isdigit(static_cast<unsigned char>(Peek()))) {
            code = code * 10 + (Peek() - '0');
            // The range check runs after each digit, so #256 fails as its third digit is added.
            if (code > 255) Fail("Character code out of range", l, c);
            Advance();
          }
        }
        // Also catches "#$" with no digits, since start is reset after the '$'.
        if (pos_ == start) Fail("Character code expected", l, c);
        t.text += static_cast<char>(code);
      } else {
        return;
      }
    }
  }
};

}  // namespace

// A new Lexer per call means no state carries over between sources; it keeps a reference to
// source, which outlives it here.
std::vector<Token> Tokenize(const std::string& source) {
  return Lexer(source).Run();
}

// Keyword kinds fall through to a search of the Keywords table, which yields the lower-case
// spelling such as "'begin'"; a kind found in neither gives "token".
std::string Describe(Tok kind) {
  switch (kind) {
    case Tok::End:
      return "end of file";
    case Tok::Ident:
      return "identifier";
    case Tok::IntLit:
      return "integer constant";
    case Tok::RealLit:
      return "real constant";
    case Tok::StrLit:
      return "string constant";
    case Tok::Plus:
      return "'+'";
    case Tok::Minus:
      return "'-'";
    case Tok::Star:
      return "'*'";
    case Tok::Slash:
      return "'/'";
    case Tok::Eq:
      return "'='";
    case Tok::NotEq:
      return "'<>'";
    case Tok::Less:
      return "'<'";
    case Tok::LessEq:
      return "'<='";
    case Tok::Greater:
      return "'>'";
    case Tok::GreaterEq:
      return "'>='";
    case Tok::LParen:
      return "'('";
    case Tok::RParen:
      return "')'";
    case Tok::LBracket:
      return "'['";
    case Tok::RBracket:
      return "']'";
    case Tok::Comma:
      return "','";
    case Tok::Semicolon:
      return "';'";
    case Tok::Colon:
      return "':'";
    case Tok::Assign:
      return "':='";
    case Tok::Dot:
      return "'.'";
    case Tok::DotDot:
      return "'..'";
    case Tok::Caret:
      return "'^'";
    case Tok::At:
      return "'@'";
    default:
      break;
  }
  for (const auto& [word, tok] : Keywords())
    if (tok == kind) return "'" + word + "'";
  return "token";
}

std::string Describe(const Token& token) {
  if (token.kind == Tok::Ident) return "identifier '" + token.text + "'";
  // Kinds from KwAnd onward are shown by the token's lower-cased key, while identifiers keep their
  // own spelling.
  if (token.kind >= Tok::KwAnd) return "'" + token.key + "'";
  return Describe(token.kind);
}

}  // namespace orvane::script
