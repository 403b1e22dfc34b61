// The art library the game ships, loaded once per test program.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backends/headless/headless_platform.h"
#include "runtime/art/loader.h"

namespace testgame {

inline const rt::ArtLibrary& shippedArt() {
  static const rt::ArtLibrary lib = [] {
    headless::HeadlessPlatform p{std::filesystem::path(CLOCKMAKER_ASSET_DIR)};
    std::string error;
    auto l = rt::loadArtLibrary(p.assets(), &error);
    EXPECT_TRUE(l) << error;
    return l ? std::move(*l) : rt::ArtLibrary{};
  }();
  return lib;
}

}  // namespace testgame
