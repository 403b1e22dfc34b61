// Art loader: children of a class (class instances, inline shapes, text fields) and their keyframes.
#include <algorithm>
#include <iterator>
#include <set>

#include "runtime/art/limits.h"
#include "runtime/art/load_parts.h"

namespace rt::artload {

using artjson::at;

namespace {

// Turns one JSON child of a class into a ChildDecl whose life is split into spans, each with its
// own sorted keyframes. parseChild settles what the child shows, then gives every span a first key
// holding the placement. parseKeys sorts explicit keyframes into those spans, and
// startFromDefaults afterwards fills gaps in the first keys. These steps must keep that order, as
// the later ones rely on a first key being there. A failure is recorded in the report and returned
// as false, and the output declaration is assigned only at the very end.
constexpr std::string_view kPropKeys[] = {"x", "y", "scaleX", "scaleY", "rotation", "alpha"};

// Returns a reference, so callers can read or assign the property in place. Any name not tested
// here ends up as alpha, so pass only names from kPropKeys.
template <class Props>
auto& prop(Props& p, std::string_view k) {
  if (k == "x") return p.x;
  if (k == "y") return p.y;
  if (k == "scaleX") return p.scaleX;
  if (k == "scaleY") return p.scaleY;
  if (k == "rotation") return p.rotation;
  return p.alpha;
}

// Reads the display properties present in `v` into `out`.
bool readProps(Report& r, const Json& v, const std::string& place, KeyProps& out) {
  // A property missing from the JSON stays unset in the output, which differs from being given as
  // 0: merge and startFromDefaults both depend on that difference.
  for (std::string_view k : kPropKeys) {
    const Json* j = artjson::find(v, k);
    if (!j) continue;
    double d = 0;
    if (!artjson::number(r, *j, at(place, k), d)) return false;
    if (k == "alpha" && (d < 0 || d > 1)) return r.fail(at(place, k), "alpha lies in 0..1");
    prop(out, k) = d;
  }
  if (const Json* j = artjson::find(v, "visible")) {
    bool b = true;
    if (!artjson::boolean(r, *j, at(place, "visible"), b)) return false;
    out.visible = b;
  }
  return true;
}

// Values given in `over` replace those of `base`.
void merge(KeyProps& base, const KeyProps& over) {
  // The test is for presence, not for a nonzero value, so an explicit 0 in the overriding set
  // still replaces the base value.
  for (std::string_view k : kPropKeys)
    if (const auto& o = prop(over, k)) prop(base, k) = o;
  if (over.visible) base.visible = over.visible;
}

// Adds the keyframes to the spans, whose first key holds the child's placement:
// an explicit key on a span's first frame refines that key.
bool parseKeys(Report& r, const Json& v, const std::string& place, const std::vector<FrameRange>& ranges,
               std::vector<ChildSpan>& spans) {
  if (!artjson::expectArray(r, v, place)) return false;
  if (v.size() > artlimits::kMaxKeys)
    return r.fail(place, std::to_string(v.size()) + " keyframes are above the limit of " +
                             std::to_string(artlimits::kMaxKeys) + " for a child");
  // Tells whether a span's first key has already taken an explicit keyframe. The first key exists
  // before any keyframe is read, so its frame alone would not reveal a duplicate.
  std::vector<bool> refined(spans.size(), false);
  std::vector<std::set<int>> framesWithKeys(spans.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    const Json& k = v[i];
    const std::string kp = at(place, i);
    if (!artjson::expectObject(r, k, kp) ||
        !artjson::onlyKeys(r, k, kp,
                           {"frame", "x", "y", "scaleX", "scaleY", "rotation", "alpha", "visible", "tween"}))
      return false;
    const Json* f = artjson::find(k, "frame");
    if (!f) return r.fail(kp, "a keyframe needs \"frame\"");
    Keyframe key;
    if (!artjson::wholeNumber(r, *f, at(kp, "frame"), key.frame) || !readProps(r, k, kp, key.props) ||
        !artjson::optBoolean(r, k, "tween", kp, key.tween))
      return false;
    // The spans are sorted and apart: the one that may hold the frame is the last
    // that starts on it or before.
    const auto after = std::upper_bound(spans.begin(), spans.end(), key.frame,
                                        [](int frame, const ChildSpan& c) { return frame < c.range.from; });
    // spans.size() stands for no match. With spans 1 to 5 and 10 to 12, frame 7 finds the second
    // span as the first one starting later, steps back to 1 to 5, and fails there because 7 is not
    // in it.
    const auto s = after == spans.begin() || !std::prev(after)->range.contains(key.frame)
                       ? spans.size()
                       : static_cast<std::size_t>(std::prev(after) - spans.begin());
    if (s == spans.size())
      return r.fail(at(kp, "frame"), "keyframe at frame " + std::to_string(key.frame) +
                                         " lies outside the child's frames " + describeFrames(ranges));
    ChildSpan& span = spans[s];
    if (key.frame == span.range.from && !refined[s]) {
      // Only the properties the keyframe gives are replaced: a placement of x 10, y 20 refined by
      // x 50 becomes x 50, y 20. The tween flag is taken over as a whole.
      merge(span.keys.front().props, key.props);
      span.keys.front().tween = key.tween;
      refined[s] = true;
      continue;
    }
    // Reaching this with the span's first frame means that key was already refined. For other
    // frames, insert reports false when the frame is already in the set.
    if (key.frame == span.range.from || !framesWithKeys[s].insert(key.frame).second)
      return r.fail(at(kp, "frame"), "a second keyframe for frame " + std::to_string(key.frame));
    span.keys.push_back(key);
  }
  // Keyframes may be listed in any order. The placement key stays in front after sorting, because
  // every other key of the span lies on a later frame.
  for (auto& span : spans)
    std::sort(span.keys.begin(), span.keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.frame < b.frame; });
  return true;
}

// A property that a later key of the span animates starts from its default
// when the placement leaves it out, so it tweens from there. Properties that no
// key gives stay unset: the timeline leaves them to the code.
void startFromDefaults(ChildSpan& span) {
  static const KeyProps defaults{0.0, 0.0, 1.0, 1.0, 0.0, 1.0, true};
  KeyProps& first = span.keys.front().props;
  // Starts at 1 because key 0 is the one being filled. If the placement has no alpha and a key on
  // frame 10 sets alpha 0, the first key gets alpha 1 and the child can fade from there. Keys in
  // between are left as they are.
  for (std::size_t i = 1; i < span.keys.size(); ++i) {
    const KeyProps& later = span.keys[i].props;
    for (std::string_view k : kPropKeys)
      if (prop(later, k) && !prop(first, k)) prop(first, k) = prop(defaults, k);
    if (later.visible && !first.visible) first.visible = defaults.visible;
  }
}

}  // namespace

