#include "engine/calculator/key_tables_html.h"

#include <algorithm>
#include <vector>

#include "engine/core/keys.h"

namespace orvane {

namespace {

std::string Escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A caption as the key shows it: "y  ̽" (two blanks and a combining x above) as y with a
// raised x, and the inverse marker (a Hebrew maqaf, a right-to-left character, then ¹)
// kept in reading order, as it would not be in a browser.
std::string CaptionHtml(std::string_view caption) {
  constexpr std::string_view kPowerTail = "  \xCC\xBD";  // two blanks, U+033D
  if (caption.size() > kPowerTail.size() && caption.ends_with(kPowerTail))
    return Escaped(caption.substr(0, caption.size() - kPowerTail.size())) + "<sup>x</sup>";
  std::string html = Escaped(caption);
  constexpr std::string_view kMaqaf = "\xD6\xBE";  // U+05BE
  for (size_t at; (at = html.find(kMaqaf)) != std::string::npos;)
    html.replace(at, kMaqaf.size(), "\xE2\x81\xBB");  // U+207B, a raised minus
  return html;
}

// The key's place on the keypad and on the keyboard: B11..B14 are F1..F4, B21..B24 F5..F8,
// B31..B34 F9..F12.
std::string Where(KeyId k) {
  const std::string_view name = KeyName(k);
  if (name.size() == 3 && name[0] == 'B' && name[1] >= '1' && name[1] <= '3' && name[2] >= '1' &&
      name[2] <= '4')
    return std::string(name) + " (F" + std::to_string((name[1] - '1') * 4 + (name[2] - '0')) + ")";
  return std::string(name);
}

}  // namespace

std::string KeyTablesHtml(const ModeSet& modes) {
  std::vector<const ModeDescriptor*> ordered;
  for (const ModeDescriptor* m : modes.All())
    if (m->panelName[0]) ordered.push_back(m);
  std::sort(ordered.begin(), ordered.end(),
            [](const ModeDescriptor* a, const ModeDescriptor* b) { return a->button < b->button; });
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Orvane2 keys by mode</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n"
      "</head>\n<body>\n<h1>The function keys of each mode</h1>\n"
      "<p>The twelve function keys change with the mode and the Fn level. "
      "<a href=\"index.html\">Back to the help</a>.</p>\n";
  for (const ModeDescriptor* m : ordered) {
    html += "<h2>" + Escaped(m->panelName) + "</h2>\n";
    for (int fn = 0; fn < 3; ++fn) {
      if (m->keys[static_cast<size_t>(fn)].empty()) continue;
      html += "<table>\n<tr><th>Fn " + std::to_string(fn) +
              "</th><th>Key</th><th>Does</th></tr>\n";
      for (const ModeKey& k : m->keys[static_cast<size_t>(fn)]) {
        // A key without a caption of its own wears its level-0 face.
        const char* caption = k.caption;
        for (const ModeKey& first : m->keys[0])
          if (!caption && first.key == k.key) caption = first.caption;
        if (!caption) caption = "";
        html += "<tr><td>" + Where(k.key) + "</td><td>" + CaptionHtml(caption) + "</td><td>" +
                Escaped(k.hint ? k.hint : "") + "</td></tr>\n";
      }
      html += "</table>\n";
    }
  }
  return html + "</body>\n</html>\n";
}

}  // namespace orvane
