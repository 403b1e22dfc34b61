// libFuzzer entry point: see fuzzwork::art in harnesses.h.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzzwork::sound(fuzzwork::art({reinterpret_cast<const char*>(data), size}))) std::abort();
  return 0;
}
