#pragma once
// Windows-1252, the encoding of the state file, to and from the UTF-8 the program works in.
#include <string>
#include <string_view>

namespace orvane {

// Appends UTF-8 `text` to `out` as the character data of an XML element in Windows-1252:
// "&", "<" and ">" escaped, every character the code page has as its byte, any other
// (π, √, →, Σ ...) as a numeric character reference such as "&#x221A;", which an XML
// reader turns back into the character, so nothing is dropped. A byte sequence that is
// not UTF-8 becomes "&#xFFFD;"; a control character other than tab, line feed and carriage
// return a decimal reference.
void AppendWindows1252XmlText(std::string& out, std::string_view text);

// `text` with every byte sequence that is not UTF-8 (and every surrogate or code point
// beyond U+10FFFF, which character references can name) replaced by U+FFFD, and every
// control character but tab, line feed and carriage return too.
std::string ValidUtf8(std::string_view text);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined (81, 8D, 8F,
// 90, 9D) read as the control characters of the same number, as Windows itself reads them.
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace orvane
