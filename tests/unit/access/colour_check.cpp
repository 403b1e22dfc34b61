// Painting the colour clues and measuring their pairs.
#include "access/colour_check.h"

#include <cmath>
#include <sstream>

#include "runtime/controls.h"

namespace colours {

// An empty path gives back the root itself. "hint/sign1" takes two rounds, first find("hint") and
// then find("sign1") on the clip found. A name that is not there leaves c null, which ends the
// loop, so the caller gets null and has to test for it.
rt::Clip* ColourCheck::at(rt::Clip* root, const std::string& path) {
  rt::Clip* c = root;
  std::size_t start = 0;
  while (c && start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string part =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    c = c->find(part);
    start = slash == std::string::npos ? path.size() : slash + 1;
  }
  return c;
}

// Paints a spot's stage once and keeps it under a key of class, frame, origin and shown child. The
// sample point, `in` and `sign` are left out of the key because they only read from the finished
// picture, so spots differing in those alone share one painting. A field that changes what is
// painted must join the key. Failures return null with *why set and are not kept.
ColourCheck::View* ColourCheck::view(const Spot& s, std::string* why) {
  std::ostringstream key;
  key << s.cls << '@' << s.frame << '@' << s.x0 << ',' << s.y0 << '@' << s.show;
  auto found = views_.find(key.str());
  if (found != views_.end()) return &found->second;
  View v;
  v.runtime = std::make_unique<rt::Runtime>(art_, scripts_);
  rt::Clip* root = v.runtime->createRoot(s.cls);
  if (!root) {
    *why = std::string("no class ") + s.cls;
    return nullptr;
  }
  // The frame is set before the `show` child is looked up, and everything is in place before
  // paintStage, since the pixels are not painted again.
  root->gotoAndStop(s.frame);
  root->x = s.x0;
  root->y = s.y0;
  if (*s.show) {
    rt::Clip* shown = at(root, s.show);
    if (!shown) {
      *why = std::string(s.cls) + " has no " + s.show + " on frame " + std::to_string(s.frame);
      return nullptr;
    }
    shown->visible = true;
  }
  v.canvas = std::make_unique<native::CairoCanvas>(art_.stageWidth, art_.stageHeight);
  rt::paintStage(*v.runtime, *v.canvas);
  // The map's nodes stay put when others are added, so the returned pointer stays good while
  // further views are painted.
  return &views_.emplace(key.str(), std::move(v)).first->second;
}

bool ColourCheck::colourAt(const Spot& s, Rgb* out, std::string* why) {
  View* v = view(s, why);
  if (!v) return false;
  rt::Clip* in = *s.in ? at(v->runtime->root(), s.in) : v->runtime->root();
  if (!in) {
    *why = std::string(s.cls) + " has no " + s.in;
    return false;
  }
  // The point is given in the clip's own coordinates, so it goes through that clip's stage
  // transform and is then rounded to the nearest pixel.
  const rt::Vec2 p = in->stageTransform().apply(rt::Vec2{s.x, s.y});
  const int px = static_cast<int>(std::lround(p.x)), py = static_cast<int>(std::lround(p.y));
  double sum[3] = {0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const std::uint32_t c = v->canvas->pixel(px + dx, py + dy);
      // A pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight.
      sum[0] += (c >> 16) & 0xff;
      sum[1] += (c >> 8) & 0xff;
      sum[2] += c & 0xff;
    }
  *out = {sum[0] / 9, sum[1] / 9, sum[2] / 9};
  return true;
}

std::string ColourCheck::signAt(const Spot& s, std::string* why) {
  if (!*s.sign) return "";
  View* v = view(s, why);
  if (!v) return "";
  rt::Clip* sign = at(v->runtime->root(), s.sign);
  if (!sign) return "";
  // A sign that is itself visible is still not drawn if a clip above it is hidden or fully
  // transparent, so the whole chain up to the root is tested.
  for (const rt::Clip* p = sign; p; p = p->parent())
    if (!p->visible || p->alpha <= 0) return "";
  if (sign->stageBounds().empty()) return "";
  // One sign may be drawn in several looks: "Sign_Star5_Sky" and
  // "Sign_Star5_Button" are the same five-pointed star.
  const std::string& cls = sign->className();
  // For "Sign_Star5_Sky" the underscores are at 4 and 10, so the first ten characters,
  // "Sign_Star5", are kept. With fewer than two underscores `second` is npos and the whole name is
  // returned.
  const std::size_t first = cls.find('_');
  const std::size_t second = first == std::string::npos ? first : cls.find('_', first + 1);
  return cls.substr(0, second);
}

// Works in two passes: first every colour is read on both sides with its sign, then every pair of
// differently named colours is judged. A colour that cannot be read adds a failing result of its
// own, naming it as both first and second.
std::vector<PairResult> ColourCheck::check(const ColourClue& clue) {
  std::vector<PairResult> out;
  struct Seen {
    Rgb puzzle, clue;
    std::string sign;
    bool sameSign = false;
  };
  std::vector<Seen> seen;
  for (const ClueColour& c : clue.colours) {
    Seen s;
    std::string why;
    if (!colourAt(c.puzzle, &s.puzzle, &why) || !colourAt(c.clue, &s.clue, &why)) {
      PairResult bad;
      bad.clue = clue.name;
      bad.first = bad.second = c.colour;
      bad.why = why;
      out.push_back(bad);
      // Pushed even on failure, so that seen[i] keeps matching clue.colours[i] in the pair loop.
      seen.push_back(s);
      continue;
    }
    const std::string a = signAt(c.puzzle, &why), b = signAt(c.clue, &why);
    // A sign counts only when both sides draw the same one; otherwise it is blank and the colour
    // must pass on distance alone.
    s.sameSign = !a.empty() && a == b;
    s.sign = s.sameSign ? a : "";
    seen.push_back(s);
  }
  for (std::size_t i = 0; i < clue.colours.size(); ++i)
    for (std::size_t j = i + 1; j < clue.colours.size(); ++j) {
      const ClueColour& x = clue.colours[i];
      const ClueColour& y = clue.colours[j];
      // Two places of the same colour need not be told apart. The music chest's eight entries make
      // 28 pairs, less green/green and yellow/yellow, so 26 are measured.
      if (std::string(x.colour) == y.colour) continue;
      PairResult r;
      r.clue = clue.name;
      r.first = x.colour;
      r.second = y.colour;
      // Starts above any real difference, so the first of the six measurements always replaces it
      // and fills in `worst`.
      r.deltaE = 1e9;
      for (const Deficiency& d : deficiencies())
        for (const auto& [side, p, q] : {std::tuple{"puzzle", seen[i].puzzle, seen[j].puzzle},
                                         std::tuple{"clue", seen[i].clue, seen[j].clue}}) {
          const double e = deltaE2000(simulated(p, d.m), simulated(q, d.m));
          if (e < r.deltaE) {
            r.deltaE = e;
            r.worst = std::string(d.name) + ", " + side;
          }
        }
      r.firstPuzzle = seen[i].puzzle;
      r.firstClue = seen[i].clue;
      r.secondPuzzle = seen[j].puzzle;
      r.secondClue = seen[j].clue;
      r.firstSign = seen[i].sign;
      r.secondSign = seen[j].sign;
      const bool signed_ = !r.firstSign.empty() && !r.secondSign.empty() && r.firstSign != r.secondSign;
      // A difference of exactly kMinDeltaE passes. Below it, both colours need a sign and the two
      // signs must differ.
      r.ok = r.deltaE >= kMinDeltaE || signed_;
      if (!r.ok) {
        std::ostringstream m;
        m << clue.name << ": " << x.colour << " and " << y.colour << " are " << r.deltaE << " apart ("
          << r.worst << ", under " << kMinDeltaE << ") and ";
        if (r.firstSign.empty() || r.secondSign.empty())
          m << "not both carry the same sign on the clue and the puzzle";
        else
          m << "share the sign " << r.firstSign;
        r.why = m.str();
      }
      out.push_back(r);
    }
  return out;
}

}  // namespace colours
