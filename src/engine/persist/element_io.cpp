/*
 * Implements the section writer and reader. The writer appends one indented element line per item
 * to the shared output text, and each typed writer first turns its value into text. The reader
 * looks elements up by name through Find, which goes on from the element last found. Each typed
 * reader converts that text, and throws ReadStop, naming the section and element, when the text is
 * missing or does not parse.
 */
#include "engine/persist/element_io.h"

#include <cstring>

#include "engine/persist/value_forms.h"
#include "engine/persist/windows1252.h"

namespace orvane {

void SectionWriter::Text(const std::string& name, std::string_view text) {
  out_ += "    <";
  out_ += name;
  // An empty value is written as a self-closing element, which Find later returns as an empty
  // text, not as a missing one.
  if (text.empty()) {
    out_ += " />\n";
    return;
  }
  out_ += '>';
  AppendWindows1252XmlText(out_, text);
  out_ += "</";
  out_ += name;
  out_ += ">\n";
}

void SectionWriter::Real(const std::string& name, orvane::Real value) {
  Text(name, RealText(value));
}

void SectionWriter::Fixed(const std::string& name, orvane::Real value) {
  Text(name, FixedText(value));
}

void SectionWriter::Complex(const std::string& name, orvane::Complex value) {
  Text(name, ComplexText(value));
}

void SectionWriter::Integer(const std::string& name, long long value) {
  Text(name, IntegerText(value));
}

void SectionWriter::Bool(const std::string& name, bool value) {
  Text(name, BoolText(value));
}

void SectionWriter::Char(const std::string& name, char value) {
  Text(name, std::string(1, value));
}

const char* SectionReader::Find(const std::string& name) {
  if (section_.empty()) return nullptr;
  // Wraps around once, so any order works and file order costs one step per item.
  pugi::xml_node start = cursor_ ? cursor_.next_sibling() : section_.first_child();
  for (pugi::xml_node n = start; n; n = n.next_sibling()) {
    if (n.type() == pugi::node_element && name == n.name()) {
      cursor_ = n;
      return n.child_value();
    }
  }
  // This second pass covers the siblings before start; a miss leaves the cursor where it was.
  for (pugi::xml_node n = section_.first_child(); n && n != start; n = n.next_sibling()) {
    if (n.type() == pugi::node_element && name == n.name()) {
      cursor_ = n;
      return n.child_value();
    }
  }
  return nullptr;
}

bool SectionReader::Has(const std::string& name) {
  return Find(name) != nullptr;
}

// Always throws, so the typed readers never dereference an empty result after calling it.
void SectionReader::Fail(const std::string& name, const std::string& reason) const {
  throw ReadStop(sectionName_ + "/" + name, reason);
}

std::string SectionReader::Quoted(const char* text) const {
  std::string t(text);
  if (t.size() > 40) t = t.substr(0, 40) + "...";
  return "\"" + t + "\"";
}

std::string SectionReader::Text(const std::string& name) {
  const char* text = Find(name);
  // A character reference can name what is no character, and a file declared UTF-8 can
  // hold bytes that are not: neither may reach the displays or the CLI's JSON.
  return text ? ValidUtf8(text) : std::string();
}

orvane::Real SectionReader::Real(const std::string& name) {
  const char* text = Find(name);
  if (!text) Fail(name, "missing");
  auto v = ReadRealText(text);
  if (!v) Fail(name, "not a number: " + Quoted(text));
  return *v;
}

orvane::Complex SectionReader::Complex(const std::string& name) {
  const char* text = Find(name);
  if (!text) Fail(name, "missing");
  auto v = ReadComplexText(text);
  if (!v) Fail(name, "not a complex number: " + Quoted(text));
  return *v;
}

long long SectionReader::Integer(const std::string& name) {
  const char* text = Find(name);
  if (!text) Fail(name, "missing");
  auto v = ReadIntegerText(text);
  if (!v) Fail(name, "not a whole number: " + Quoted(text));
  return *v;
}

// Unlike Integer, neither a missing nor an unreadable value stops the load.
long long SectionReader::IntegerOr(const std::string& name, long long otherwise) {
  const char* text = Find(name);
  if (!text) return otherwise;
  return ReadIntegerText(text).value_or(otherwise);
}

bool SectionReader::Bool(const std::string& name) {
  const char* text = Find(name);
  if (!text) Fail(name, "missing");
  auto v = ReadBoolText(text);
  if (!v) Fail(name, "not a boolean: " + Quoted(text));
  return *v;
}

char SectionReader::Char(const std::string& name) {
  const char* text = Find(name);
  if (!text) Fail(name, "missing");
  if (*text == '\0') Fail(name, "empty");
  return text[0];
}

}  // namespace orvane
