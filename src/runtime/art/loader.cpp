// Art loader: the manifest, class files and the checks across files once all are read.
#include "runtime/art/loader.h"

#include <algorithm>
#include <unordered_map>

#include "runtime/art/limits.h"
#include "runtime/art/load_parts.h"
#include "runtime/font.h"

namespace rt {

using artjson::at;
using artload::FileContext;
using artload::Json;
using artload::Report;

namespace {

// Fills both maps together, so a label finds its frame and a frame finds its label. `cls.frames`
// must already be set. A failure part-way leaves some labels stored, and parseClass then drops the
// whole class.
bool parseLabels(Report& r, const Json& v, const std::string& place, ClipClass& cls) {
  if (!artjson::expectObject(r, v, place)) return false;
  for (const auto& item : v.items()) {
    if (item.key() == "$comment") continue;
    const std::string lp = at(place, item.key());
    if (item.key().empty()) return r.fail(lp, "a label needs a name");
    int frame = 0;
    if (!artjson::wholeNumber(r, item.value(), lp, frame)) return false;
    if (frame < 1 || frame > cls.frames)
      return r.fail(lp, "label \"" + std::string(item.key()) + "\" is on frame " + std::to_string(frame) +
                            ", outside 1.." + std::to_string(cls.frames));
    // The parser refuses a key given twice, so only the frame can clash here. With {"a": 3, "b":
    // 3} the members come in key order: "a" takes frame 3, and the error placed at "b" names "a"
    // as the holder.
    auto [it, fresh] = cls.frameLabels.emplace(frame, item.key());
    if (!fresh)
      return r.fail(lp, "frame " + std::to_string(frame) + " already has the label \"" + it->second + "\"");
    cls.labels[std::string(item.key())] = frame;
  }
  return true;
}

bool parseStops(Report& r, const Json& v, const std::string& place, ClipClass& cls) {
  if (v.is_string() && v.str() == "all") {
    for (int f = 1; f <= cls.frames; ++f) cls.stops.insert(f);
    return true;
  }
  if (!v.is_array()) return r.fail(place, "expected \"all\" or a list of frames, got " + artjson::kindOf(v));
  // The items' ranges are joined first, so that each frame is stored once however
  // often the list names it.
  std::vector<FrameRange> all;
  // An item may itself be a range or a list of ranges. parseFrames merges only within one item, so
  // ranges of different items can still overlap after this loop.
  for (std::size_t i = 0; i < v.size(); ++i) {
    std::vector<FrameRange> ranges;
    if (!artload::parseFrames(r, v[i], at(place, i), cls.frames, ranges)) return false;
    all.insert(all.end(), ranges.begin(), ranges.end());
  }
  // Only the start matters for the order: the loop below copes with ranges that start together or
  // lie inside one another.
  std::sort(all.begin(), all.end(), [](FrameRange a, FrameRange b) { return a.from < b.from; });
  int next = 1;  // frames below this are in already
  for (const auto& fr : all) {
    // For ranges 1-5 and 3-8 the first pass stores 1 to 5 and sets `next` to 6, so the second
    // starts at max(3, 6) and stores 6 to 8. Frames therefore arrive in rising order, which makes
    // the end of the set the right hint and each insertion cheap.
    for (int f = std::max(fr.from, next); f <= fr.to; ++f) cls.stops.insert(cls.stops.end(), f);
    next = std::max(next, fr.to + 1);
  }
  return true;
}

// Builds the class in a local and moves it to `out` only at the end, so a failed class leaves
// `out` as it was. The order of the steps matters: the frame count comes first because labels,
// stops, shapes and children are all checked against it.
bool parseClass(FileContext& ctx, const std::string& name, const Json& v, const std::string& place,
                ClipClass& out) {
  Report& r = ctx.report;
  // A misspelt key is an error here instead of a setting that is silently ignored.
  if (!artjson::expectObject(r, v, place) ||
      !artjson::onlyKeys(r, v, place,
                         {"frames", "labels", "stops", "hitArea", "cache", "turns", "shapes", "children"}))
    return false;
  ClipClass cls;
  cls.name = name;
  cls.sourceFile = r.file();
  // Without a "frames" key the class keeps its default of 1 frame.
  if (!artjson::optWholeNumber(r, v, "frames", place, cls.frames)) return false;
  if (cls.frames < 1) return r.fail(at(place, "frames"), "a class has at least 1 frame");
  // This has to come before the stops are read, since "all" stores one entry for every frame.
  if (cls.frames > artlimits::kMaxFrames)
    return r.fail(at(place, "frames"), std::to_string(cls.frames) + " frames are above the limit of " +
                                           std::to_string(artlimits::kMaxFrames) + " for a class");
  // find() gives null for an absent key, so a missing section is skipped and keeps its default;
  // only a section that is present and faulty ends the load. The sections below follow the same
  // pattern.
  if (const Json* j = artjson::find(v, "labels"); j && !parseLabels(r, *j, at(place, "labels"), cls))
    return false;
  if (const Json* j = artjson::find(v, "stops"); j && !parseStops(r, *j, at(place, "stops"), cls))
    return false;
  if (const Json* j = artjson::find(v, "cache"); j && !artjson::boolean(r, *j, at(place, "cache"), cls.cache))
    return false;
  if (const Json* j = artjson::find(v, "turns"); j && !artjson::boolean(r, *j, at(place, "turns"), cls.turns))
    return false;
  if (const Json* j = artjson::find(v, "hitArea")) {
    std::vector<double> n;
    if (!artjson::numbers(r, *j, at(place, "hitArea"), 4, n)) return false;
    // The four numbers are x, y, width and height. Only the last two are tested: the corner may
    // lie at negative coordinates, and a size of 0 is accepted.
    if (n[2] < 0 || n[3] < 0) return r.fail(at(place, "hitArea"), "width and height must not be negative");
    cls.hitArea = Rect::fromXYWH(n[0], n[1], n[2], n[3]);
  }
  if (const Json* j = artjson::find(v, "shapes")) {
    const std::string sp = at(place, "shapes");
    if (!artjson::expectArray(r, *j, sp)) return false;
    // The length is tested before anything is reserved or parsed, so an oversized list costs no
    // further work.
    if (j->size() > artlimits::kMaxShapes)
      return r.fail(sp, std::to_string(j->size()) + " shapes are above the limit of " +
                            std::to_string(artlimits::kMaxShapes) + " for a class");
    cls.shapes.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
      ShapeDecl s;
      if (!artload::parseShape(ctx, (*j)[i], at(sp, i), cls.frames, s)) return false;
      cls.shapes.push_back(std::move(s));
    }
  }
  if (const Json* j = artjson::find(v, "children")) {
    const std::string cp = at(place, "children");
    if (!artjson::expectArray(r, *j, cp)) return false;
    if (j->size() > artlimits::kMaxChildren)
      return r.fail(cp, std::to_string(j->size()) + " children are above the limit of " +
                            std::to_string(artlimits::kMaxChildren) + " for a class");
    cls.children.reserve(j->size());
    for (std::size_t i = 0; i < j->size(); ++i) {
      ChildDecl c;
      // The unfinished class goes along as the parent because a child needs its name and frame
      // count. The index is part of the name of an anonymous class: inline shapes of the first
      // child of "Ads" belong to "Ads/#0".
      if (!artload::parseChild(ctx, (*j)[i], at(cp, i), cls, i, c)) return false;
      cls.children.push_back(std::move(c));
    }
  }
  out = std::move(cls);
  return true;
}

// Gives places such as "classes.Ads.children[3]" for checks that run after the JSON documents are
// gone.
std::string childPlace(const ClipClass& cls, std::size_t i) {
  return at(at(at("classes", cls.name), "children"), i);
}

// A class that holds itself, directly or further down, would be built without end;
// classes nested very deep would run the stack out when the clips are built, and
// children of children that each hold many more multiply into more clips than memory
// holds. The walk keeps its own stack, so any chain of classes in the files is fine.
bool findCycle(const ArtLibrary& lib, std::string* error) {
  // None is a class not reached yet, Open one that is on the current chain, Done one whose totals
  // are final. A Done class is never walked again, however many parents share it.
  enum class Mark { None, Open, Done };
  struct Seen {
    Mark mark = Mark::None;
    std::size_t depth = 0;  // levels of clips the class builds, itself included
    long clips = 0;         // clips it builds over all its frames, itself included
  };
  // By class (the library's classes stay where they are): no names copied or compared.
  std::unordered_map<const ClipClass*, Seen> seen;
  seen.reserve(lib.classes.size());
  struct Step {
    const ClipClass* cls;
    std::size_t next;  // the child to look at next
  };
  std::vector<Step> chain;
  // Returns true because findCycle answers true when it has found a fault, the reverse of the
  // loading functions.
  auto fail = [&](const ClipClass& cls, std::size_t i, const std::string& what) {
    if (error) *error = cls.sourceFile + ": " + childPlace(cls, i) + ": " + what;
    return true;
  };
  // Each class gets its turn as a root, since some may not be reachable from any other.
  for (const auto& entry : lib.classes) {
    const ClipClass& root = entry.second;
    if (seen[&root].mark != Mark::None) continue;
    seen[&root].mark = Mark::Open;
    chain.push_back({&root, 0});
    while (!chain.empty()) {
      // This refers to the class in the library and not to the step, so it stays valid when the
      // chain grows or shrinks below.
      const ClipClass& cls = *chain.back().cls;
      if (chain.back().next < cls.children.size()) {
        // The step moves on before a child is pushed: afterwards chain.back() is the child's step,
        // and without the advance the parent would look at the same child again.
        const std::size_t i = chain.back().next++;
        const ClipClass* child = lib.find(cls.children[i].cls);
        if (!child) continue;
        Seen& c = seen[child];
        // An Open child is one of the classes now being walked, so reaching it again closes a
        // loop.
        if (c.mark == Mark::Open) {
          std::string loop;
          bool on = false;
          for (const auto& step : chain) {
            // Leaves out the classes that merely lead to the loop. For the chain A, B, C where C
            // holds B, A is skipped and the message reads "B > C > B".
            on = on || step.cls->name == child->name;
            if (on) loop += step.cls->name + " > ";
          }
          return fail(cls, i, "class \"" + child->name + "\" contains itself (" + loop + child->name + ")");
        }
        if (c.mark == Mark::None) {
          c.mark = Mark::Open;
          chain.push_back({child, 0});
        }
        continue;
      }
      // Every child is done: this class's depth and clips follow from theirs.
      std::size_t depth = 1;
      long clips = 1;
      // A second pass over the children, now that each class among them is Done. A child that is
      // listed twice counts twice: children of 3, 3 and 1 clips give 1 + 3 + 3 + 1 = 8.
      for (std::size_t i = 0; i < cls.children.size(); ++i) {
        const ClipClass* child = lib.find(cls.children[i].cls);
        // Class names are never empty, so the "" of a text field finds nothing and counts as one
        // clip, one level deep. An unknown class name would count the same way, which is why
        // resolveArtLibrary rules those out first.
        const Seen inside = child ? seen[child] : Seen{Mark::Done, 1, 1};  // a text field
        depth = std::max(depth, inside.depth + 1);
        // The sum stops at one above the limit, which is enough for the test below: 60000 + 60000
        // becomes 100001. Testing after each child lets the error name the child that went over.
        clips = std::min(clips + inside.clips, artlimits::kMaxClassClips + 1);
        if (depth > artlimits::kMaxClassDepth)
          return fail(cls, i,
                      "classes inside classes go " + std::to_string(depth) + " deep from class \"" +
                          cls.name + "\", above the limit of " + std::to_string(artlimits::kMaxClassDepth));
        if (clips > artlimits::kMaxClassClips)
          return fail(cls, i,
                      "class \"" + cls.name + "\" makes more than the limit of " +
                          std::to_string(artlimits::kMaxClassClips) + " clips with everything inside it");
      }
      // The totals are stored before the step is removed, so the parent finds them when its own
      // children are done.
      seen[&cls] = Seen{Mark::Done, depth, clips};
      chain.pop_back();
    }
  }
  return false;
}

// `listedAt` is added to the end of the error to tell which manifest entry asked for the file; it
// is empty for the manifest itself. The preset reason stands unless the read puts another in its
// place.
bool readFile(platform::AssetSource& assets, const std::string& path, const std::string& listedAt,
              std::string& text, std::string* error) {
  std::string why = "file is missing";
  auto data = assets.read(path, &why);
  if (!data) {
    if (error) *error = assets.describe(path) + ": " + why + listedAt;
    return false;
  }
  text = std::move(*data);
  return true;
}

// Writes into `lib` section by section, so after a failure it may hold part of the manifest. Class
// files are only listed in `files`, not opened.
bool loadManifest(platform::AssetSource& assets, ArtLibrary& lib, std::vector<ArtFile>& files,
                  std::string* error) {
  const std::string manifest = "manifest.json";
  std::string text;
  if (!readFile(assets, manifest, "", text, error)) return false;
  Report r(assets.describe(manifest), error);
  artjson::Document parsed;
  if (!artjson::parse(text, parsed, r)) return false;
  const Json& doc = parsed.root();
  if (!artjson::expectObject(r, doc, "") ||
      !artjson::onlyKeys(r, doc, "", {"stage", "fonts", "art", "sounds"}))
    return false;
  // Left open on purpose: each use adds a place and the closing bracket, as in " (listed in
  // <manifest> at art[0])".
  const std::string listed = " (listed in " + r.file() + " at ";

  // The stage and each of its keys are optional; what is absent keeps the library's default of 800
  // x 480 on black.
  if (const Json* stage = artjson::find(doc, "stage")) {
    if (!artjson::expectObject(r, *stage, "stage") ||
        !artjson::onlyKeys(r, *stage, "stage", {"width", "height", "background"}) ||
        !artjson::optWholeNumber(r, *stage, "width", "stage", lib.stageWidth) ||
        !artjson::optWholeNumber(r, *stage, "height", "stage", lib.stageHeight))
      return false;
    if (lib.stageWidth < 1 || lib.stageHeight < 1) return r.fail("stage", "the stage size must be above 0");
    if (lib.stageWidth > artlimits::kMaxStageSide || lib.stageHeight > artlimits::kMaxStageSide)
      return r.fail("stage", "the stage of " + std::to_string(lib.stageWidth) + " x " +
                                 std::to_string(lib.stageHeight) + " is above the limit of " +
                                 std::to_string(artlimits::kMaxStageSide) + " pixels a side");
    if (const Json* bg = artjson::find(*stage, "background");
        bg && !artload::parseColor(r, *bg, "stage.background", lib.background))
      return false;
  }

  if (const Json* fonts = artjson::find(doc, "fonts")) {
    if (!artjson::expectObject(r, *fonts, "fonts")) return false;
    for (const auto& item : fonts->items()) {
      if (item.key() == "$comment") continue;
      const std::string fp = at("fonts", item.key());
      std::string path, bytes, why;
      if (!artjson::string(r, item.value(), fp, path) ||
          !readFile(assets, path, listed + fp + ")", bytes, error))
        return false;
      auto font = Font::load(std::move(bytes), &why);
      if (!font) {
        // Written straight to `error` because the report would put the manifest's name in front,
        // while the fault lies in the font file.
        if (error) *error = assets.describe(path) + ": " + why + listed + fp + ")";
        return false;
      }
      lib.fonts[std::string(item.key())] = std::move(font);
    }
  }

  if (const Json* sounds = artjson::find(doc, "sounds")) {
    if (!artjson::expectObject(r, *sounds, "sounds")) return false;
    for (const auto& item : sounds->items()) {
      if (item.key() == "$comment") continue;
      SoundAsset s;
      s.name = item.key();
      if (!artjson::string(r, item.value(), at("sounds", item.key()), s.file)) return false;
      // The map copies the name for its key before the assignment moves the asset, so the key is
      // not read from an emptied string.
      lib.sounds[s.name] = std::move(s);
    }
  }

  const Json* art = artjson::find(doc, "art");
  // Unlike the other sections this one is required, though an empty list is accepted.
  if (!art) return r.fail("", "\"art\" is missing: it lists the class files");
  if (!artjson::expectArray(r, *art, "art")) return false;
  for (std::size_t i = 0; i < art->size(); ++i) {
    const std::string ap = at("art", i);
    ArtFile file;
    if (!artjson::string(r, (*art)[i], ap, file.path)) return false;
    file.listedAt = listed + ap + ")";
    files.push_back(std::move(file));
  }
  return true;
}

}  // namespace

