// Reading play scripts: tokens, the parts of an expectation, and the line
// numbers of syntax errors (reported before any command runs).
#include "driver/parser.h"

#include <gtest/gtest.h>

#include <sstream>

#include "driver/lexer.h"

namespace {

using driver::Command;
using driver::Left;

// Splits a line that is expected to be valid. A gtest ASSERT returns without a value and so cannot
// be used in this function; EXPECT records the failure, and the caller goes on with whatever
// tokens came back.
std::vector<driver::Token> tokens(const std::string& line) {
  std::vector<driver::Token> t;
  std::string error;
  EXPECT_TRUE(driver::tokenize(line, &t, &error)) << error;
  return t;
}

TEST(Lexer, QuotesEscapesAndComments) {
  // In a raw string the backslashes reach the lexer intact. Four tokens are due: expect, a, == and
  // the text. The # within the quotes belongs to the text, the one after them starts the comment.
  const auto t = tokens(R"(  expect a == "say \"hi\" \\ # kept" # dropped)");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, "expect");
  EXPECT_FALSE(t[0].quoted);
  EXPECT_EQ(t[3].text, R"(say "hi" \ # kept)");
  EXPECT_TRUE(t[3].quoted);
  EXPECT_TRUE(tokens("# only a comment").empty());
  EXPECT_TRUE(tokens(" \t\r").empty());
  // An empty text is still a token, unlike an empty line; the quoted flag is what sets it apart
  // from a missing word.
  const auto e = tokens(R"("")");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_EQ(e[0].text, "");
  EXPECT_TRUE(e[0].quoted);
  EXPECT_EQ(tokens("tap a#b").size(), 2u) << "'#' starts a comment even inside a word";
}

TEST(Parser, LeftSides) {
  struct Case {
    const char* text;
    Left::Kind kind;
    const char* field;
    // Empty unless the text ends in [N]: MyVar.ObjArr[12] gives 12, while plain MyVar.ObjArr gives
    // no index rather than 0.
    std::optional<std::size_t> index;
    bool length;
    // The clip path or, for a store, the store's name; the key then goes into field.
    const char* path;
    driver::Prop prop;
  };
  using K = Left::Kind;
  using P = driver::Prop;
  const Case cases[] = {
      {"MyVar.ObjArr", K::MyVar, "ObjArr", std::nullopt, false, "", P::Exists},
      {"MyVar.ObjArr[12]", K::MyVar, "ObjArr", 12, false, "", P::Exists},
      {"MyVar.ObjArr.length", K::MyVar, "ObjArr", std::nullopt, true, "", P::Exists},
      {"Ads.label", K::Ads, "label", std::nullopt, false, "", P::Exists},
      {"Ads.array.length", K::Ads, "array", std::nullopt, true, "", P::Exists},
      {"sounds.played", K::Sounds, "", std::nullopt, false, "", P::Exists},
      // The nudge card's line, not a clip named "nudge".
      {"nudge.text", K::Nudge, "", std::nullopt, false, "", P::Exists},
      {"Symbol176_81/d3.frame", K::Clip, "", std::nullopt, false, "Symbol176_81/d3", P::Frame},
      {"a/b/c.visible", K::Clip, "", std::nullopt, false, "a/b/c", P::Visible},
      {"loadbtn.button", K::Clip, "", std::nullopt, false, "loadbtn", P::Button},
      {"x.x", K::Clip, "", std::nullopt, false, "x", P::X},
      {"store.lumesta82vok.lastFrame", K::Store, "lastFrame", std::nullopt, false, "lumesta82vok", P::Exists},
      {"store.s.ObjArr[3]", K::Store, "ObjArr", 3, false, "s", P::Exists},
      {"store.s.array.length", K::Store, "array", std::nullopt, true, "s", P::Exists},
  };
  for (const Case& c : cases) {
    Left l;
    std::string error;
    ASSERT_TRUE(driver::parseLeft(c.text, &l, &error)) << c.text << ": " << error;
    EXPECT_EQ(l.kind, c.kind) << c.text;
    EXPECT_EQ(l.field, c.field) << c.text;
    EXPECT_EQ(l.index, c.index) << c.text;
    EXPECT_EQ(l.length, c.length) << c.text;
    EXPECT_EQ(l.path, c.path) << c.text;
    // prop is compared for clips alone; in the other rows P::Exists just fills the column.
    if (c.kind == K::Clip) {
      EXPECT_EQ(l.prop, c.prop) << c.text;
    }
  }
}

TEST(Parser, Values) {
  struct Case {
    driver::Token token;
    nlohmann::json value;
  };
  // The second member of a token is its quoted flag. Unquoted words become numbers, booleans or
  // null, while quoted ones stay strings: 7 in quotes gives a string, not a number.
  const Case cases[] = {
      {{"3", false}, 3.0},      {{"-2.5", false}, -2.5},   {{"1e3", false}, 1000.0},
      {{"true", false}, true},  {{"false", false}, false}, {{"null", false}, nullptr},
      {{"true", true}, "true"}, {{"7", true}, "7"},        {{"", true}, ""},
  };
  for (const Case& c : cases) {
    nlohmann::json v;
    std::string error;
    ASSERT_TRUE(driver::parseValue(c.token, &v, &error)) << c.token.text << ": " << error;
    EXPECT_EQ(v, c.value) << c.token.text;
    // JSON equality treats the integer 3 and the floating-point 3.0 as equal, so the type is
    // compared too: numbers must arrive as floating point.
    EXPECT_EQ(v.type(), c.value.type()) << c.token.text;
  }
  // strtod alone would take inf, nan, +3 and 0x10, and would stop quietly after the 3 in 3x; the
  // parser has to refuse them all.
  for (const char* bad : {"abc", "inf", "nan", "-", "3x", "+3", "0x10"}) {
    nlohmann::json v;
    std::string error;
    EXPECT_FALSE(driver::parseValue({bad, false}, &v, &error)) << bad;
  }
}

TEST(Parser, CommandArguments) {
  std::istringstream in(
      "tap Symbol176_81/d3\n"
      "press panel\n"
      "release\n"
      "tapat 12.5 -3\n"
      "wait 250\n"
      "waitfor MyVar.lastFrame >= 4\n"
      "waitfor Ads.frame == 2 500\n"
      "goto main\n"
      "goto 3\n"
      "goto \"3\"\n"
      "network off\n"
      "screenshot \"out dir/a.png\"\n");
  std::vector<Command> cs;
  driver::ParseError error;
  ASSERT_TRUE(driver::parseScript(in, &cs, &error)) << error.line << ": " << error.message;
  ASSERT_EQ(cs.size(), 12u);
  EXPECT_EQ(cs[0].arg, "Symbol176_81/d3");
  EXPECT_EQ(cs[1].kind, Command::Kind::Press);
  EXPECT_EQ(cs[2].kind, Command::Kind::Release);
  EXPECT_EQ(cs[3].x, 12.5);
  EXPECT_EQ(cs[3].y, -3);
  EXPECT_EQ(cs[4].ms, 250);
  EXPECT_EQ(cs[5].ms, 60000) << "default longest wait";
  EXPECT_EQ(cs[5].expect.op, driver::Op::Ge);
  // The word after the value is the longest wait: in "Ads.frame == 2 500" the value is 2 and the
  // limit 500 ms.
  EXPECT_EQ(cs[6].ms, 500);
  EXPECT_FALSE(cs[7].gotoNumber);
  // An unquoted 3 is a frame number; gotoNumber keeps it distinct from a label spelled the same.
  EXPECT_TRUE(cs[8].gotoNumber);
  EXPECT_FALSE(cs[9].gotoNumber) << "a quoted label is a label";
  EXPECT_FALSE(cs[10].on);
  EXPECT_EQ(cs[11].arg, "out dir/a.png");
  EXPECT_EQ(cs[11].line, 12);
}

TEST(Parser, ErrorsNameTheirLine) {
  struct Case {
    const char* script;
    int line;
    // A part of the error text is enough, so a row may give just the words that matter.
    const char* message;
  };
  // Times are checked at their edge: 3600000 ms is the longest allowed, so 3600001 fails, for wait
  // as well as for the limit of waitfor. The far larger number must also be reported as too long,
  // not wrap round to a small one. Quoting matters too: in quotes, tap is no command and back is
  // no key name.
  const Case cases[] = {
      {"bogus", 1, "unknown command 'bogus'"},
      {"wait 1\n\n# note\n   \ntap", 5, "usage: tap PATH"},
      {"Tap panel", 1, "unknown command 'Tap'"},
      {"\"tap\" panel", 1, "unknown command 'tap'"},
      {"wait abc", 1, "bad time 'abc'"},
      {"wait -5", 1, "bad time"},
      {"wait 1.5", 1, "bad time"},
      {"wait 99999999999999999", 1, "too long"},
      {"wait 3600001", 1, "time 3600001 ms is too long (at most 3600000 ms)"},
      {"waitfor MyVar.total == 1 3600001", 1, "too long"},
      {"key spacebar", 1,
       "unknown key 'spacebar': expected one of back space other escape tab shift+tab right left up down "
       "enter pagedown pageup pada padb padl padr padup paddown padleft padright"},
      {"key \"back\"", 1, "unknown key 'back'"},
      {"key", 1, "usage: key NAME"},
      {"release now", 1, "usage: release"},
      {"nudge twice", 1, "usage: nudge"},
      {"tapat 1", 1, "usage: tapat X Y"},
      {"tapat 1 y", 1, "bad coordinate 'y'"},
      {"tap a//b", 1, "empty name in clip path"},
      {"tap /a", 1, "empty name in clip path"},
      {"tap puz1.mc1", 1, "names are separated by '/'"},
      {"expect MyVar.total === 1", 1, "unknown operator '==='"},
      {"expect MyVar.total = 1", 1, "unknown operator '='"},
      {"expect MyVar.total == abc", 1, "bad value 'abc'"},
      {"expect MyVar.total ==", 1, "usage: expect LEFT OP VALUE"},
      {"expect MyVar.total == 1 2", 1, "usage: expect LEFT OP VALUE"},
      {"expect MyVar.ZoomCount == \"abc", 1, "unterminated text"},
      {"expect MyVar.ZoomCount == \"a\\nb\"", 1, "unknown escape \\n"},
      {"expect MyVar.ZoomCount == \"a\"b", 1, "a text must be followed by a blank"},
      {"expect MyVar.ZoomCount == a\"b\"", 1, "a quote inside a word"},
      {"expect MyVar.ObjArr[x] == 1", 1, "bad index [x]"},
      {"expect MyVar.ObjArr[1 == 1", 1, "expected ']'"},
      {"expect MyVar. == 1", 1, "bad field name"},
      {"expect panel == 1", 1, "is not something to check"},
      {"expect panel.size == 1", 1, "unknown clip property 'size'"},
      {"expect \"MyVar.total\" == 1", 1, "the left side is not a text"},
      {"waitfor MyVar.total == 1 10 20", 1, "usage: waitfor"},
      {"waitfor MyVar.total == 1 soon", 1, "bad time 'soon'"},
      {"network maybe", 1, "usage: network on|off"},
      {"goto 12345678901", 1, "too large"},
      {"restart now", 1, "usage: restart"},
      {"expect store.lumesta82vok == 1", 1, "expected store.NAME.KEY"},
      {"expect store.a/b.k == 1", 1, "expected store.NAME.KEY"},
      {"expect store.s. == 1", 1, "bad field name"},
      {"dump\nexpect sounds.played == click", 2, "bad value 'click'"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.script);
    std::vector<Command> cs;
    driver::ParseError error;
    // A script that parses leaves no error to compare, so the test ends there.
    ASSERT_FALSE(driver::parseScript(in, &cs, &error)) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_NE(error.message.find(c.message), std::string::npos) << c.script << " gave: " << error.message;
  }
}

}  // namespace
