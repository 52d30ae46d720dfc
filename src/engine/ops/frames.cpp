/*
 * Returns the factor that converts one unit of the current angular mode into radians; in radians
 * the factor is 1.
 */
#include "engine/ops/frames.h"

namespace orvane::ops {

Real ToRad(AngleMode m) {
  switch (m) {
    case AngleMode::Deg:
      return 0.0174532925199432957692369076848861271L;
    case AngleMode::Grad:
      return 0.0157079632679489661923132169163975144L;
    case AngleMode::Rad:
      break;
  }
  return 1;
}

}  // namespace orvane::ops