// The first step of a load done in pieces: then loadArtFile for each returned entry, and
// resolveArtLibrary once at the end. The fonts are in `lib` when this returns, ready for the class
// files that refer to them.
std::optional<std::vector<ArtFile>> loadArtManifest(platform::AssetSource& assets, ArtLibrary& lib,
                                                    std::string* error) {
  std::vector<ArtFile> files;
  if (!loadManifest(assets, lib, files, error)) return std::nullopt;
  return files;
}

bool loadArtFile(platform::AssetSource& assets, ArtLibrary& lib, const ArtFile& file, std::string* error) {
  std::string classText;
  return readFile(assets, file.path, file.listedAt, classText, error) &&
         loadClassFile(lib, assets.describe(file.path), classText, error);
}

// On failure the library's classes are unchanged, because the new ones are gathered apart and join
// only when the whole file has been accepted.
bool loadClassFile(ArtLibrary& lib, const std::string& fileName, const std::string& json,
                   std::string* error) {
  Report r(fileName, error);
  artjson::Document parsed;
  if (!artjson::parse(json, parsed, r)) return false;
  const Json& doc = parsed.root();
  if (!artjson::expectObject(r, doc, "") || !artjson::onlyKeys(r, doc, "", {"classes"})) return false;
  const Json* classes = artjson::find(doc, "classes");
  if (!classes) return r.fail("", "\"classes\" is missing");
  if (!artjson::expectObject(r, *classes, "classes")) return false;
  std::map<std::string, ClipClass> added;
  // The parsers see the library as read-only; what they add, such as anonymous classes, goes into
  // `added`.
  FileContext ctx{lib, r, added};
  // Every frame may hold a stop and a label, so the frames of all classes are bounded.
  long frames = 0;
  // Starts from the classes of earlier files, so the limit holds across files and not for each one
  // alone.
  for (const auto& [name, cls] : lib.classes) frames += cls.frames;
  for (const auto& item : classes->items()) {
    const std::string name(item.key());
    if (name == "$comment") continue;
    const std::string place = at("classes", name);
    if (name.empty()) return r.fail(place, "a class needs a name");
    // Earlier files have already joined the library, so this catches a name used in two files and
    // can tell which one had it first.
    if (const ClipClass* other = lib.find(name))
      return r.fail(place, "class \"" + name + "\" is already defined in " + other->sourceFile);
    // A repeated key never gets past the parser. What can clash is an anonymous class: a class
    // written as "Ads/#0" meets the one made for the inline shapes of the first child of "Ads".
    if (added.count(name)) return r.fail(place, "class \"" + name + "\" is already defined in this file");
    ClipClass cls;
    if (!parseClass(ctx, name, item.value(), place, cls)) return false;
    frames += cls.frames;
    if (frames > artlimits::kMaxLibraryFrames)
      return r.fail(place, "the classes so far have " + std::to_string(frames) +
                               " frames together, above the limit of " +
                               std::to_string(artlimits::kMaxLibraryFrames));
    added.emplace(name, std::move(cls));
  }
  // The classes' nodes move over whole (a name already there keeps its class, as before).
  lib.classes.merge(added);
  return true;
}