bool parseChild(FileContext& ctx, const Json& v, const std::string& place, const ClipClass& parent,
                std::size_t index, ChildDecl& out) {
  Report& r = ctx.report;
  if (!artjson::expectObject(r, v, place) ||
      !artjson::onlyKeys(r, v, place,
                         {"name", "class", "shapes", "text", "frames", "x", "y", "scaleX", "scaleY",
                          "rotation", "alpha", "visible", "keys", "mouse"}))
    return false;
  const Json* cls = artjson::find(v, "class");
  const Json* shapes = artjson::find(v, "shapes");
  const Json* text = artjson::find(v, "text");
  // Exactly one kind must be given, so the branches below can treat the last case as text without
  // testing it.
  const int kinds = (cls ? 1 : 0) + (shapes ? 1 : 0) + (text ? 1 : 0);
  if (kinds == 0) return r.fail(place, "a child needs \"class\", \"shapes\" or \"text\"");
  if (kinds > 1) return r.fail(place, "a child takes only one of \"class\", \"shapes\" and \"text\"");
  ChildDecl c;
  if (!artjson::optString(r, v, "name", place, c.name) ||
      !artjson::optBoolean(r, v, "mouse", place, c.mouseEnabled))
    return false;
  if (cls) {
    if (!artjson::string(r, *cls, at(place, "class"), c.cls)) return false;
    if (c.cls.empty()) return r.fail(at(place, "class"), "the class name is empty");
  } else if (shapes) {
    // Inline shapes make a one-frame class of their own.
    ClipClass anon;
    // The name is derived from the parent's name and the child's index, so it can still collide
    // with a declared class; that is checked before the class is added.
    anon.name = anonymousClassName(parent.name, index);
    anon.sourceFile = r.file();
    const std::string sp = at(place, "shapes");
    if (!artjson::expectArray(r, *shapes, sp)) return false;
    // Checked before reserve, so an oversized array is refused without allocating for it.
    if (shapes->size() > artlimits::kMaxShapes)
      return r.fail(sp, std::to_string(shapes->size()) + " shapes are above the limit of " +
                            std::to_string(artlimits::kMaxShapes) + " for a class");
    anon.shapes.reserve(shapes->size());
    for (std::size_t i = 0; i < shapes->size(); ++i) {
      ShapeDecl s;
      if (!parseShape(ctx, (*shapes)[i], at(sp, i), 1, s)) return false;
      anon.shapes.push_back(std::move(s));
    }
    // Both the library and the classes added during this load are searched, since emplacing under
    // a name already taken would not replace the entry there.
    if (ctx.lib.find(anon.name) || ctx.added.count(anon.name))
      return r.fail(place,
                    "the name \"" + anon.name + "\" of this child's inline class is taken by another class");
    // From here the child refers to its inline class by name, just as a child with "class" does.
    // The name is copied before the class is moved away.
    c.cls = anon.name;
    ctx.added.emplace(anon.name, std::move(anon));
  } else {
    const std::string tp = at(place, "text");
    if (!artjson::expectObject(r, *text, tp) ||
        !artjson::onlyKeys(r, *text, tp, {"size", "font", "color", "align", "width", "lineHeight", "value"}))
      return false;
    TextStyle style;
    if (!parseTextStyle(ctx, *text, tp, style, &c.initialText)) return false;
    c.text = style;
  }

  // Without "frames" the child lives through the whole parent: for a parent of 24 frames, one
  // range from 1 to 24.
  std::vector<FrameRange> ranges{{1, parent.frames}};
  if (const Json* f = artjson::find(v, "frames");
      f && !parseFrames(r, *f, at(place, "frames"), parent.frames, ranges))
    return false;
  // Each life starts from the placement: the first key of every span holds it.
  KeyProps placement;
  if (!readProps(r, v, place, placement)) return false;
  // With ranges 1 to 5 and 10 to 12 and a placement of x 10, this makes two spans with first keys
  // on frames 1 and 10, both at x 10. Nothing carries over from one life to the next.
  for (const auto& fr : ranges) {
    ChildSpan span;
    span.range = fr;
    Keyframe first;
    first.frame = fr.from;
    first.props = placement;
    span.keys.push_back(first);
    c.spans.push_back(std::move(span));
  }
  if (const Json* k = artjson::find(v, "keys"); k && !parseKeys(r, *k, at(place, "keys"), ranges, c.spans))
    return false;
  // Runs after parseKeys, when the keys are complete and sorted. A span with only its first key is
  // left unchanged.
  for (auto& span : c.spans) startFromDefaults(span);
  out = std::move(c);
  return true;
}

}  // namespace rt::artload
