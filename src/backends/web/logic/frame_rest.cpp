// The page's frame loop rests while nothing is due.
#include "backends/web/logic/frame_rest.h"

#include <algorithm>

namespace web {

std::int64_t restUs(std::int64_t nowUs, std::int64_t wakeUs, std::int64_t otherWakeUs) {
  std::int64_t wake = wakeUs;
  if (otherWakeUs >= 0 && (wake < 0 || otherWakeUs < wake)) wake = otherWakeUs;
  const std::int64_t rest = wake < 0 ? kLongestRestUs : std::min(kLongestRestUs, wake - nowUs - kRestLeadUs);
  return rest >= kShortestRestUs ? rest : 0;
}

}  // namespace web
