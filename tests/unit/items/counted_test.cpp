// The counted pick-up: four copies of item 16 under one icon with a count, the
// box lid in front of copy 1, and the hotspot that copy 1 retires.
#include <string>
#include <vector>

#include "items_fixture.h"

namespace itemstest {
namespace {

class CountedPickups : public ItemsFixture {
 protected:
  // Where copy k lies: its holder and the close-up it stands in (0: in the scene).
  struct Place {
    const char* holder;
    int closeup;
  };
  static Place place(int copy) {
    switch (copy) {
      case 1:
        return {"gear1", 2};
      case 2:
        return {"gear2", 4};
      case 3:
        return {"gear3", 4};
      default:
        return {"gear4", 0};
    }
  }
  // Goes to copy k (opening its box for copy 1) and takes it.
  void takeCopy(int copy) {
    const Place p = place(copy);
    if (p.closeup > 0) open(p.closeup);
    if (copy == 1) tap(part("gear1", "mc1"));
    rt::Clip* gear = part(p.holder, "pt1");
    ASSERT_TRUE(armed(gear, "pt1")) << "copy " << copy;
    take(gear);
    if (p.closeup > 0) close(p.closeup);
  }
  std::string count() { return parts().bar().icon(16)->child("gtxt")->text(); }
};

TEST_F(CountedPickups, CopiesTakenInAnyOrderCountUpUnderOneIcon) {
  const std::vector<int> order = {3, 1, 4, 2};
  for (std::size_t n = 0; n < order.size(); ++n) {
    SCOPED_TRACE("copy " + std::to_string(order[n]));
    takeCopy(order[n]);
    EXPECT_EQ(flag(v().BlackArr, order[n]), 0);
    EXPECT_EQ(v().BlackCount, static_cast<int>(n) + 1);
    EXPECT_EQ(count(), std::to_string(n + 1));
    EXPECT_EQ(held(16), 1);
    EXPECT_EQ(v().array.front(), 16);
    EXPECT_EQ(flag(v().ObjArr, 16), 1);  // the copies never touch the taken flag
    EXPECT_FALSE(ads().inputLocked());
  }
  // Seen again, no copy is left to press.
  reenter();
  EXPECT_FALSE(part("gear4", "pt1")->visible);
  open(4);
  for (const char* h : {"gear2", "gear3"}) EXPECT_FALSE(armed(part(h, "pt1"), "pt1")) << h;
}

TEST_F(CountedPickups, OnlyTheFirstCopyRetiresHotspotTwo) {
  for (int copy = 1; copy <= 4; ++copy) {
    SCOPED_TRACE("copy " + std::to_string(copy));
    v().reset_fun();
    reenter();
    const state::List before = v().MArr1;
    takeCopy(copy);
    state::List expected = before;
    if (copy == 1) std::erase_if(expected, [](const state::Elem& e) { return state::isNumber(e, 2); });
    EXPECT_EQ(v().MArr1, expected);
  }
}

TEST_F(CountedPickups, TheBoxLidOpensWithATapAndStaysOpen) {
  open(2);
  rt::Clip* box = find("gear1");
  EXPECT_EQ(box->currentFrame(), 1);
  EXPECT_EQ(part("gear1", "pt1"), nullptr);  // under the shut lid
  tap(part("gear1", "mc1"));
  EXPECT_EQ(flag(v().openArr, 6), 0);
  EXPECT_EQ(box->currentFrame(), 2);
  EXPECT_FALSE(box->isPlaying());
  EXPECT_EQ(part("gear1", "mc1"), nullptr);
  EXPECT_TRUE(armed(part("gear1", "pt1"), "pt1"));
  EXPECT_EQ(box->as<items::HolderFields>()->Bcount2, 16);

  close(2);
  reenter();
  open(2);
  EXPECT_EQ(find("gear1")->currentFrame(), 2);  // open at once, the gear still in it
  EXPECT_TRUE(armed(part("gear1", "pt1"), "pt1"));
}

}  // namespace
}  // namespace itemstest
