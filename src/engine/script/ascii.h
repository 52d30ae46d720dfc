#pragma once
// ASCII case folding, the engine's one: names and keywords match whatever their case,
// and the library's UpperCase, LowerCase and ...Text routines change ASCII letters only.
#include <string>

namespace orvane::script {

inline std::string LowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

inline std::string UpperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

}  // namespace orvane::script
