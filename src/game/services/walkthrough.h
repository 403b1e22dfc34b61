// The walkthrough offer: its button, its dialog and the video.
#pragma once

namespace shell {
class Ads;
}

namespace services {

class Walkthrough {
 public:
  explicit Walkthrough(shell::Ads& ads) : ads_(ads) {}
  // Tap on walk_btn.
  void walk_fun();

 private:
  shell::Ads& ads_;
};

}  // namespace services
