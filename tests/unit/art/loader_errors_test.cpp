// Art loader errors: each is one line naming the file, the place in it and what is wrong.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "art/memory_assets.h"
#include "runtime/art/loader.h"

namespace {

// Stands in a case's file map where a file should be absent. It is compared with the file's text,
// so no case can use this string as real contents.
constexpr const char* kGone = "<no such file>";

// One damaged library and the error it must give. Each case states only what differs from the good
// library, so the error can come only from that difference.
struct ErrorCase {
  const char* name;
  std::map<std::string, std::string> files;  // replaces the good library's files (kGone removes one)
  std::string start;                         // the message begins with this: file and place
  std::string what;                          // and says this after it
  // Files too large to build when every test program starts: made when the case runs.
  std::map<std::string, std::string> (*largeFiles)() = nullptr;
};
// Makes GoogleTest name the case when it prints the parameter, instead of dumping whole files.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.name;
}

// Class file art/a.json holding class A with the given body.
std::map<std::string, std::string> a(const std::string& body) {
  // The body is the inside of the class's braces, so a("\"frames\": 0") gives {"classes": {"A":
  // {"frames": 0}}}.
  return {{"art/a.json", R"({"classes": {"A": {)" + body + "}}}"}};
}

// The smallest library that offers everything the cases refer to: a font "sans", a class A to be
// replaced and an empty class B in a second file. Cases that rewrite art/a.json can therefore
// still use B as a child.
std::map<std::string, std::string> goodLibrary() {
  return {
      {"manifest.json",
       R"({"fonts": {"sans": "fonts/DejaVuSans.ttf"}, "art": ["art/a.json", "art/b.json"]})"},
      {"fonts/DejaVuSans.ttf", arttest::readFileBytes(arttest::kDejaVuSans)},
      {"art/a.json", R"({"classes": {"A": {"frames": 10}}})"},
      {"art/b.json", R"({"classes": {"B": {}}})"},
  };
}

class LoaderErrors : public testing::TestWithParam<ErrorCase> {};

// Guards the cases below: if the good library failed to load, their errors would say nothing about
// the damage.
TEST(LoaderErrorsBase, TheGoodLibraryLoads) {
  arttest::MemoryAssets assets;
  assets.files = goodLibrary();
  std::string err;
  EXPECT_TRUE(rt::loadArtLibrary(assets, &err)) << err;
}

TEST_P(LoaderErrors, OneLineWithFilePlaceAndWhat) {
  const ErrorCase& c = GetParam();
  arttest::MemoryAssets assets;
  assets.files = goodLibrary();
  // A copy, because the parameter is const and merge changes its target. For a path that is in
  // both maps, merge keeps the entry already in files.
  auto files = c.files;
  if (c.largeFiles) files.merge(c.largeFiles());
  for (const auto& [path, text] : files) {
    // Files not named by the case keep their good contents; a named one is removed or replaced
    // whole.
    if (text == kGone) {
      assets.files.erase(path);
    } else {
      assets.files[path] = text;
    }
  }
  std::string err;
  EXPECT_FALSE(rt::loadArtLibrary(assets, &err));
  // The message must begin with the file and place, so finding them further along is not enough.
  EXPECT_EQ(err.rfind(c.start, 0), 0u) << err;
  // The search starts behind the place, so a key's name inside the place cannot pass for the
  // explanation.
  EXPECT_NE(err.find(c.what, c.start.size()), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), std::string::npos) << err;
}

// The start of each message about art/a.json, with the "assets/" that the loader's messages put
// before a path.
const std::string A = "assets/art/a.json: ";

