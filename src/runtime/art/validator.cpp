// Checks the art library against the classes, instance names, labels and frames the code uses.
#include "runtime/art/validator.h"

#include <algorithm>
#include <set>

#include "runtime/runtime.h"

namespace rt {

// Records what the code expects of the art and compares it with an `ArtLibrary`. The
// `ArtRequirements` methods only append items and look nothing up, so they may be called in any
// order. `validateArt` later walks those items in that order, resolves the class of each and then
// checks the child path, label or frame. Frames with scripts get a second pass of their own.
// Problems are gathered as text lines instead of stopping at the first one.
void ArtRequirements::cls(const std::string& name) {
  items_.push_back({Item::Kind::Class, name, "", 0});
}

void ArtRequirements::child(const std::string& cls, const std::string& path) {
  items_.push_back({Item::Kind::Child, cls, path, 0});
}

void ArtRequirements::label(const std::string& cls, const std::string& label) {
  items_.push_back({Item::Kind::Label, cls, label, 0});
}

void ArtRequirements::frame(const std::string& cls, int frame) {
  items_.push_back({Item::Kind::Frame, cls, "", frame});
}

namespace {

// Keeps empty parts, so "a//b" gives "a", "", "b" and an empty path gives one empty part. The
// caller relies on this to reject malformed paths.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const auto slash = path.find('/', from);
    parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return parts;
}

// Follows the instance names of `path` down from class `start`. Several children
// may share a name (on different frames, say); any of them may lead on. Returns
// "" when the path reaches a child, else what is missing.
std::string followChildPath(const ArtLibrary& lib, const std::string& start, const std::string& path) {
  const auto parts = split(path);
  for (const auto& p : parts)
    if (p.empty()) return "bad child path \"" + path + "\"";
  // A set, because one name may stand for children of different classes; each round replaces it
  // with the classes reached one name further down.
  std::set<std::string> classes{start};
  std::string walked;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    std::set<std::string> next;
    bool textField = false;
    for (const auto& name : classes) {
      const ClipClass* cls = lib.find(name);
      // A class that the library lacks adds no children, so the walk goes on with the others.
      if (!cls) continue;
      for (const auto& c : cls->children) {
        // A child without spans is on no frame and so cannot satisfy a path.
        if (c.name != parts[i] || c.spans.empty()) continue;
        // A child with no class counts as a text field: it may end a path but has nothing below it
        // to follow.
        if (c.cls.empty()) {
          textField = true;
        } else {
          next.insert(c.cls);
        }
      }
    }
    const std::string here = walked.empty() ? parts[i] : walked + "/" + parts[i];
    if (last && (textField || !next.empty())) return "";
    if (next.empty()) {
      if (textField) return "no child " + path + " (" + here + " is a text field)";
      if (walked.empty()) return "no child " + path;
      std::string names;
      for (const auto& n : classes) names += (names.empty() ? "" : ", ") + n;
      return "no child " + path + " (" + walked + " is of class " + names + ", which has no child " +
             parts[i] + ")";
    }
    classes = std::move(next);
    walked = here;
  }
  return "";
}

}  // namespace

std::vector<std::string> validateArt(const ArtLibrary& lib, const ArtRequirements& req,
                                     const ScriptRegistry* scripts) {
  std::vector<std::string> problems;
  // Drops a line already reported, so several requirements on one absent class give a single
  // problem, and the order of first discovery is kept.
  auto report = [&](const std::string& cls, const std::string& what) {
    std::string line = "class " + cls + ": " + what;
    if (std::find(problems.begin(), problems.end(), line) == problems.end())
      problems.push_back(std::move(line));
  };
  for (const auto& item : req.items()) {
    const ClipClass* cls = lib.find(item.cls);
    if (!cls) {
      report(item.cls, "not in the art library");
      continue;
    }
    switch (item.kind) {
      case ArtRequirements::Item::Kind::Class:
        break;
      case ArtRequirements::Item::Kind::Child:
        if (auto missing = followChildPath(lib, item.cls, item.what); !missing.empty())
          report(item.cls, missing);
        break;
      case ArtRequirements::Item::Kind::Label:
        if (!cls->frameOf(item.what)) report(item.cls, "no label " + item.what);
        break;
      case ArtRequirements::Item::Kind::Frame:
        // Frames count from 1: with 10 frames, 1 and 10 pass while 0 and 11 are reported.
        if (item.frame < 1 || item.frame > cls->frames)
          report(item.cls, "no frame " + std::to_string(item.frame) + " (it has " +
                               std::to_string(cls->frames) + (cls->frames == 1 ? " frame)" : " frames)"));
        break;
    }
  }
  // A null registry skips this pass; the requirements above are checked either way.
  if (scripts) {
    for (const auto& [name, frame] : scripts->scriptedFrames()) {
      const ClipClass* cls = lib.find(name);
      if (!cls) {
        report(name, "has frame scripts but is not in the art library");
      } else if (frame < 1 || frame > cls->frames) {
        report(name, "script on frame " + std::to_string(frame) + ", which it does not have (it has " +
                         std::to_string(cls->frames) + (cls->frames == 1 ? " frame)" : " frames)"));
      }
    }
  }
  return problems;
}

}  // namespace rt
