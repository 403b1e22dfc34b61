// The set of facilities one backend provides to the game.
#pragma once

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/store.h"

namespace platform {

struct Platform {
  AssetSource* assets = nullptr;
  Audio* audio = nullptr;
  StoreProvider* stores = nullptr;
  Device* device = nullptr;
  AdService* ads = nullptr;
  VideoAdService* videoAds = nullptr;
  RatingService* rating = nullptr;
};

}  // namespace platform
