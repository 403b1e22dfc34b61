// The rating prompt and the rate buttons.
#pragma once

namespace shell {
class Ads;
}

namespace services {

class RatePrompt {
 public:
  explicit RatePrompt(shell::Ads& ads) : ads_(ads) {}
  // Creation of the root: the rating prompt is set up.
  void init();
  // Press on a rate button: the rating page.
  void rateBtnFun();

 private:
  shell::Ads& ads_;
};

}  // namespace services
