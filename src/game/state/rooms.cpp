// The rooms of the house.
#include "game/state/rooms.h"

namespace state {

const std::vector<Room>& rooms() {
  static const std::vector<Room> table = {
      {1, 4, "main", "f1", "", "Symbol176_81", 6, {1, 2, 3, 4, 5, 6}, 0, "the hall"},
      // d4, the grandfather clock, runs once its pendulum (item 9) hangs.
      {2, 5, "f1", "f2", "main", "Symbol177_502", 7, {1, 2, 3, 4, 5, 6, 7}, 9, "the workshop"},
      {3, 6, "f2", "f3", "f1", "Symbol184_575", 6, {1, 3, 4, 6}, 0, "the parlour"},
      {4, 7, "f3", "f4", "f2", "Symbol186_629", 7, {1, 2, 3, 4, 5, 6, 7}, 0, "the study"},
      // d4, the stove, shows its flame once the burner (item 6) is lit.
      {5, 8, "f4", "f5", "f3", "Symbol188_699", 6, {1, 2, 3, 4, 5, 6}, 6, "the kitchen"},
      {6, 9, "f5", "f6", "f4", "Symbol194_756", 6, {1, 2, 3, 4, 5, 6}, 0, "the bedroom"},
      {7, 10, "f6", "f6", "f5", "Symbol197_825", 5, {1, 2, 3, 4, 5}, 0, "the front door"},
  };
  return table;
}

const Room* roomByFrame(int frame) {
  for (const Room& r : rooms())
    if (r.frame == frame) return &r;
  return nullptr;
}

const Room* roomByScene(int scene) {
  for (const Room& r : rooms())
    if (r.scene == scene) return &r;
  return nullptr;
}

List defaultHotspots(int scene) {
  List l{Elem{std::string()}};
  if (const Room* r = roomByScene(scene))
    for (int k : r->live) l.emplace_back(static_cast<double>(k));
  return l;
}

}  // namespace state
