// The colour clues checked for colour blindness on the painted art: for every
// pair of colours a clue tells apart, the colours are read from the painter's
// pixels on both sides (the clue and its puzzle), simulated for the three kinds
// of dichromacy and compared; a pair that looks too alike must differ in its
// second sign, a child clip drawn with the colour on both sides (the sign is
// the child's class, Sign_<name>, with an optional _<look> after it, so the
// same sign is the same picture or a look of it).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "access/colour_vision.h"
#include "backends/native/cairo_canvas.h"
#include "runtime/art/library.h"
#include "runtime/painter.h"
#include "runtime/runtime.h"

namespace colours {

// The nearest difference a pair may have without a second sign.
inline constexpr double kMinDeltaE = 12;

// Where a colour is painted: the class drawn alone on the stage with its
// origin at (x0, y0), on its frame, with the child `show` (a path below it,
// "" for none) made visible; the point (x, y) in the coordinates of the clip
// at `in` ("" for the class itself); the sign is the child at `sign`.
struct Spot {
  const char* cls;
  int frame;
  double x0, y0;
  const char* show;
  const char* in;
  double x, y;
  const char* sign;  // path of the sign's clip from the class ("" for none)
};

// One colour of a clue: its name, where the puzzle paints it, where the clue
// does (for the string-art sketch: its key and its grid, which must match).
struct ClueColour {
  const char* colour;
  Spot puzzle;
  Spot clue;
};

struct ColourClue {
  const char* name;
  std::vector<ClueColour> colours;
};

// The measured difference of one pair: the least over the three simulations
// and both sides, and which simulation and side gave it.
struct PairResult {
  std::string clue, first, second;
  double deltaE = 0;
  std::string worst;                  // "deuteranopia, puzzle"
  std::string firstSign, secondSign;  // the sign classes ("" when not drawn on both sides alike)
  Rgb firstPuzzle, firstClue, secondPuzzle, secondClue;  // the colours read
  bool ok = false;
  std::string why;  // for a failing pair
};

class ColourCheck {
 public:
  explicit ColourCheck(const rt::ArtLibrary& art) : art_(art) {}

  std::vector<PairResult> check(const ColourClue& clue);
  // The painted colour at a spot (mean of the 3 x 3 pixels around it); false
  // and *why when the spot cannot be painted.
  bool colourAt(const Spot& s, Rgb* out, std::string* why);
  // The class of the sign at the spot, "" when none is drawn there.
  std::string signAt(const Spot& s, std::string* why);

 private:
  struct View {
    std::unique_ptr<rt::Runtime> runtime;
    std::unique_ptr<native::CairoCanvas> canvas;
  };
  View* view(const Spot& s, std::string* why);
  static rt::Clip* at(rt::Clip* root, const std::string& path);

  const rt::ArtLibrary& art_;
  rt::ScriptRegistry scripts_;  // none: the art alone, as its frames draw it
  std::map<std::string, View> views_;
};

}  // namespace colours
