// The frames of a clip class that carry a script, collected from a table row:
// ascending, each once, frame numbers of 0 or less (a part of the row that is
// not used) left out.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace context {

class FrameSet {
 public:
  FrameSet(std::initializer_list<int> frames) { add(frames); }
  FrameSet& add(int frame) {
    if (frame > 0 && std::find(frames_.begin(), frames_.end(), frame) == frames_.end())
      frames_.push_back(frame);
    return *this;
  }
  FrameSet& add(std::initializer_list<int> frames) {
    for (int f : frames) add(f);
    return *this;
  }
  FrameSet& add(const std::vector<int>& frames) {
    for (int f : frames) add(f);
    return *this;
  }
  // Adds x.frame for every element of a row's list.
  template <class Items>
  FrameSet& addEach(const Items& items) {
    for (const auto& x : items) add(x.frame);
    return *this;
  }
  std::vector<int> sorted() const {
    std::vector<int> out = frames_;
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  std::vector<int> frames_;
};

}  // namespace context
