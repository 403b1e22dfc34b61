// Checking an expectation against the running game.
#include "driver/expect.h"

#include "driver/compare.h"

namespace driver {

// Turns one scripted expectation into a verdict: evaluate reads the left side through the host and
// the sound log, and goes on to compareValues only when that reading is Ok. A failed reading
// passes its own message on.
std::string expectationText(const Expectation& e) {
  return e.left.source + " " + opText(e.op) + " " + valueText(e.value);
}

Verdict evaluate(const Expectation& e, Host& host, SoundLog& sounds) {
  const Reading r = readLeft(e.left, host, sounds);
  switch (r.status) {
    case Reading::Status::Ok:
      break;
    case Reading::Status::Missing:
      return {Verdict::Status::Missing, r.message};
    case Reading::Status::Error:
      return {Verdict::Status::Error, r.message};
  }
  std::string why;
  switch (compareValues(r.value, e.op, e.value, &why)) {
    case Cmp::True:
      return {Verdict::Status::Held, {}};
    case Cmp::False:
      return {Verdict::Status::NotHeld,
              "expected " + expectationText(e) + ", actual " + describeValue(r.value)};
    // A mismatch is an error, not NotHeld: the two values could not be compared at all.
    case Cmp::Mismatch:
      return {Verdict::Status::Error, "cannot check " + expectationText(e) + ": " + why};
  }
  return {Verdict::Status::Error, "unreachable"};
}

}  // namespace driver