// Run this only after the last class file, since a child may name a class from a file that comes
// later in the list. Unknown names are reported before the nesting is examined.
bool resolveArtLibrary(const ArtLibrary& lib, std::string* error) {
  for (const auto& [name, cls] : lib.classes) {
    for (std::size_t i = 0; i < cls.children.size(); ++i) {
      const ChildDecl& c = cls.children[i];
      // An empty class name marks a text field, which has nothing to look up.
      if (c.cls.empty() || lib.find(c.cls)) continue;
      if (error) *error = cls.sourceFile + ": " + childPlace(cls, i) + ": unknown class \"" + c.cls + "\"";
      return false;
    }
  }
  return !findCycle(lib, error);
}

// Does all the steps in one call. The first failure ends it with nullopt and the partly filled
// library is dropped, so a caller gets either a complete library or none.
std::optional<ArtLibrary> loadArtLibrary(platform::AssetSource& assets, std::string* error) {
  ArtLibrary lib;
  auto files = loadArtManifest(assets, lib, error);
  if (!files) return std::nullopt;
  for (const ArtFile& f : *files)
    if (!loadArtFile(assets, lib, f, error)) return std::nullopt;
  if (!resolveArtLibrary(lib, error)) return std::nullopt;
  return lib;
}

}  // namespace rt
