// Loading one class file of many small classes: the time should grow in step with
// the number of classes (the JSON reader once scanned the classes read so far at
// the end of each, which made 40 000 classes take seconds).
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "runtime/art/loader.h"

namespace {

std::string classFile(long classes) {
  std::string text = "{\"classes\": {";
  for (long i = 0; i < classes; ++i) {
    if (i > 0) text += ",\n";
    text += "\"C" + std::to_string(i) +
            "\": {\"frames\": 2, \"shapes\": [{\"rect\": [0, 0, 10, 10], \"fill\": \"#fff\"}]}";
  }
  return text + "}}";
}

void BM_LoadClassFile(benchmark::State& state) {
  const std::string text = classFile(state.range(0));
  for (auto _ : state) {
    rt::ArtLibrary lib;
    std::string error;
    if (!rt::loadClassFile(lib, "bench.json", text, &error)) {
      std::cerr << error << "\n";
      std::exit(1);
    }
    benchmark::DoNotOptimize(lib.classes.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_LoadClassFile)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

}  // namespace
