// Every facility for running the game without a window: for tests and the scripted driver.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "backends/headless/memory_store.h"
#include "backends/headless/recording_audio.h"
#include "backends/headless/recording_services.h"
#include "backends/headless/scripted_device.h"
#include "backends/native/disk_assets.h"
#include "backends/native/file_store.h"
#include "platform/platform.h"

namespace rt {
class Runtime;
}

namespace headless {

struct HeadlessOptions {
  // Keep the stores as JSON files in this folder instead of in memory.
  std::optional<std::filesystem::path> storeDir;
  // Where store problems are reported; by default they go to stderr.
  native::LogFn log;
  bool servicesSupported = true;
  bool networkActive = true;
  std::string cpuArchitecture = "x86";
};

class HeadlessPlatform {
 public:
  explicit HeadlessPlatform(std::filesystem::path assetDir, HeadlessOptions options = {});

  platform::Platform facilities();

  native::DiskAssets& assets() { return assets_; }
  platform::StoreProvider& stores() { return *stores_; }
  // The in-memory stores, or nullptr when the stores are files.
  MemoryStoreProvider* memoryStores() { return memory_; }
  RecordingAudio& audio() { return audio_; }
  ScriptedDevice& device() { return device_; }
  RecordingAdService& ads() { return ads_; }
  RecordingVideoAdService& videoAds() { return video_; }
  RecordingRatingService& rating() { return rating_; }

 private:
  native::DiskAssets assets_;
  std::unique_ptr<platform::StoreProvider> stores_;
  MemoryStoreProvider* memory_ = nullptr;
  RecordingAudio audio_;
  ScriptedDevice device_;
  RecordingAdService ads_;
  RecordingVideoAdService video_;
  RecordingRatingService rating_;
};

// Draws the stage at its own size (800x480) and writes it as a PNG.
bool screenshot(rt::Runtime& runtime, const std::string& path, std::string* error);

}  // namespace headless
