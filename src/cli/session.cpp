/*
 * Turns command-line tokens into calculator actions and plays them back. ParseToken tries each
 * token form in a fixed order, so the first form that matches wins and a bare number is tried
 * last. Apply runs one Action, then drains the sounds and queued events it caused into Observed,
 * calling AfterAction for each event and RefreshWindows once at the end.
 */
#include "cli/session.h"

#include <cstdio>

#include "cli/terminal_host.h"
#include "cli/editor_tokens.h"
#include "cli/convert_cli.h"
#include "cli/program_verb.h"

namespace orvane::cli {

namespace {

Action KeyAction(KeyboardKey k) { return Action{Action::Kind::KeyDown, {}, k, 0}; }

// Digits only, with no sign and at most six of them, so the largest value is 999999 and the int
// cannot overflow; empty text or any other character gives no value.
std::optional<int> ParseInt(std::string_view s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A plain unsigned number ("12", "12.5", "1.5e3") is typed as its keys.
std::optional<std::vector<Action>> NumberToken(std::string_view t) {
  // Digits and '.' become their own keys, and an exponent letter becomes the X key only after a
  // digit has been seen: "1.5e3" gives 1 . 5 X 3, while "e3", a sign or any other letter rejects
  // the token.
  std::vector<Action> out;
  bool any = false;
  for (char c : t) {
    if (c >= '0' && c <= '9') {
      any = true;
      out.push_back(KeyAction(Key(c)));
    } else if (c == '.') {
      out.push_back(KeyAction(Key('.')));
    } else if ((c == 'e' || c == 'E') && any) {
      out.push_back(KeyAction(Key('X')));
    } else {
      return std::nullopt;
    }
  }
  if (!any) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::vector<Action>> ParseToken(std::string_view token) {
  // Conversion tokens come before key names, and key names before every prefixed form, so a token
  // that an earlier check accepts never reaches the later ones.
  if (auto conversion = ParseConversionToken(token)) return conversion;
  if (auto k = KeyFromName(token)) return std::vector<Action>{{Action::Kind::Press, *k, {}, 0}};
  if (token.starts_with("TBDecimals=")) {
    // 11 is the length of "TBDecimals="; 0 to 16 are accepted, so "TBDecimals=4" gives one
    // Decimals action of 4 and "TBDecimals=17" is rejected.
    auto v = ParseInt(token.substr(11));
    if (!v || *v > 16) return std::nullopt;
    return std::vector<Action>{{Action::Kind::Decimals, {}, {}, *v}};
  }
  if (token.starts_with("kbd:")) {
    auto k = KeyboardKeyFromName(token.substr(4));
    if (!k) return std::nullopt;
    return std::vector<Action>{KeyAction(*k)};
  }
  if (token.starts_with("tape:")) {
    auto v = ParseInt(token.substr(5));
    if (!v || *v < 1) return std::nullopt;
    return std::vector<Action>{{Action::Kind::TapeRecall, {}, {}, *v}};
  }
  if (token.starts_with("type:")) {
    std::vector<Action> out;
    // Each character is looked up alone as a keyboard key name; one unknown character rejects the
    // whole token, and "type:" with nothing after it gives an empty list.
    for (char c : token.substr(5)) {
      auto k = KeyboardKeyFromName(std::string_view(&c, 1));
      if (!k) return std::nullopt;
      out.push_back(KeyAction(*k));
    }
    return out;
  }
  if (token.starts_with("wait:")) {
    auto v = ParseInt(token.substr(5));
    if (!v) return std::nullopt;
    return std::vector<Action>{{Action::Kind::Wait, {}, {}, *v}};
  }
  if (auto program = ParseProgramToken(token)) return program;
  if (token == "undo") return std::vector<Action>{{Action::Kind::Undo}};
  if (token == "redo") return std::vector<Action>{{Action::Kind::Redo}};
  // The comparison becomes the value: 1 for "copy:full", 0 for plain "copy".
  if (token == "copy" || token == "copy:full")
    return std::vector<Action>{{Action::Kind::Copy, {}, {}, token == "copy:full"}};
  if (token.starts_with("paste:"))
    return std::vector<Action>{{Action::Kind::Paste, {}, {}, 0, std::string(token.substr(6))}};
  if (IsWindowToken(token))
    return std::vector<Action>{{Action::Kind::Window, {}, {}, 0, std::string(token)}};
  if (token == "enter") return std::vector<Action>{KeyAction(Key(Kb::Return))};
  if (token.size() == 1 && std::string_view("+-*/").find(token[0]) != std::string_view::npos)
    return std::vector<Action>{KeyAction(Key(token[0]))};
  return NumberToken(token);
}

void Apply(Calculator& calc, const Action& a, Observed& seen) {
  switch (a.kind) {
    case Action::Kind::Press: calc.Press(a.key); break;
    case Action::Kind::KeyDown: calc.KeyDown(a.keyboard); break;
    case Action::Kind::Decimals: calc.SetDecimals(a.value); break;
    case Action::Kind::TapeRecall: calc.RecallTape(a.value); break;
    case Action::Kind::Undo: calc.Undo(); break;
    case Action::Kind::Redo: calc.Redo(); break;
    case Action::Kind::Copy: seen.copied.push_back(calc.CopyText(a.value != 0)); break;
    case Action::Kind::Paste: calc.Paste(a.text); break;
    // Time passes only on a TerminalHost; with any other host a Wait does nothing.
    case Action::Kind::Wait:
      if (auto* host = dynamic_cast<TerminalHost*>(&calc.GetHost()))
        host->RunFor(std::chrono::milliseconds(a.value));
      break;
    case Action::Kind::Window:
      if (a.run)
        a.run(calc);  // a panel's control, or the personal-conversion window's
      else
        ApplyWindowToken(calc, a.text, seen);  // a finance editor's
      break;
    case Action::Kind::Program:
      ApplyProgramToken(calc, a.text);
      seen.programs = true;
      break;
  }
  if (auto* host = dynamic_cast<TerminalHost*>(&calc.GetHost()))
    for (std::string& s : host->TakeSounds()) seen.sounds.push_back(std::move(s));
  for (const Event& e : calc.TakeEvents()) {
    switch (e.kind) {
      case EventKind::Beep: ++seen.beeps; break;
      case EventKind::Message:
      case EventKind::ErrorBox:
      case EventKind::Notice: seen.errors.push_back(e.text); break;
      default: break;
    }
    // Beeps are only counted and Messages only kept as text, so events names the other kinds,
    // ErrorBox and Notice among them, which also appear in errors.
    if (e.kind != EventKind::Beep && e.kind != EventKind::Message)
      seen.events.push_back(EventName(e.kind));
    AfterAction(calc, e);
  }
  RefreshWindows(calc);
}

}  // namespace orvane::cli
