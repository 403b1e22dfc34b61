// libFuzzer entry point: see fuzzwork::art in harnesses.h.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "art/json_compare.h"
#include "harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The art's one-pass JSON reader takes nothing the general reader refuses, and reads
  // what it takes to the same values.
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (std::size_t from = 0; from <= input.size();) {
    const std::size_t nul = std::min(input.find('\0', from), input.size());
    const std::string_view part = input.substr(from, nul - from);
    rt::artjson::Document doc;
    if (rt::artjson::readInOnePass(part, doc) &&
        (!nlohmann::json::accept(part) || !arttest::sameTree(doc.root(), nlohmann::json::parse(part))))
      std::abort();
    from = nul + 1;
  }
  if (!fuzzwork::sound(fuzzwork::art({reinterpret_cast<const char*>(data), size}))) std::abort();
  return 0;
}
