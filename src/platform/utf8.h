#pragma once
// The engine's texts are UTF-8 in std::string(_view).
#include <QString>
#include <string_view>

namespace orvane::platform {

inline QString FromUtf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace orvane::platform
