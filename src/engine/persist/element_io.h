#pragma once
// Writing and reading the items of one section of the state file: each item is a child
// element of the section whose text is the value.
#include <pugixml.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

// Thrown by a reader when an item does not read; the load stops there.
class ReadStop : public std::runtime_error {
 public:
  ReadStop(std::string element, std::string reason)
      : std::runtime_error(element + ": " + reason),
        element_(std::move(element)),
        reason_(std::move(reason)) {}
  // "Memory/Pile2"; empty when the document itself did not read.
  const std::string& Element() const { return element_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string element_;
  std::string reason_;
};

// Appends the items of one section to the file's text, as "    <Name>value</Name>" lines
// in Windows-1252 (an empty value as "    <Name />").
class SectionWriter {
 public:
  explicit SectionWriter(std::string& out) : out_(out) {}

  void Text(const std::string& name, std::string_view text);
  void Real(const std::string& name, orvane::Real value);   // general number form
  void Fixed(const std::string& name, orvane::Real value);  // fixed number form
  void Complex(const std::string& name, orvane::Complex value);
  void Integer(const std::string& name, long long value);
  void Bool(const std::string& name, bool value);
  void Char(const std::string& name, char value);

 private:
  std::string& out_;
};

// Reads the items of a section. A missing element reads as an empty text, so a missing
// number, boolean or character stops the load like a damaged one does; the message names
// the element ("Memory/Pile2") and why. A section absent from the file reads as a section
// whose every element is missing.
class SectionReader {
 public:
  SectionReader(pugi::xml_node section, std::string sectionName)
      : section_(section), sectionName_(std::move(sectionName)) {}

  bool SectionPresent() const { return !section_.empty(); }
  bool Has(const std::string& name);

  // The text as UTF-8, anything that is not text in it replaced by U+FFFD.
  std::string Text(const std::string& name);
  orvane::Real Real(const std::string& name);
  orvane::Complex Complex(const std::string& name);
  long long Integer(const std::string& name);
  // A text that is not a number (or a missing element) reads as `otherwise`.
  long long IntegerOr(const std::string& name, long long otherwise);
  bool Bool(const std::string& name);
  // The first character of the text; an empty text stops the load.
  char Char(const std::string& name);

  [[noreturn]] void Fail(const std::string& name, const std::string& reason) const;

 private:
  // The element's text, or nullptr when the element is missing.
  const char* Find(const std::string& name);
  std::string Quoted(const char* text) const;

  pugi::xml_node section_;
  std::string sectionName_;
  pugi::xml_node cursor_;  // items are usually read in file order: search on from here
};

}  // namespace orvane
