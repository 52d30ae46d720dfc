/*
 * Checks the writer that turns UTF-8 text into Windows-1252 XML text and the reader that turns
 * Windows-1252 bytes back into UTF-8. Characters the code page holds become single bytes, and
 * other characters become hexadecimal character references. Each byte of a damaged UTF-8 sequence
 * becomes one U+FFFD reference, and XML specials and controls are escaped. A loop then checks that
 * each byte read in comes back as that same byte when written out.
 */
#include "engine/persist/windows1252.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Wraps the appending writer so that each case starts from an empty string.
std::string Xml(std::string_view utf8) {
  std::string out;
  AppendWindows1252XmlText(out, utf8);
  return out;
}

TEST(Windows1252, CodePageCharactersBecomeBytesOthersReferences) {
  struct Case {
    const char* utf8;
    const char* bytes;
  };
  const Case cases[] = {
      {"\xC3\xA9", "\xE9"},                          // é
      {"\xE2\x82\xAC", "\x80"},                      // €
      {"\xC5\x93", "\x9C"},                          // œ
      {"\xC2\xA0\xC3\xBF", "\xA0\xFF"},              // no-break space, ÿ
      {"\xE2\x88\x9A", "&#x221A;"},                  // √
      {"\xCF\x80", "&#x3C0;"},                       // π
      {"\xE2\x86\x92", "&#x2192;"},                  // →
      {"\xCE\xA3", "&#x3A3;"},                       // Σ
      {"\xE2\x86\x93", "&#x2193;"},                  // ↓
      {"\xF0\x9F\x98\x80", "&#x1F600;"},             // beyond the basic plane
      {"\xC2\x81", "&#x81;"},                        // a control the code page leaves undefined
      {"\xFF", "&#xFFFD;"},                          // not UTF-8
      {"\xC3", "&#xFFFD;"},                          // cut short
      {"\xC0\xAF", "&#xFFFD;&#xFFFD;"},              // overlong
      {"\xED\xA0\x80", "&#xFFFD;&#xFFFD;&#xFFFD;"},  // a surrogate
      {"a<b && c>d", "a&lt;b &amp;&amp; c&gt;d"},    // what XML escapes
      {"\x01\t\x1F", "&#1;\t&#31;"},                  // controls
  };
  for (const Case& c : cases) EXPECT_EQ(Xml(c.utf8), c.bytes) << c.utf8;
}

TEST(Windows1252, EveryByteReadsAndWritesBack) {
  // Byte 0 is left out of the loop.
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string utf8 = Windows1252ToUtf8(byte);
    // These five undefined bytes are read in as the control of the same number, which the writer
    // emits as a reference, so they cannot come back as bytes.
    const bool undefined = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    // Tab, line feed and carriage return are written as themselves; the XML specials and the other
    // controls come back as references instead.
    const bool escaped = b == '&' || b == '<' || b == '>' || (b < 0x20 && b != '\t' && b != '\n' && b != '\r');
    if (!undefined && !escaped) {
      EXPECT_EQ(Xml(utf8), byte) << b;
    }
  }
  EXPECT_EQ(Windows1252ToUtf8("\x80\x99\xE9"), "\xE2\x82\xAC\xE2\x84\xA2\xC3\xA9");  // €™é
  EXPECT_EQ(Windows1252ToUtf8("\x81"), "\xC2\x81");
}

}  // namespace
}  // namespace orvane
