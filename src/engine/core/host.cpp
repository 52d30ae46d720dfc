/*
 * Default UtcOffset: how far the machine's local time zone is ahead of UTC at `t`, or zero when
 * localtime_r fails.
 */
#include "engine/core/host.h"

#include <time.h>

namespace orvane {

std::chrono::seconds Host::UtcOffset(WallTime t) {
  const time_t secs = std::chrono::system_clock::to_time_t(t);
  struct tm local {};
  if (!localtime_r(&secs, &local)) return std::chrono::seconds{0};
  return std::chrono::seconds{local.tm_gmtoff};
}

}  // namespace orvane
