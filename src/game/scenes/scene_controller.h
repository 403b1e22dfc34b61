// The scene controller: the clip on a scene frame that owns hotspots d1..dN and
// close-ups m1..mN, keeps the scene's hotspot list, and opens and closes the
// close-ups. One class serves all seven rooms through their row of the rooms table.
#pragma once

#include <memory>

#include "game/scenes/env.h"
#include "game/state/rooms.h"
#include "runtime/clip.h"

namespace scenes {

// Name under which a live hotspot holds its tap handler.
inline constexpr const char* kHotspotHandler = "m_fun1";

class SceneController : public rt::Behavior {
 public:
  SceneController(rt::Clip& self, const Env& env, const state::Room& room);
  ~SceneController() override;

  // Script of the controller's frame 1: stop and set the hotspots up.
  void frame1();

  // Sets every hotspot up from the hotspot list, then reopens the saved close-up.
  void MoveFun1();
  // Reopens the close-up numbered MyVar.TopCount when that hotspot is live.
  void TopcountFun();
  // Tap on a live hotspot: opens its close-up unless one is open (MyVar.HitClip).
  void m_fun1(rt::Clip& hotspot);
  // Lifts the open close-up to the top and shows its open view (frame 2).
  void setFun();
  // Closes the open close-up and sends every close-up to frame 1.
  void endFun();
  // Closes the open close-up and leaves every close-up on its current frame.
  void endFun1();
  // Retires hotspot k for good (the work behind it is done).
  void arrSpliceFun(int k);
  // Makes hotspot k live and sets the hotspots up again.
  void addObjFun(int k);

  const state::Room& room() const { return room_; }
  rt::Clip& clip() const { return self_; }
  state::List& list() const;
  rt::Clip* hotspot(int k) const;  // d<k>
  rt::Clip* closeup(int k) const;  // m<k>
  rt::Clip* mclip() const { return mclip_.lock().get(); }
  rt::Clip* dclip() const { return dclip_.lock().get(); }

  // Loop counter of the last walk over the list (each walk counts in its own
  // copy, so a script run from inside one cannot disturb another).
  int i = 0;

 private:
  // Sends c to the frame and stops it there; false when that destroyed this
  // controller (a frame script left the scene), after which nothing of it may
  // be touched.
  bool show(rt::Clip* c, int frame);
  // Steps 1, 2, 4, 5 and 6 of closing; step 3 sends the close-ups to frame 1
  // only when `reset` is set.
  void close(bool reset);

  rt::Clip& self_;
  const Env& env_;
  const state::Room& room_;
  rt::ClipRef mclip_;  // the close-up opened last
  rt::ClipRef dclip_;  // the hotspot tapped last
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace scenes
