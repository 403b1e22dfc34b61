// Expectation commands: expect checks once, waitfor steps frame by frame
// until the expectation holds or its time is up.
#include "driver/expect.h"
#include "driver/session.h"

namespace driver {

bool Session::expect(const Expectation& e, std::string* error) {
  const Verdict v = evaluate(e, host_, sounds_);
  if (e.left.kind == Left::Kind::Sounds) sounds_.clear();
  if (v.status == Verdict::Status::Held) return true;
  *error = v.message;
  return false;
}

bool Session::waitFor(const Expectation& e, std::int64_t maxMs, std::string* error) {
  rt::Runtime& rt = host_.runtime();
  const std::int64_t startUs = rt.nowUs();
  while (true) {
    const Verdict v = evaluate(e, host_, sounds_);
    if (v.status == Verdict::Status::Held) {
      if (e.left.kind == Left::Kind::Sounds) sounds_.clear();
      return true;
    }
    if (v.status == Verdict::Status::Error) {
      *error = v.message;
      return false;
    }
    if (rt.nowUs() - startUs >= maxMs * 1000) {
      *error =
          "waitfor " + expectationText(e) + " timed out after " + std::to_string(maxMs) + " ms: " + v.message;
      return false;
    }
    rt.stepFrame();
  }
}

}  // namespace driver