// Places count list items from 0 and lines and columns from 1. In the manifest {"art":
// ["art/a.json",]} the "]" after the comma is byte 22 and so column 23. A missing or unusable file
// is named first, followed by where the manifest lists it, since that is the line to correct.
INSTANTIATE_TEST_SUITE_P(
    Files, LoaderErrors,
    testing::Values(
        ErrorCase{
            "missing manifest", {{"manifest.json", kGone}}, "assets/manifest.json: ", "file is missing"},
        ErrorCase{"missing class file",
                  {{"art/b.json", kGone}},
                  "assets/art/b.json: ",
                  "file is missing (listed in assets/manifest.json at art[1])"},
        ErrorCase{"missing font file",
                  {{"fonts/DejaVuSans.ttf", kGone}},
                  "assets/fonts/DejaVuSans.ttf: ",
                  "file is missing (listed in assets/manifest.json at fonts.sans)"},
        ErrorCase{"not a font",
                  {{"fonts/DejaVuSans.ttf", "just some text, not a font"}},
                  "assets/fonts/DejaVuSans.ttf: ",
                  "TrueType font (listed in assets/manifest.json at fonts.sans)"},
        ErrorCase{"bad JSON in a class file",
                  {{"art/a.json", "{\n  \"classes\": {\n    \"A\": {frames: 2}\n  }\n}"}},
                  A + "line 3, column ",
                  "bad JSON: "},
        ErrorCase{"bad JSON in the manifest",
                  {{"manifest.json", R"({"art": ["art/a.json",]})"}},
                  "assets/manifest.json: line 1, column 23 (byte 22): ",
                  "bad JSON: "},
        ErrorCase{"empty class file", {{"art/a.json", ""}}, A + "line 1, column 1 (byte 0): ", "bad JSON: "},
        ErrorCase{"manifest without art",
                  {{"manifest.json", R"({"fonts": {}})"}},
                  "assets/manifest.json: top level: ",
                  "\"art\" is missing"},
        ErrorCase{"unknown manifest key",
                  {{"manifest.json", R"({"art": [], "music": {}})"}},
                  "assets/manifest.json: music: ",
                  "unknown key \"music\""},
        ErrorCase{"class file is not an object",
                  {{"art/a.json", "[]"}},
                  A + "top level: ",
                  "expected an object, got an array"},
        ErrorCase{"class file without classes",
                  {{"art/a.json", "{}"}},
                  A + "top level: ",
                  "\"classes\" is missing"}));

// A repeated key is reported at the object that holds it, while a bad value is reported at the
// value. For classes inside each other the place is the child that closes the loop: starting from
// A, that is B's child in art/b.json, and the brackets show the path A > B > A.
INSTANTIATE_TEST_SUITE_P(
    Classes, LoaderErrors,
    testing::Values(
        ErrorCase{"key given twice", a(R"("frames": 2, "frames": 3)"),
                  A + "classes.A: ", "key \"frames\" is given twice"},
        ErrorCase{"class given twice in one file",
                  {{"art/a.json", R"({"classes": {"A": {}, "B2": {}, "A": {"frames": 2}}})"}},
                  A + "classes: ",
                  "key \"A\" is given twice"},
        ErrorCase{"class defined in two files",
                  {{"art/b.json", R"({"classes": {"A": {}}})"}},
                  "assets/art/b.json: classes.A: ",
                  "class \"A\" is already defined in assets/art/a.json"},
        ErrorCase{"unknown child class", a(R"("children": [{"class": "B"}, {"class": "PlayButon"}])"),
                  A + "classes.A.children[1]: ", "unknown class \"PlayButon\""},
        ErrorCase{"class inside itself", a(R"("children": [{"class": "A"}])"),
                  A + "classes.A.children[0]: ", "class \"A\" contains itself (A > A)"},
        ErrorCase{"classes inside each other",
                  {{"art/a.json", R"({"classes": {"A": {"children": [{"class": "B"}]}}})"},
                   {"art/b.json", R"({"classes": {"B": {"children": [{"class": "A"}]}}})"}},
                  "assets/art/b.json: classes.B.children[0]: ",
                  "class \"A\" contains itself (A > B > A)"},
        ErrorCase{"frames not a number", a(R"("frames": "x")"),
                  A + "classes.A.frames: ", "expected a whole number, got a string"},
        ErrorCase{"frames not whole", a(R"("frames": 2.5)"),
                  A + "classes.A.frames: ", "expected a whole number, got 2.5"},
        ErrorCase{"no frames", a(R"("frames": 0)"), A + "classes.A.frames: ", "a class has at least 1 frame"},
        ErrorCase{"unknown class key", a(R"("frame": 3)"), A + "classes.A.frame: ", "unknown key \"frame\""},
        ErrorCase{"label past the last frame", a(R"("frames": 10, "labels": {"end": 11})"),
                  A + "classes.A.labels.end: ", "label \"end\" is on frame 11, outside 1..10"},
        ErrorCase{"two labels on one frame", a(R"("frames": 10, "labels": {"a": 2, "b": 2})"),
                  A + "classes.A.labels.b: ", "frame 2 already has the label \"a\""},
        ErrorCase{"stop past the last frame", a(R"("frames": 10, "stops": [3, 11])"),
                  A + "classes.A.stops[1]: ", "frame 11 is outside 1..10 (10 frames)"},
        ErrorCase{"stops neither all nor a list", a(R"("stops": "some")"),
                  A + "classes.A.stops: ", "expected \"all\" or a list of frames, got a string"},
        ErrorCase{"hit area of three numbers", a(R"("hitArea": [0, 0, 5])"),
                  A + "classes.A.hitArea: ", "expected an array of 4 numbers, got 3"}));

