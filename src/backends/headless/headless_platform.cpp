// Assembles the headless facilities and renders screenshots of the stage.
#include "backends/headless/headless_platform.h"

#include <iostream>

#include "backends/native/cairo_canvas.h"
#include "runtime/painter.h"
#include "runtime/runtime.h"

namespace headless {

namespace {

// Puts together the facilities for a run without a window and draws the stage to a PNG. The
// constructor chooses between file and memory stores once; facilities() then hands out plain
// pointers to the object's own members, so the HeadlessPlatform must outlive whatever uses them.
// screenshot() needs only a runtime and a path.
native::LogFn orStderr(native::LogFn log) {
  if (log) return log;
  return [](const std::string& line) { std::cerr << line << '\n'; };
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::filesystem::path assetDir, HeadlessOptions options)
    : assets_(std::move(assetDir)),
      device_(options.networkActive, options.cpuArchitecture),
      ads_(options.servicesSupported),
      video_(options.servicesSupported),
      rating_(options.servicesSupported) {
  if (options.storeDir) {
    stores_ =
        std::make_unique<native::FileStoreProvider>(*options.storeDir, orStderr(std::move(options.log)));
  } else {
    auto memory = std::make_unique<MemoryStoreProvider>();
    // Taken before the move gives ownership to stores_; the pointer stays valid because the move
    // transfers the object without relocating it.
    memory_ = memory.get();
    stores_ = std::move(memory);
  }
}

platform::Platform HeadlessPlatform::facilities() {
  platform::Platform p;
  p.assets = &assets_;
  p.audio = &audio_;
  p.stores = stores_.get();
  p.device = &device_;
  p.ads = &ads_;
  p.videoAds = &video_;
  p.rating = &rating_;
  return p;
}

bool screenshot(rt::Runtime& runtime, const std::string& path, std::string* error) {
  native::CairoCanvas canvas(runtime.art().stageWidth, runtime.art().stageHeight);
  rt::paintStage(runtime, canvas);
  return canvas.writePng(path, error);
}

}  // namespace headless
