// Builds small art libraries in code for tests: classes, rectangles, children.
#pragma once

#include <string>

#include "runtime/art/library.h"

namespace testart {

inline rt::ClipClass& addClass(rt::ArtLibrary& lib, const std::string& name, int frames = 1) {
  rt::ClipClass& c = lib.classes[name];
  c.name = name;
  c.frames = frames;
  return c;
}

// A filled rectangle shown on frames [from, to] (all frames when from == 0).
inline void addRect(rt::ClipClass& c, double x, double y, double w, double h, int from = 0, int to = 0) {
  rt::ShapeDecl s;
  s.path.addRect(x, y, w, h);
  s.fill = rt::Paint::solid(rt::Color::rgb(0x808080));
  if (from > 0) s.frames.push_back({from, to});
  c.shapes.push_back(std::move(s));
}

// A child that lives on parent frames [from, to], placed at (x, y).
inline rt::ChildDecl& addChild(rt::ClipClass& parent, const std::string& name, const std::string& cls,
                               int from, int to, double x = 0, double y = 0) {
  rt::ChildDecl d;
  d.name = name;
  d.cls = cls;
  rt::ChildSpan span;
  span.range = {from, to};
  rt::Keyframe k;
  k.frame = from;
  k.props.x = x;
  k.props.y = y;
  span.keys.push_back(k);
  d.spans.push_back(span);
  parent.children.push_back(std::move(d));
  return parent.children.back();
}

inline void addLabel(rt::ClipClass& c, const std::string& label, int frame) {
  c.labels[label] = frame;
  c.frameLabels[frame] = label;
}

}  // namespace testart
