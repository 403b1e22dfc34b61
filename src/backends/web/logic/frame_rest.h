// When the page's frame loop may stop asking the browser for frames: an idle
// room changes only when its clock's timer falls due or the player does
// something, and a loop that runs every animation frame regardless keeps a
// phone's main thread busy for nothing.
#pragma once

#include <cstdint>

namespace web {

// Rests shorter than this are not worth stopping the loop for (a few frames).
constexpr std::int64_t kShortestRestUs = 50'000;
// The loop asks for frames again this long before the wake, so that the frame
// with the tick that falls due is on time.
constexpr std::int64_t kRestLeadUs = 20'000;
// The longest rest: the loop looks again at least once a second even when
// nothing is due (a sound decoded, a picture the browser dropped).
constexpr std::int64_t kLongestRestUs = 1'000'000;

// How long the loop may rest after a frame at game time nowUs, given the
// runtimes' next wakes (Runtime::nextWakeUs: -1 when nothing is due at all;
// a second runtime's, -1 when there is none or nothing is due): 0 for no rest.
std::int64_t restUs(std::int64_t nowUs, std::int64_t wakeUs, std::int64_t otherWakeUs);

}  // namespace web
