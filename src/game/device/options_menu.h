// The options menu: music and effects switches, rating button, privacy link.
#pragma once

namespace shell {
class Ads;
}

namespace device {

class OptionsMenu {
 public:
  explicit OptionsMenu(shell::Ads& ads) : ads_(ads) {}
  // Press on menubtn: opens the menu.
  void menubtnFun();

 private:
  shell::Ads& ads_;
};

}  // namespace device
