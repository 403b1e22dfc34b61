// Fields of the root controller Ads: boot values, the again button's reset, the dump.
#include "game/state/ads_fields.h"

#include "game/state/field_json.h"

namespace state {

// Puts back only part of the record: the timer ids tInt and gid, the sound names and bgChannel,
// min, sec, adStatus and the clip references keep what they had.
void AdsFields::bootValues() {
  gametimePause = gameStatus = timedeactive = gametimeStart = false;
  bg_mut = ef_mut = once = LoderComplete = hasWifi = false;
  timeCnt = 0;
  timerunss = score = ans = ksk = objectTaken = gesec = sub = mm = 0;
  Rstr.clear();
  Tstr.clear();
  backArray = {};
  array = {};
  puzzlearry = {};
  arr = {};
  dummyarry = {};
  clueArr = placeholderThen({});
}

// Narrower than bootValues: the mute switches, ksk, timeCnt and the pause flags stay as they are.
// With once cleared, saveFun writes nothing until it is set again.
void AdsFields::resetvaribl() {
  backArray = {};
  array = {};
  puzzlearry = {};
  arr = {};
  dummyarry = {};
  clueArr = placeholderThen({});
  objectTaken = timerunss = score = ans = gesec = sub = mm = 0;
  once = false;
}

nlohmann::json AdsFields::toJson() const {
  nlohmann::json j = nlohmann::json::object();
  forEachField([&j](const char* name, const auto& field) { j[name] = fieldJson(field); });
  return j;
}

}  // namespace state
