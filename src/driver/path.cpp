// Finding clips by path and checking that they are shown.
#include "driver/path.h"

#include <vector>

#include "runtime/clip.h"

namespace driver {

namespace {

// Walks the clip tree in two directions: down by name to find a clip, and up through the parents
// to see whether it is shown. resolvePath takes one name of the path at a time and lets nearest
// search below the clip found so far. The pointers returned point into the tree itself.
std::string describe(const rt::Clip& c) {
  if (c.parent() == nullptr) return "the root";
  if (!c.name().empty()) return "'" + c.name() + "'";
  return "'" + c.className() + "'";
}

// The nearest descendant of `at` with that instance or class name: level by
// level, each level in display order.
rt::Clip* nearest(const rt::Clip& at, std::string_view name) {
  std::vector<const rt::Clip*> level{&at};
  while (!level.empty()) {
    std::vector<const rt::Clip*> next;
    for (const rt::Clip* parent : level) {
      for (const auto& c : parent->children()) {
        // A destroyed clip is not added to next, so everything below it is skipped as well.
        if (c->destroyed()) continue;
        if (c->name() == name || c->className() == name) return c.get();
        next.push_back(c.get());
      }
    }
    level = std::move(next);
  }
  return nullptr;
}

}  // namespace

rt::Clip* resolvePath(rt::Clip* root, std::string_view path, std::string* error) {
  if (root == nullptr) {
    *error = "there is no root clip";
    return nullptr;
  }
  rt::Clip* at = root;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view name =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    // The choice is final for each name: with "a/b", a b that sits only under a farther a is not
    // found.
    rt::Clip* next = nearest(*at, name);
    if (next == nullptr) {
      *error = "no clip '" + std::string(name) + "' under " + describe(*at);
      if (at != root) *error += " (path " + std::string(path) + ")";
      return nullptr;
    }
    at = next;
    if (slash == std::string_view::npos) return at;
    start = slash + 1;
  }
}

bool shownOnStage(const rt::Clip& clip, std::string* why) {
  for (const rt::Clip* c = &clip; c != nullptr; c = c->parent()) {
    if (!c->visible) {
      *why = c == &clip ? "it is not visible" : describe(*c) + " above it is not visible";
      return false;
    }
  }
  return true;
}

}  // namespace driver
