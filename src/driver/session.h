// Runs the commands of a play script one by one against the host.
#pragma once

#include <ostream>
#include <string>

#include "draw/geometry.h"
#include "driver/driver.h"
#include "driver/reader.h"
#include "driver/script.h"
#include "runtime/runtime.h"

namespace driver {

class Session {
 public:
  Session(Host& host, std::ostream& out) : host_(host), out_(out) {}
  // Runs one command; false and *error when it fails.
  bool run(const Command& c, std::string* error);

 private:
  // Pointer input (session_input.cpp).
  bool pressClip(const std::string& path, bool thenRelease, std::string* error);
  void pointer(rt::PointerEvent::Kind kind, rt::Vec2 at);
  bool selectItem(int id, std::string* error);
  bool nudge(std::string* error);
  // Expectations (session_checks.cpp).
  bool expect(const Expectation& e, std::string* error);
  bool waitFor(const Expectation& e, std::int64_t maxMs, std::string* error);
  // Other commands (session.cpp).
  bool gotoFrame(const Command& c, std::string* error);

  Host& host_;
  std::ostream& out_;
  SoundLog sounds_;
};

}  // namespace driver
