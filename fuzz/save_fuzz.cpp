// libFuzzer entry point: see fuzzwork::save in save_harness.h.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "save_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzzwork::Outcome o = fuzzwork::save({reinterpret_cast<const char*>(data), size});
  // A save that loaded can still fail here: drift found after writing it again fills error while
  // loaded stays true.
  if (!fuzzwork::soundSave(o)) {
    std::cerr << "unsound: " << o.error << "\n";
    std::abort();
  }
  return 0;
}
