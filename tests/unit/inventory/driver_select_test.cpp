// The driver's `select ID` does what a player does: scrolls the bar until the
// icon is in view, waits for the scroll, presses the icon unless it is already
// selected, and fails for an item that is not held.
#include <gtest/gtest.h>

#include <sstream>

#include "bar_fixture.h"
#include "driver/driver.h"

namespace {

// The driver's view of the bar fixture's game.
class BarHost : public driver::Host {
 public:
  BarHost(rt::Runtime& rt, state::MyVar& v) : rt_(rt), v_(v) {}
  rt::Runtime& runtime() override { return rt_; }
  nlohmann::json dump() override { return {{"MyVar", v_.toJson()}}; }
  std::vector<std::string> takeSoundsPlayed() override { return {}; }
  bool screenshot(const std::string&, std::string*) override { return false; }
  bool key(const std::string&, std::string*) override { return false; }
  bool deactivate(std::string*) override { return false; }
  bool activate(std::string*) override { return false; }
  bool network(bool, std::string*) override { return false; }
  bool serviceEvent(const std::string&, std::string*) override { return false; }

 private:
  rt::Runtime& rt_;
  state::MyVar& v_;
};

class DriverSelect : public invtest::BarFixture {
 protected:
  int run(const std::string& script) {
    BarHost host(*runtime, myVar);
    std::istringstream in(script);
    err.str("");
    return driver::runScript(in, "select.drv", host, out, err);
  }
  std::ostringstream out, err;
};

TEST_F(DriverSelect, ScrollsToTheItemsPageAndBackThenSelects) {
  take({1, 2, 3, 4, 5, 6, 7, 8});  // 8 7 6 5 4 3 | 2 1: items 2 and 1 stand on the second page
  ASSERT_EQ(run("select 1\n"), 0) << err.str();
  EXPECT_EQ(content()->y, -390);
  EXPECT_EQ(selectedIcons(), std::vector<int>{1});
  EXPECT_FALSE(parts->ads().inputLocked());

  ASSERT_EQ(run("select 8\n"), 0) << err.str();
  EXPECT_EQ(content()->y, 0);
  EXPECT_EQ(selectedIcons(), std::vector<int>{8});
}

TEST_F(DriverSelect, AnAlreadySelectedItemStaysSelected) {
  take({4, 9});
  ASSERT_EQ(run("select 4\nselect 4\n"), 0) << err.str();
  EXPECT_EQ(selectedIcons(), std::vector<int>{4});
}

TEST_F(DriverSelect, AnItemNotHeldFails) {
  take({4, 9});
  EXPECT_EQ(run("select 12\n"), 1);
  EXPECT_EQ(err.str(), "select.drv:1: cannot select item 12: it is not held (the bar holds [9,4])\n");
  EXPECT_EQ(selectedIcons(), std::vector<int>{});
}

}  // namespace
