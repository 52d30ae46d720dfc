#pragma once
// Complex entry texts: "3", "3+4i", "3-4i", "1.5E2+2E-3i", "3+i".
#include <string_view>

#include "engine/core/real.h"

namespace orvane {

struct ParsedComplex {
  Complex value;
  bool ok = true;  // false when a part could not be read; that part is then 0
};

ParsedComplex ParseComplex(std::string_view text, char decimalSep);

}  // namespace orvane
