// What the scene controller keeps on its hotspots and close-ups while the scene
// is shown, and how a clip finds its scene controller and its close-up.
#pragma once

#include "runtime/clip.h"

namespace scenes {

class SceneController;

// On every hotspot d<k>: its number k.
struct HotspotState : rt::Behavior {
  int num = 0;
};

// On every close-up m<k>: its home stacking index among the controller's
// children and whether it is the open close-up. A close-up class that needs
// more per-instance fields registers a behaviour derived from this one.
struct CloseupState : rt::Behavior {
  int ind = 0;
  bool select = false;
};

// The scene controller that holds `clip`: the clip itself or its nearest ancestor
// that is one (a close-up's parent; its own children's grand-parent). nullptr
// outside a scene. Valid until that controller's scene is left.
SceneController* controllerOf(rt::Clip& clip);

// The close-up that holds `clip` (the clip itself or its nearest ancestor that
// is one); nullptr if none.
rt::Clip* closeupOf(rt::Clip& clip);

// A deeper view opening inside a close-up's view (a lock's, a zoom's) goes above
// everything else that view holds but the close-up's Down_btn, so that none of
// its notes or pictures is drawn over it. It stays there for the close-up's visit; what it shows once
// left lies clear of the view's other clips.
void raiseInView(rt::Clip& deeper);

}  // namespace scenes
