// Checking an expectation against the running game.
#pragma once

#include <string>

#include "driver/driver.h"
#include "driver/reader.h"
#include "driver/script.h"

namespace driver {

struct Verdict {
  enum class Status {
    Held,
    NotHeld,
    Missing,  // the left side cannot be read yet (see Reading::Status::Missing)
    Error,    // unknown field, type mismatch and the like
  };
  Status status = Status::Held;
  std::string message;  // for everything but Held: what was expected and what was found
};

Verdict evaluate(const Expectation& e, Host& host, SoundLog& sounds);

// "MyVar.ObjArr[3] == 0", for messages.
std::string expectationText(const Expectation& e);

}  // namespace driver
