// The inventory bar: icons md1..md43 and slots nn0.. in pannals.content.
#pragma once

namespace shell {
class Ads;
}

namespace inventory {

// Name under which every icon holds its press handler.
inline constexpr const char* kIconHandler = "pannalscontentclicks";

class Bar {
 public:
  explicit Bar(shell::Ads& ads) : ads_(ads) {}
  // Gives every icon its item id and its press handler.
  void inventrys();
  // Brings the counted item's icon and count text up to date.
  void BtextFun();
  // Places icon md<array[a]> on slot nn<a> for every element of the root's list.
  void layoutFromArray();

 private:
  shell::Ads& ads_;
};

}  // namespace inventory
