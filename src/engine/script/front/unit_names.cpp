#include "engine/script/front/unit_names.h"

#include <algorithm>

namespace orvane::script {

void DropUnitQualifiers(std::vector<Token>& toks, size_t from, std::vector<std::string> units) {
  units.push_back("system");
  auto qualifier = [&](size_t k) {
    return toks[k].kind == Tok::Ident && k + 2 < toks.size() && toks[k + 1].kind == Tok::Dot &&
           toks[k + 2].kind == Tok::Ident &&
           std::find(units.begin(), units.end(), toks[k].key) != units.end() &&
           // a field or method of something else: `x.Math.Y` keeps its name
           !(k > 0 && toks[k - 1].kind == Tok::Dot);
  };
  size_t out = from;
  for (size_t k = from; k < toks.size(); ++k) {
    if (qualifier(k)) {
      ++k;  // the dot goes with it
      continue;
    }
    if (out != k) toks[out] = std::move(toks[k]);
    ++out;
  }
  toks.resize(out);
}

}  // namespace orvane::script
