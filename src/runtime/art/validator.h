// Checks the art library against what the code addresses: classes, instance
// names, labels and scripted frames.
#pragma once

#include <string>
#include <vector>

#include "runtime/art/library.h"

namespace rt {

class ScriptRegistry;

class ArtRequirements {
 public:
  // The class must exist.
  void cls(const std::string& name);
  // Following instance names from `cls` through the classes of its children
  // ("tmt/timer_txt": child tmt of cls, then child timer_txt of tmt's class)
  // must reach an existing child on some frame.
  void child(const std::string& cls, const std::string& path);
  void label(const std::string& cls, const std::string& label);
  // The class must have at least `frame` frames.
  void frame(const std::string& cls, int frame);

  struct Item {
    enum class Kind { Class, Child, Label, Frame } kind;
    std::string cls, what;
    int frame = 0;
  };
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
};

// Every problem as one line ("class Ads: no child play_btn"); empty when valid.
// Scripted frames of `scripts` are checked too (class exists, frame in range).
std::vector<std::string> validateArt(const ArtLibrary& lib, const ArtRequirements& req,
                                     const ScriptRegistry* scripts);

}  // namespace rt
