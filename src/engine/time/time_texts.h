#pragma once
// The Time mode's own messages.
namespace orvane::texts {

inline constexpr char kNotATime[] = "Not a time";

}  // namespace orvane::texts
