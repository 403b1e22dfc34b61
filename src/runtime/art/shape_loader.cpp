// Art loader: frame lists, colours, gradients, strokes, shapes and text styles.
#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/art/limits.h"
#include "runtime/art/load_parts.h"
#include "runtime/art/svg_path.h"
#include "runtime/font.h"

namespace rt::artload {

using artjson::at;
using artjson::kindOf;

namespace {

// A frame number in a frames string: digits only.
bool frameNumber(std::string_view s, int& out) {
  // Nine digits at most keep the value at or below 999999999, so the sum below cannot overflow a
  // 32-bit int. Refusing the empty string is what makes "3-", "-3" and "1,,2" fail in parseFrames.
  if (s.empty() || s.size() > 9) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Strips only spaces and tabs; a newline stays and then fails as a non-digit in frameNumber. The
// result is a view into the caller's text, so it lives no longer than that text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// The three tests together prove 1 <= from <= to <= maxFrames, though `from` is never compared
// with maxFrames itself. With 10 frames, "0-3" fails on 0, "5-3" runs backwards and "8-12" fails
// on 12.
bool checkRange(Report& r, const std::string& place, FrameRange fr, int maxFrames) {
  if (fr.from < 1)
    return r.fail(place, "frame " + std::to_string(fr.from) + " does not exist (frames count from 1)");
  if (fr.from > fr.to)
    return r.fail(place,
                  "range " + std::to_string(fr.from) + "-" + std::to_string(fr.to) + " runs backwards");
  if (fr.to > maxFrames)
    return r.fail(place, "frame " + std::to_string(fr.to) + " is outside 1.." + std::to_string(maxFrames) +
                             " (" + std::to_string(maxFrames) + (maxFrames == 1 ? " frame)" : " frames)"));
  return true;
}

// Scales the plain colour and the stops alike, so it need not know the paint's kind. It multiplies
// in place, so a second call would fade the paint again.
void scaleAlpha(Paint& p, double alpha) {
  p.color.a *= alpha;
  for (auto& s : p.stops) s.color.a *= alpha;
}

// Fills `out` key by key, so a failed call leaves it half set; parseShape passes a local style and
// drops it on failure.
bool parseStroke(Report& r, const Json& v, const std::string& place, StrokeStyle& out) {
  if (!artjson::expectObject(r, v, place) ||
      !artjson::onlyKeys(r, v, place, {"color", "width", "cap", "join"}))
    return false;
  out.paint = Paint::solid(Color::rgb(0x000000));
  if (const Json* c = artjson::find(v, "color")) {
    // The common plain colour is taken without building a place string. A malformed string gives
    // nullopt here and goes on to parsePaint, which parses it again and reports the error with its
    // place.
    const auto plain = c->is_string() ? Color::parse(c->str()) : std::nullopt;
    if (plain) {
      out.paint = Paint::solid(*plain);
    } else if (!parsePaint(r, *c, at(place, "color"), out.paint)) {
      return false;
    }
  }
  if (!artjson::optNumber(r, v, "width", place, out.width)) return false;
  // Written as a negated comparison so that NaN is refused too. The test also covers the width
  // StrokeStyle starts with when the key is absent.
  if (!(out.width > 0)) return r.fail(at(place, "width"), "a stroke width must be above 0");
  std::string cap, join;
  if (!artjson::optString(r, v, "cap", place, cap) || !artjson::optString(r, v, "join", place, join))
    return false;
  // An empty cap means round, as an empty join does below. This differs from SVG, where the
  // defaults are butt and miter.
  if (cap == "butt") {
    out.cap = StrokeStyle::Cap::Butt;
  } else if (cap == "round" || cap.empty()) {
    out.cap = StrokeStyle::Cap::Round;
  } else if (cap == "square") {
    out.cap = StrokeStyle::Cap::Square;
  } else {
    return r.fail(at(place, "cap"), "unknown cap \"" + cap + "\" (butt, round or square)");
  }
  if (join == "miter") {
    out.join = StrokeStyle::Join::Miter;
  } else if (join == "round" || join.empty()) {
    out.join = StrokeStyle::Join::Round;
  } else if (join == "bevel") {
    out.join = StrokeStyle::Join::Bevel;
  } else {
    return r.fail(at(place, "join"), "unknown join \"" + join + "\" (miter, round or bevel)");
  }
  return true;
}

// A list of points [x1, y1, x2, y2, ...] with at least `minPoints` points.
bool points(Report& r, const Json& v, const std::string& place, std::size_t minPoints,
            std::vector<double>& out) {
  if (!artjson::numbers(r, v, place, -1, out)) return false;
  // Tested first, so that the size is even and the point counts below are exact. A polygon asks
  // for 3 points, which is 6 numbers.
  if (out.size() % 2 != 0) return r.fail(place, "expected x, y pairs, got an odd count of numbers");
  if (out.size() < 2 * minPoints)
    return r.fail(place, "expected at least " + std::to_string(minPoints) + " points");
  if (out.size() > 2 * artlimits::kMaxPoints)
    return r.fail(place, std::to_string(out.size() / 2) + " points are above the limit of " +
                             std::to_string(artlimits::kMaxPoints));
  return true;
}

// Zero passes, and NaN fails because it compares false with everything.
bool nonNegative(Report& r, const std::string& place, double v, const char* what) {
  return v >= 0 ? true : r.fail(place, std::string(what) + " must not be negative");
}
// The same with the place made only on failure.
template <typename MakePlace>
bool nonNegative(Report& r, const MakePlace& place, double v, const char* what) {
  // A std::string place fits both overloads equally well and the non-template one wins, so this
  // one gets the callables. `place()` runs only on the failing branch.
  return v >= 0 ? true : r.fail(place(), std::string(what) + " must not be negative");
}

// The geometry keys, in the order messages list them.
constexpr std::string_view kGeometries[] = {"rect", "circle", "ellipse", "path", "polygon", "line", "text"};

// Appends the outline of every geometry but text, which parseShape sends to textShape; "text"
// would fall through here and return true with nothing drawn. `g` must be a key present in `v`,
// since the lookup is dereferenced unchecked.
bool geometry(Report& r, const Json& v, const std::string& place, std::string_view g, Path& path) {
  const Json& g_value = *artjson::find(v, g);  // present: the caller found it
  // The place of the geometry, made only when a message needs it (this runs for every shape).
  std::string gpMade;
  auto gp = [&]() -> const std::string& {
    if (gpMade.empty()) gpMade = at(place, g);
    return gpMade;
  };
  std::vector<double> n;
  // Tries the reader that needs no place first. Only when that refuses does the second one read
  // the value again, now with gp() built for its message. On success `n` holds the numbers the
  // branches index.
  auto numbers = [&](int count) {
    return artjson::plainNumbers(g_value, count, n) || artjson::numbers(r, g_value, gp(), count, n);
  };
  if (g == "rect") {
    double radius = 0;
    if (!numbers(4) || !artjson::optNumber(r, v, "r", place, radius)) return false;
    // One test of the smaller side covers both: for [0, 0, 10, -2] the minimum is -2 and the shape
    // is refused, while a width or height of 0 passes.
    if (!nonNegative(r, gp, std::min(n[2], n[3]), "width and height") ||
        !nonNegative(
            r, [&] { return at(place, "r"); }, radius, "the corner radius"))
      return false;
    path.addRect(n[0], n[1], n[2], n[3], radius);
  } else if (g == "circle") {
    if (!numbers(3) || !nonNegative(r, gp, n[2], "the radius")) return false;
    path.addEllipse(n[0], n[1], n[2], n[2]);
  } else if (g == "ellipse") {
    if (!numbers(4) || !nonNegative(r, gp, std::min(n[2], n[3]), "the radii")) return false;
    path.addEllipse(n[0], n[1], n[2], n[3]);
  } else if (g == "path") {
    std::string err;
    if (!g_value.is_string()) {
      std::string d;
      return artjson::string(r, g_value, gp(), d);  // fails, naming the place
    }
    const std::string_view d = g_value.str();
    // The length is checked before any parsing, so oversized data costs no parse. Empty data is
    // accepted and gives an empty path. For "M 1" the parser runs out of input at its second
    // number, and the message ends in "expected a number at offset 3".
    if (d.size() > artlimits::kMaxPathChars)
      return r.fail(gp(), "path data of " + std::to_string(d.size()) + " characters is above the limit of " +
                              std::to_string(artlimits::kMaxPathChars));
    if (!parseSvgPath(d, path, &err)) return r.fail(gp(), "bad path data: " + err);
  } else if (g == "polygon" || g == "line") {
    const bool closed = g == "polygon";
    if (!points(r, g_value, gp(), closed ? 3 : 2, n)) return false;
    // The first pair starts the outline and each later pair adds a line. [0, 0, 10, 0, 10, 10] as
    // a polygon gives a move, two lines and a close, so the list need not repeat its first point.
    path.moveTo(n[0], n[1]);
    for (std::size_t i = 2; i < n.size(); i += 2) path.lineTo(n[i], n[i + 1]);
    if (closed) path.close();
  }
  return true;
}

// Turns static text into glyph outlines at load time, so that parseShape can fill and stroke it
// like any other path. The style keys sit in the same object as "text"; the null last argument
// tells parseTextStyle not to read a "value".
bool textShape(FileContext& ctx, const Json& v, const std::string& place, Path& path) {
  Report& r = ctx.report;
  std::string text;
  double x = 0, y = 0;
  TextStyle style;
  if (!artjson::string(r, *artjson::find(v, "text"), at(place, "text"), text) ||
      !artjson::optNumber(r, v, "x", place, x) || !artjson::optNumber(r, v, "y", place, y) ||
      !parseTextStyle(ctx, v, place, style, nullptr))
    return false;
  if (text.size() > artlimits::kMaxTextBytes)
    return r.fail(at(place, "text"), "a text of " + std::to_string(text.size()) +
                                         " bytes is above the limit of " +
                                         std::to_string(artlimits::kMaxTextBytes));
  // Not null here: parseTextStyle has already failed if the library lacks this font.
  const Font* font = ctx.lib.font(style.font);
  path.append(font->layout(text, style), Affine::translate(x, y));
  return true;
}

}  // namespace

// Turns a number or a string into sorted ranges that neither overlap nor touch: "5,1-2,3" becomes
// 1-3 and 5. `out` is replaced only after every range has passed, so a failure leaves it as it
// was.
bool parseFrames(Report& r, const Json& v, const std::string& place, int maxFrames,
                 std::vector<FrameRange>& out) {
  std::vector<FrameRange> ranges;
  if (v.is_number()) {
    int f = 0;
    if (!artjson::wholeNumber(r, v, place, f)) return false;
    ranges.push_back({f, f});
  } else if (v.is_string()) {
    std::string_view rest = v.str();
    while (true) {
      const auto comma = rest.find(',');
      // Without a comma, find gives npos and substr takes all that is left. A trailing comma, as
      // in "1,", leads to one more round with an empty item, which fails.
      const std::string_view item = trim(rest.substr(0, comma));
      const auto dash = item.find('-');
      FrameRange fr;
      // A lone number is read into both ends, so "4" becomes 4-4. Only the first dash splits, so
      // "1-2-3" leaves "2-3" as its second half and fails on the dash.
      const bool ok = dash == std::string_view::npos ? frameNumber(item, fr.from) && frameNumber(item, fr.to)
                                                     : frameNumber(trim(item.substr(0, dash)), fr.from) &&
                                                           frameNumber(trim(item.substr(dash + 1)), fr.to);
      if (!ok)
        return r.fail(place, "bad frames \"" + std::string(v.str()) +
                                 "\": expected frame numbers and ranges like \"1,3-5\"");
      ranges.push_back(fr);
      // Must come before the remove_prefix: npos + 1 wraps to 0, so nothing would be removed and
      // the loop would not end.
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  } else {
    return r.fail(place, "expected a frame number or a string like \"1,3-5\", got " + kindOf(v));
  }
  // Checked before sorting, so the message names the first bad range in the order it was written.
  for (const auto& fr : ranges)
    if (!checkRange(r, place, fr, maxFrames)) return false;
  // The merge below looks only at the last range kept, which works only in order of `from`. Ranges
  // with equal starts may come in either order, since the merge takes the larger end.
  std::sort(ranges.begin(), ranges.end(), [](FrameRange a, FrameRange b) { return a.from < b.from; });
  out.clear();
  for (const auto& fr : ranges) {
    // The + 1 also joins ranges that merely touch: 1-2 and 3-4 become 1-4.
    if (!out.empty() && fr.from <= out.back().to + 1) {
      // The maximum matters when a range lies inside the one before: 1-9 followed by 2-3 must stay
      // 1-9.
      out.back().to = std::max(out.back().to, fr.to);
    } else {
      out.push_back(fr);
    }
  }
  return true;
}

// Writes 1-3 and 5-5 as "1-3, 5", a form parseFrames reads back because it trims the blanks. An
// empty list gives an empty string.
std::string describeFrames(const std::vector<FrameRange>& ranges) {
  std::string s;
  for (const auto& fr : ranges) {
    if (!s.empty()) s += ", ";
    s += std::to_string(fr.from);
    if (fr.to != fr.from) {
      s += '-';
      s += std::to_string(fr.to);
    }
  }
  return s;
}

bool parseColor(Report& r, const Json& v, const std::string& place, Color& out) {
  if (!v.is_string()) return r.fail(place, "expected a colour like \"#f80\", got " + kindOf(v));
  const auto c = Color::parse(v.str());
  if (!c)
    return r.fail(place, "bad colour \"" + std::string(v.str()) +
                             "\": expected \"#rgb\", \"#rgba\", \"#rrggbb\" or \"#rrggbbaa\"");
  out = *c;
  return true;
}

// A string is a plain colour and an object a gradient. The gradient is built in a local paint, so
// `out` changes only on success.
bool parsePaint(Report& r, const Json& v, const std::string& place, Paint& out) {
  if (v.is_string()) {
    Color c;
    if (!parseColor(r, v, place, c)) return false;
    out = Paint::solid(c);
    return true;
  }
  if (!v.is_object()) return r.fail(place, "expected a colour or a gradient, got " + kindOf(v));
  if (!artjson::onlyKeys(r, v, place, {"linear", "radial", "stops"})) return false;
  const Json* linear = artjson::find(v, "linear");
  const Json* radial = artjson::find(v, "radial");
  const Json* stops = artjson::find(v, "stops");
  // The two null tests are equal when both keys are present or both are missing, and either case
  // is an error.
  if ((linear != nullptr) == (radial != nullptr))
    return r.fail(place, "a gradient needs exactly one of \"linear\" and \"radial\"");
  Paint p;
  std::vector<double> n;
  if (linear) {
    if (!artjson::numbers(r, *linear, at(place, "linear"), 4, n)) return false;
    p.kind = Paint::Kind::Linear;
    p.p0 = {n[0], n[1]};
    p.p1 = {n[2], n[3]};
  } else {
    if (!artjson::numbers(r, *radial, at(place, "radial"), 3, n)) return false;
    if (!(n[2] > 0)) return r.fail(at(place, "radial"), "the radius must be above 0");
    p.kind = Paint::Kind::Radial;
    p.p0 = {n[0], n[1]};
    p.radius = n[2];
  }
  if (!stops) return r.fail(place, "a gradient needs \"stops\"");
  const std::string sp = at(place, "stops");
  if (!artjson::expectArray(r, *stops, sp)) return false;
  if (stops->empty()) return r.fail(sp, "a gradient needs at least one stop");
  if (stops->size() > artlimits::kMaxGradientStops)
    return r.fail(sp, std::to_string(stops->size()) + " stops are above the limit of " +
                          std::to_string(artlimits::kMaxGradientStops) + " for a gradient");
  for (std::size_t i = 0; i < stops->size(); ++i) {
    const Json& s = (*stops)[i];
    const std::string place_i = at(sp, i);
    if (!s.is_array() || s.size() != 2) return r.fail(place_i, "expected [offset, colour]");
    GradientStop stop;
    if (!artjson::number(r, s[0], at(place_i, 0), stop.offset) ||
        !parseColor(r, s[1], at(place_i, 1), stop.color))
      return false;
    if (stop.offset < 0 || stop.offset > 1) return r.fail(at(place_i, 0), "a stop offset lies in 0..1");
    // Equal offsets pass, so two stops may share 0.5, the usual way to write a hard colour edge.
    // With the range test above, the stored offsets run upwards within 0..1.
    if (!p.stops.empty() && stop.offset < p.stops.back().offset)
      return r.fail(at(place_i, 0), "stop offsets must not decrease");
    p.stops.push_back(stop);
  }
  out = std::move(p);
  return true;
}

// Reads straight into `out` and `*value`, so both may be partly changed after a failure. Success
// guarantees that out.font is in ctx.lib, which textShape relies on, so the fonts must be loaded
// before any text.
bool parseTextStyle(FileContext& ctx, const Json& v, const std::string& place, TextStyle& out,
                    std::string* value) {
  Report& r = ctx.report;
  std::string align;
  if (!artjson::optString(r, v, "font", place, out.font) ||
      !artjson::optNumber(r, v, "size", place, out.size) ||
      !artjson::optString(r, v, "align", place, align) ||
      !artjson::optNumber(r, v, "width", place, out.width) ||
      !artjson::optNumber(r, v, "lineHeight", place, out.lineHeight))
    return false;
  if (!(out.size > 0)) return r.fail(at(place, "size"), "a text size must be above 0");
  if (out.size > artlimits::kMaxTextSize)
    return r.fail(at(place, "size"), "a text size of " + artjson::numberText(out.size) +
                                         " is above the limit of " +
                                         std::to_string(static_cast<int>(artlimits::kMaxTextSize)));
  if (!nonNegative(r, at(place, "width"), out.width, "the width") ||
      !nonNegative(r, at(place, "lineHeight"), out.lineHeight, "the line height"))
    return false;
  if (align == "left" || align.empty()) {
    out.align = TextStyle::Align::Left;
  } else if (align == "center") {
    out.align = TextStyle::Align::Center;
  } else if (align == "right") {
    out.align = TextStyle::Align::Right;
  } else {
    return r.fail(at(place, "align"), "unknown align \"" + align + "\" (left, center or right)");
  }
  if (!ctx.lib.font(out.font)) {
    std::string known;
    for (const auto& f : ctx.lib.fonts) known += (known.empty() ? "" : ", ") + f.first;
    return r.fail(at(place, "font"), "unknown font \"" + out.font + "\" (" +
                                         (known.empty() ? "the manifest names no fonts" : "fonts: " + known) +
                                         ")");
  }
  // Static text does not bring a "color" this far: parseShape's key list refuses it, and its
  // "fill" does that job.
  if (const Json* c = artjson::find(v, "color"); c && !parseColor(r, *c, at(place, "color"), out.color))
    return false;
  if (value && !artjson::optString(r, v, "value", place, *value)) return false;
  if (value && value->size() > artlimits::kMaxTextBytes)
    return r.fail(at(place, "value"), "a text of " + std::to_string(value->size()) +
                                          " bytes is above the limit of " +
                                          std::to_string(artlimits::kMaxTextBytes));
  return true;
}

// Finds the geometry first, because the allowed keys depend on it, then builds the path, the
// paints, the frames and the alpha in a local ShapeDecl. `out` is assigned only at the end, so a
// failed shape leaves it untouched.
bool parseShape(FileContext& ctx, const Json& v, const std::string& place, int classFrames, ShapeDecl& out) {
  Report& r = ctx.report;
  if (!artjson::expectObject(r, v, place)) return false;
  std::string_view g;
  // Runs through all the keys instead of stopping at the first hit, so that a shape with both
  // "rect" and "circle" is refused and both are named.
  for (std::string_view k : kGeometries) {
    if (!artjson::find(v, k)) continue;
    if (!g.empty())
      return r.fail(place, "a shape has one geometry, this one has \"" + std::string(g) + "\" and \"" +
                               std::string(k) + "\"");
    g = k;
  }
  if (g.empty())
    return r.fail(place, "a shape needs a geometry: rect, circle, ellipse, path, polygon, line or text");
  const bool isText = g == "text";
  // "r" is allowed only with rect, and the layout keys only with text, so a misplaced or misspelt
  // key is an error and not silently ignored.
  const bool ok =
      g == "rect"
          ? artjson::onlyKeys(r, v, place, {"rect", "r", "fill", "stroke", "evenOdd", "frames", "alpha"})
      : isText ? artjson::onlyKeys(r, v, place,
                                   {"text", "x", "y", "size", "font", "align", "width", "lineHeight", "fill",
                                    "stroke", "evenOdd", "frames", "alpha"})
               : artjson::onlyKeys(r, v, place, {g, "fill", "stroke", "evenOdd", "frames", "alpha"});
  if (!ok) return false;
  ShapeDecl s;
  if (!(isText ? textShape(ctx, v, place, s.path) : geometry(r, v, place, g, s.path))) return false;
  if (const Json* f = artjson::find(v, "fill")) {
    if (g == "line") return r.fail(at(place, "fill"), "a line is open and takes no fill (use polygon)");
    // Most fills are plain colours: taken without making the place a message would need.
    const auto plain = f->is_string() ? Color::parse(f->str()) : std::nullopt;
    if (plain) {
      s.fill = Paint::solid(*plain);
    } else {
      Paint p;
      if (!parsePaint(r, *f, at(place, "fill"), p)) return false;
      s.fill = std::move(p);
    }
  }
  if (const Json* st = artjson::find(v, "stroke")) {
    StrokeStyle style;
    if (!parseStroke(r, *st, at(place, "stroke"), style)) return false;
    s.stroke = std::move(style);
  }
  // Only text gets a default, a black fill, and only when it has no stroke either; text with just
  // a stroke stays unfilled. A line, which cannot take a fill, therefore always needs a stroke.
  if (!s.fill && !s.stroke) {
    if (!isText) return r.fail(place, "a shape needs \"fill\" or \"stroke\"");
    s.fill = Paint::solid(Color::rgb(0x000000));
  }
  if (!artjson::optBoolean(r, v, "evenOdd", place, s.evenOdd)) return false;
  if (const Json* fr = artjson::find(v, "frames");
      fr && !parseFrames(r, *fr, at(place, "frames"), classFrames, s.frames))
    return false;
  double alpha = 1;
  if (!artjson::optNumber(r, v, "alpha", place, alpha)) return false;
  if (alpha < 0 || alpha > 1) return r.fail(at(place, "alpha"), "alpha lies in 0..1");
  // The alpha is multiplied into the paints and not kept apart, so a fill of alpha 0.5 in a shape
  // of alpha 0.5 ends at 0.25. This comes after the default fill is set, so that black fades too.
  // Fill and stroke are scaled separately.
  if (alpha != 1) {
    if (s.fill) scaleAlpha(*s.fill, alpha);
    if (s.stroke) scaleAlpha(s.stroke->paint, alpha);
  }
  out = std::move(s);
  return true;
}

}  // namespace rt::artload
