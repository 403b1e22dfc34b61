// Reading the left side of an expectation from the running game.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "driver/script.h"

namespace driver {

// The sounds started since the last expectation on sounds.played.
class SoundLog {
 public:
  // Collects what the host started since the last call and returns every name
  // held, comma-separated.
  std::string played(Host& host);
  void clear() { names_.clear(); }

 private:
  std::vector<std::string> names_;
};

struct Reading {
  enum class Status {
    Ok,
    Missing,  // not there now but may come (a clip not yet shown, an index past the end)
    Error,    // can never be read (unknown field, not a list)
  };
  Status status = Status::Ok;
  nlohmann::json value;
  std::string message;  // for Missing and Error
};

Reading readLeft(const Left& left, Host& host, SoundLog& sounds);

}  // namespace driver