// Something missing or contradictory is reported at the shape, an unknown or bad key at the key
// itself. "r" is known for a rect only, so on a circle it counts as unknown. The path "M0 0 L5" is
// 7 characters long, so offset 7 is its end, where the y of the L is expected.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LoaderErrors,
    testing::Values(
        ErrorCase{"shape without paint", a(R"("shapes": [{"rect": [0, 0, 1, 1]}])"),
                  A + "classes.A.shapes[0]: ", "a shape needs \"fill\" or \"stroke\""},
        ErrorCase{
            "shape with two geometries",
            a(R"("shapes": [{"rect": [0, 0, 1, 1], "circle": [0, 0, 1], "fill": "#fff"}])"),
            A + "classes.A.shapes[0]: ", "a shape has one geometry, this one has \"rect\" and \"circle\""},
        ErrorCase{"shape without geometry", a(R"("shapes": [{"fill": "#fff"}])"),
                  A + "classes.A.shapes[0]: ", "a shape needs a geometry"},
        ErrorCase{"misspelt shape key", a(R"("shapes": [{"rect": [0, 0, 1, 1], "colour": "#fff"}])"),
                  A + "classes.A.shapes[0].colour: ", "unknown key \"colour\""},
        ErrorCase{"corner radius on a circle",
                  a(R"("shapes": [{"circle": [0, 0, 1], "r": 2, "fill": "#fff"}])"),
                  A + "classes.A.shapes[0].r: ", "unknown key \"r\""},
        ErrorCase{"bad colour", a(R"("shapes": [{"rect": [0, 0, 1, 1], "fill": "#ggg"}])"),
                  A + "classes.A.shapes[0].fill: ", "bad colour \"#ggg\""},
        ErrorCase{"bad path data", a(R"("shapes": [{"path": "M0 0 L5", "fill": "#000"}])"),
                  A + "classes.A.shapes[0].path: ", "bad path data: expected a number at offset 7"},
        ErrorCase{"odd polygon", a(R"("shapes": [{"polygon": [0, 0, 5, 5, 9], "fill": "#000"}])"),
                  A + "classes.A.shapes[0].polygon: ", "odd count"},
        ErrorCase{"filled line", a(R"("shapes": [{"line": [0, 0, 5, 5], "fill": "#000"}])"),
                  A + "classes.A.shapes[0].fill: ", "a line is open and takes no fill"},
        ErrorCase{"negative rect", a(R"("shapes": [{"rect": [0, 0, -5, 5], "fill": "#000"}])"),
                  A + "classes.A.shapes[0].rect: ", "must not be negative"},
        ErrorCase{"shape on a missing frame",
                  a(R"("frames": 10, "shapes": [{"rect": [0, 0, 1, 1], "fill": "#fff", "frames": 11}])"),
                  A + "classes.A.shapes[0].frames: ", "frame 11 is outside 1..10"},
        ErrorCase{"zero stroke width", a(R"("shapes": [{"rect": [0, 0, 1, 1], "stroke": {"width": 0}}])"),
                  A + "classes.A.shapes[0].stroke.width: ", "a stroke width must be above 0"},
        ErrorCase{"unknown cap", a(R"("shapes": [{"rect": [0, 0, 1, 1], "stroke": {"cap": "flat"}}])"),
                  A + "classes.A.shapes[0].stroke.cap: ", "unknown cap \"flat\""},
        ErrorCase{
            "gradient stops going back",
            a(R"("shapes": [{"rect": [0, 0, 1, 1], "fill": {"linear": [0, 0, 1, 0], "stops": [[0.5, "#fff"], [0.2, "#000"]]}}])"),
            A + "classes.A.shapes[0].fill.stops[1][0]: ", "stop offsets must not decrease"},
        ErrorCase{
            "gradient both linear and radial",
            a(R"("shapes": [{"rect": [0, 0, 1, 1], "fill": {"linear": [0, 0, 1, 0], "radial": [0, 0, 1], "stops": [[0, "#fff"]]}}])"),
            A + "classes.A.shapes[0].fill: ", "exactly one of \"linear\" and \"radial\""},
        ErrorCase{"shape alpha above 1",
                  a(R"("shapes": [{"rect": [0, 0, 1, 1], "fill": "#fff", "alpha": 1.5}])"),
                  A + "classes.A.shapes[0].alpha: ", "alpha lies in 0..1"},
        ErrorCase{"text in an unknown font", a(R"("shapes": [{"text": "Hi", "font": "serif"}])"),
                  A + "classes.A.shapes[0].font: ", "unknown font \"serif\" (fonts: sans)"},
        ErrorCase{"unknown align", a(R"("shapes": [{"text": "Hi", "align": "middle"}])"),
                  A + "classes.A.shapes[0].align: ", "unknown align \"middle\""}));

// Frames may be a number or a string of ranges. With "2-4,8" frame 6 lies between the first and
// last frames but in neither part, so a keyframe there is refused. The flags take only true and
// false: "yes" and 0 are not converted.
INSTANTIATE_TEST_SUITE_P(
    Children, LoaderErrors,
    testing::Values(
        ErrorCase{"child on a missing frame",
                  a(R"("frames": 10, "children": [{"class": "B", "frames": "2-12"}])"),
                  A + "classes.A.children[0].frames: ", "frame 12 is outside 1..10 (10 frames)"},
        ErrorCase{"frame zero", a(R"("children": [{"class": "B", "frames": 0}])"),
                  A + "classes.A.children[0].frames: ", "frame 0 does not exist (frames count from 1)"},
        ErrorCase{"backwards range", a(R"("frames": 10, "children": [{"class": "B", "frames": "5-2"}])"),
                  A + "classes.A.children[0].frames: ", "range 5-2 runs backwards"},
        ErrorCase{"unfinished range", a(R"("frames": 10, "children": [{"class": "B", "frames": "1,2-"}])"),
                  A + "classes.A.children[0].frames: ", "bad frames \"1,2-\""},
        ErrorCase{
            "keyframe outside the child's frames",
            a(R"("frames": 10, "children": [{"class": "B", "frames": "2-4,8", "keys": [{"frame": 2}, {"frame": 6, "x": 1}]}])"),
            A + "classes.A.children[0].keys[1].frame: ",
            "keyframe at frame 6 lies outside the child's frames 2-4, 8"},
        ErrorCase{
            "two keyframes on one frame",
            a(R"("frames": 10, "children": [{"class": "B", "keys": [{"frame": 3, "x": 1}, {"frame": 3, "x": 2}]}])"),
            A + "classes.A.children[0].keys[1].frame: ", "a second keyframe for frame 3"},
        ErrorCase{"keyframe without a frame", a(R"("children": [{"class": "B", "keys": [{"x": 1}]}])"),
                  A + "classes.A.children[0].keys[0]: ", "a keyframe needs \"frame\""},
        ErrorCase{"keyframe alpha below 0",
                  a(R"("frames": 3, "children": [{"class": "B", "keys": [{"frame": 2, "alpha": -1}]}])"),
                  A + "classes.A.children[0].keys[0].alpha: ", "alpha lies in 0..1"},
        ErrorCase{"child neither class nor shapes nor text", a(R"("children": [{"name": "x"}])"),
                  A + "classes.A.children[0]: ", "a child needs \"class\", \"shapes\" or \"text\""},
        ErrorCase{"child both class and shapes", a(R"("children": [{"class": "B", "shapes": []}])"),
                  A + "classes.A.children[0]: ", "only one of \"class\", \"shapes\" and \"text\""},
        ErrorCase{"inline shape without paint", a(R"("children": [{"shapes": [{"circle": [0, 0, 3]}]}])"),
                  A + "classes.A.children[0].shapes[0]: ", "a shape needs \"fill\" or \"stroke\""},
        ErrorCase{"text field in an unknown font", a(R"("children": [{"text": {"font": "mono"}}])"),
                  A + "classes.A.children[0].text.font: ", "unknown font \"mono\""},
        ErrorCase{"text field value not a string", a(R"("children": [{"text": {"value": 5}}])"),
                  A + "classes.A.children[0].text.value: ", "expected a string, got a number"},
        ErrorCase{"visible not a flag", a(R"("children": [{"class": "B", "visible": "yes"}])"),
                  A + "classes.A.children[0].visible: ", "expected true or false, got a string"},
        ErrorCase{"mouse not a flag", a(R"("children": [{"class": "B", "mouse": 0}])"),
                  A + "classes.A.children[0].mouse: ", "expected true or false, got a number"},
        ErrorCase{"turns not a flag", a(R"("turns": "yes")"),
                  A + "classes.A.turns: ", "expected true or false, got a string"}));

// A JSON list of `count` copies of `item`.
std::string repeated(const std::string& item, std::size_t count) {
  // Used to go just past a limit. In the case of multiplying children, B2 and its 100 B children
  // make 101 clips. The first 990 of them in A make 99990 and the next one passes 100000, which is
  // why the error names children[990].
  std::string list = "[";
  // The item may be more than one value: "1, 2" repeated 10001 times is a flat list of 20002
  // numbers, or 10001 polygon points.
  for (std::size_t i = 0; i < count; ++i) list += (i ? ", " : "") + item;
  return list + "]";
}
// Class file art/a.json holding A and `count` classes more of the given body.
std::map<std::string, std::string> many(std::size_t count, const std::string& body) {
  // A's braces are left open here. Each pass of the loop closes the class before it and opens the
  // next, and the last three braces close the final class, the class list and the document.
  std::string text = R"({"classes": {"A": {)";
  // With 20 classes of 10000 frames and A's single frame the sum is 200001, one above the limit.
  // It is passed at M9 and not at M19 because classes are taken in key order, where M10 to M19
  // come before M2 and M9 is last.
  for (std::size_t i = 0; i < count; ++i) text += "}, \"M" + std::to_string(i) + "\": {" + body;
  return {{"art/a.json", text + "}}}"}};
}
// Class file art/a.json where A holds C1, C1 holds C2, ... down to C<depth - 1>.
std::map<std::string, std::string> chain(std::size_t depth) {
  // Here A is complete at once, and each later class is added as a whole, so only the class list
  // and the document are left to close.
  std::string text = R"({"classes": {"A": {"children": [{"class": "C1"}]})";
  // A depth of 65 makes A and C1 to C64. With 100000 the last class is C99999, and C99935 to
  // C99999 are 65 classes, so C99935 is the deepest class that goes past the limit of 64 and the
  // one the error names.
  for (std::size_t i = 1; i < depth; ++i) {
    text += ", \"C" + std::to_string(i) + "\": {";
    // The last class gets no child; otherwise it would name a class that does not exist and give a
    // different error.
    if (i + 1 < depth) text += R"("children": [{"class": "C)" + std::to_string(i + 1) + "\"}]";
    text += "}";
  }
  return {{"art/a.json", text + "}}"}};
}

// Each limit is met by the shipped art many times over; each case goes one past it
// (or far past it, as the files that found these did).
INSTANTIATE_TEST_SUITE_P(
    Limits, LoaderErrors,
    testing::Values(
        ErrorCase{
            "class file too large",
            {},
            A + "top level: ",
            "the file holds 16777217 bytes, above the limit of 16777216 bytes",
            [] {
              // 16 x 1048576 + 1 = 16777217 bytes, one above the limit. The file is nothing but
              // spaces, which is bad JSON, so the expected message also shows that the size is
              // checked before the text is read.
              return std::map<std::string, std::string>{{"art/a.json", std::string((16u << 20) + 1, ' ')}};
            }},
        ErrorCase{"stage too large",
                  {{"manifest.json", R"({"stage": {"width": 800, "height": 100000}, "art": []})"}},
                  "assets/manifest.json: stage: ",
                  "the stage of 800 x 100000 is above the limit of 8192 pixels a side"},
        ErrorCase{"most frames an int holds", a(R"("frames": 2147483647, "stops": "all")"),
                  A + "classes.A.frames: ", "2147483647 frames are above the limit of 10000 for a class"},
        ErrorCase{"stops far past the frames", a(R"("frames": 10000, "stops": ["1-999999999"])"),
                  A + "classes.A.stops[0]: ", "frame 999999999 is outside 1..10000"},
        ErrorCase{"frames of all classes", many(20, R"("frames": 10000, "stops": "all")"), A + "classes.M9: ",
                  "the classes so far have 200001 frames together, above the limit of 200000"},
        ErrorCase{"huge coordinate", a(R"("shapes": [{"rect": [0, 0, 1e300, 1], "fill": "#fff"}])"),
                  A + "classes.A.shapes[0].rect[2]: ",
                  "the number 1e+300 lies outside the limit of -1000000..1000000"},
        ErrorCase{"huge keyframe value",
                  a(R"("frames": 2, "children": [{"class": "B", "keys": [{"frame": 2, "x": -2e6}]}])"),
                  A + "classes.A.children[0].keys[0].x: ", "the number -2000000.0 lies outside the limit"},
        ErrorCase{"too many shapes",
                  a(R"("shapes": )" + repeated(R"({"circle": [0, 0, 1], "fill": "#fff"})", 2001)),
                  A + "classes.A.shapes: ", "2001 shapes are above the limit of 2000 for a class"},
        ErrorCase{
            "too many inline shapes",
            a(R"("children": [{"shapes": )" + repeated(R"({"circle": [0, 0, 1], "fill": "#fff"})", 2001) +
              "}]"),
            A + "classes.A.children[0].shapes: ", "2001 shapes are above the limit of 2000 for a class"},
        ErrorCase{"too many children", a(R"("children": )" + repeated(R"({"class": "B"})", 2001)),
                  A + "classes.A.children: ", "2001 children are above the limit of 2000 for a class"},
        ErrorCase{
            "too many keyframes",
            a(R"("frames": 3000, "children": [{"class": "B", "keys": )" +
              [] {
                // Written out by a loop and not with repeated(), because two keyframes on one
                // frame are an error of their own.
                std::string keys = "[";
                // Frames 2 to 2002 are 2001 keyframes, one above the limit. The class has 3000
                // frames, so each of them lies on a frame that exists.
                for (int f = 2; f <= 2002; ++f)
                  keys += (f > 2 ? ", {\"frame\": " : "{\"frame\": ") + std::to_string(f) + "}";
                return keys + "]";
              }() +
              "}]"),
            A + "classes.A.children[0].keys: ", "2001 keyframes are above the limit of 2000 for a child"},
        ErrorCase{"long path data",
                  {},
                  A + "classes.A.shapes[0].path: ",
                  "path data of 262145 characters is above the limit of 262144",
                  [] {
                    // "M0 0" and 262141 spaces are 262145 characters, one above the limit. The
                    // spaces add no drawing commands, so only the length is at fault.
                    return a(R"("shapes": [{"path": "M0 0)" + std::string(262141, ' ') +
                             R"(", "fill": "#fff"}])");
                  }},
        ErrorCase{"many polygon points",
                  a(R"("shapes": [{"polygon": )" + repeated("1, 2", 10001) + R"(, "fill": "#fff"}])"),
                  A + "classes.A.shapes[0].polygon: ", "10001 points are above the limit of 10000"},
        ErrorCase{
            "many gradient stops",
            a(R"("shapes": [{"rect": [0, 0, 1, 1], "fill": {"linear": [0, 0, 1, 0], "stops": )" +
              repeated(R"([0, "#fff"])", 65) + "}}]"),
            A + "classes.A.shapes[0].fill.stops: ", "65 stops are above the limit of 64 for a gradient"},
        ErrorCase{"long static text", a(R"("shapes": [{"text": ")" + std::string(1001, 'x') + "\"}]"),
                  A + "classes.A.shapes[0].text: ", "a text of 1001 bytes is above the limit of 1000"},
        ErrorCase{
            "long field text", a(R"("children": [{"text": {"value": ")" + std::string(1001, 'x') + "\"}}]"),
            A + "classes.A.children[0].text.value: ", "a text of 1001 bytes is above the limit of 1000"},
        ErrorCase{"huge text size", a(R"("shapes": [{"text": "Hi", "size": 5000}])"),
                  A + "classes.A.shapes[0].size: ", "a text size of 5000.0 is above the limit of 1000"},
        ErrorCase{"classes nested too deep", chain(65), A + "classes.A.children[0]: ",
                  "classes inside classes go 65 deep from class \"A\", above the limit of 64"},
        ErrorCase{"a chain of 100000 classes",
                  {},
                  A + "classes.C99935.children[0]: ",
                  "classes inside classes go 65 deep from class \"C99935\", above the limit of 64",
                  [] { return chain(100000); }},
        ErrorCase{
            "children of children multiply",
            {{"art/a.json", R"({"classes": {"A": {"children": )" + repeated(R"({"class": "B2"})", 1000) +
                                R"(}, "B2": {"children": )" + repeated(R"({"class": "B"})", 100) + "}}}"}},
            A + "classes.A.children[990]: ",
            "class \"A\" makes more than the limit of 100000 clips with everything inside it"}));

// The counterpart of the cases above: values exactly on a limit must be taken. It catches a check
// that refuses the limit itself, which the cases one past it would not notice.
TEST(LoaderLimits, ArtAtEveryLimitLoads) {
  arttest::MemoryAssets assets;
  assets.files = goodLibrary();
  // Lists art/a.json alone. That file defines its own B here, and loading art/b.json too would
  // fail because the class is then defined twice.
  assets.files["manifest.json"] =
      R"({"stage": {"width": 8192, "height": 8192}, "fonts": {"sans": "fonts/DejaVuSans.ttf"}, "art": ["art/a.json"]})";
  // Puts 10000 frames, coordinates of 1000000 either way, 64 gradient stops, a text of 1000 bytes
  // at size 1000 and 2000 children into one class, so the limits are also met together.
  assets.files["art/a.json"] =
      R"({"classes": {"A": {"frames": 10000, "stops": "all", "shapes": [)"
      R"({"rect": [-1000000, 0, 1000000, 1], "fill": {"linear": [0, 0, 1, 0], "stops": )" +
      repeated(R"([0, "#fff"])", 64) + R"(}}, {"text": ")" + std::string(1000, 'x') +
      R"(", "size": 1000}], "children": )" + repeated(R"({"class": "B"})", 2000) + R"(}, "B": {}}})";
  std::string err;
  const auto lib = rt::loadArtLibrary(assets, &err);
  ASSERT_TRUE(lib) << err;
  // "all" is expanded to one stop for each frame, so the set is as large as the class has frames.
  EXPECT_EQ(lib->classes.at("A").stops.size(), 10000u);
  EXPECT_EQ(lib->classes.at("A").children.size(), 2000u);
}

TEST(LoaderLimits, StopsNamedInOverlappingRangesAreEachKeptOnce) {
  rt::ArtLibrary lib;
  std::string err;
  // Loads one class file without a manifest or assets. The name passed in is used only as given,
  // at the start of an error.
  ASSERT_TRUE(rt::loadClassFile(
      lib, "f.json", R"({"classes": {"A": {"frames": 50, "stops": ["20-30", 5, "1-3", "25-40,2", 4, 40]}}})",
      &err))
      << err;
  // Frames 25 to 30 lie in two ranges, and 2 and 40 are each named twice. What remains is 1 to 5
  // and 20 to 40, 26 stops in all, whatever order the list gives them in.
  std::set<int> want{1, 2, 3, 4, 5};
  for (int f = 20; f <= 40; ++f) want.insert(f);
  EXPECT_EQ(lib.classes.at("A").stops, want);
}

TEST(LoaderErrorsDetail, BadJsonNamesTheOffendingCharacter) {
  rt::ArtLibrary lib;
  std::string err;
  // The second line's "x" is where the text stops being JSON.
  EXPECT_FALSE(rt::loadClassFile(lib, "f.json", "{\"classes\":\n  x}", &err));
  // The first line is 11 bytes, its line break is byte 11 and the two spaces are 12 and 13, so the
  // "x" is byte 14. Bytes count from 0 over the whole text, the column from 1 within its line.
  EXPECT_EQ(err.rfind("f.json: line 2, column 3 (byte 14): bad JSON: ", 0), 0u) << err;
}

TEST(LoaderErrorsDetail, DuplicateKeyDeepInsideNamesItsPlace) {
  rt::ArtLibrary lib;
  std::string err;
  EXPECT_FALSE(rt::loadClassFile(
      lib, "f.json",
      R"({"classes": {"A": {"frames": 3, "children": [{}, {"keys": [{"frame": 1}, {"frame": 2, "frame": 3}]}]}}})",
      &err));
  // The first child is an empty object, which is an error too, but the repeated key is reported
  // instead. Repeated keys are therefore found before the contents of the classes are judged.
  EXPECT_EQ(err, "f.json: classes.A.children[1].keys[1]: key \"frame\" is given twice");
}

TEST(LoaderErrorsDetail, NestingDeeperThanTheLimitIsNamedWhereItGoesTooDeep) {
  // The document, classes and A are three levels; the shapes array and the arrays in
  // it make the rest.
  auto nested = [](std::size_t levels) {
    // Needs at least 3 levels: the subtraction is unsigned and would wrap to a huge count below
    // that.
    const std::size_t arrays = levels - 3;
    return R"({"classes": {"A": {"shapes": )" + std::string(arrays, '[') + std::string(arrays, ']') + "}}}";
  };
  rt::ArtLibrary lib;
  std::string err;
  // 64 levels are 61 arrays and are within the limit, so the text is read in full and the error
  // comes from the check of the shapes.
  EXPECT_FALSE(rt::loadClassFile(lib, "f.json", nested(64), &err));
  EXPECT_EQ(err, "f.json: classes.A.shapes[0]: expected an object, got an array");  // read, and refused later
  std::string place = "classes.A.shapes";
  // The shapes array is level 4 and each [0] goes one deeper, so 61 of them reach 4 + 61 = 65.
  for (int i = 0; i < 61; ++i) place += "[0]";  // the 65th level: shapes[0]...[0] holds it
  // Both depths must give the same place: reading stops at the first level past the limit, so
  // 100000 levels cost no more nesting than 65.
  for (const std::size_t levels : {std::size_t{65}, std::size_t{100000}}) {
    err.clear();
    EXPECT_FALSE(rt::loadClassFile(lib, "f.json", nested(levels), &err));
    EXPECT_EQ(err, "f.json: " + place + ": objects and arrays are nested deeper than the limit of 64 levels");
  }
}

}  // namespace
