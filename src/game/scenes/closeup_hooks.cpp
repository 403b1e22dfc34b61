// The close-up frame scripts of their own (see closeup_hooks.h).
#include "game/scenes/closeup_hooks.h"

#include "game/scenes/flags.h"
#include "game/shell/ads.h"
#include "game/shell/scene_table.h"

namespace scenes::hooks {

void musicBoxCrank(rt::Clip& closeup, shell::Ads& ads) {
  if (rt::Clip* d1 = closeup.child("d1")) d1->visible = isDone(ads.myVar(), used(38));
}

void clockUnlocks(rt::Clip&, shell::Ads& ads) {
  ads.EnabledFunc();
}

void endSequenceStarts(rt::Clip&, shell::Ads& ads) {
  ads.DisabledFunc();
  if (rt::Clip* r = ads.named("Right_btn")) r->visible = false;
  if (rt::Clip* l = ads.named("Left_btn")) l->visible = false;
}

void endSequenceEnds(rt::Clip& closeup, shell::Ads& ads) {
  closeup.stop();
  ads.EnabledFunc();
  ads.allremovedfuns();
  if (rt::Clip* root = ads.root()) root->gotoAndStop(shell::kEndLabel);
}

}  // namespace scenes::hooks
