// libFuzzer entry point: see fuzzwork::settingsSound in settings_harness.h.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzzwork::settingsSound({reinterpret_cast<const char*>(data), size})) std::abort();
  return 0;
}
