#pragma once
// Names qualified by the unit that declares them (`Math.MaxValue`, `SysUtils.IntToStr`):
// this language has one namespace, so the qualifier is dropped before the compiler sees
// the name.
#include <string>
#include <vector>

#include "engine/script/front/lexer.h"

namespace orvane::script {

// Drops `unit .` before an identifier from toks[from] on, for the units the program uses
// (`units`, lower-case) and System, which every program uses.
void DropUnitQualifiers(std::vector<Token>& toks, size_t from, std::vector<std::string> units);

}  // namespace orvane::script
