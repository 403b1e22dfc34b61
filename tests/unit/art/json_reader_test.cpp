// The art's one-pass JSON reader takes what the general JSON reader takes, refuses
// what it refuses, and reads the same values.
#include "runtime/art/json_reader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "art/json_compare.h"
#include "runtime/art/limits.h"

namespace {

using rt::artjson::Document;
using rt::artjson::readInOnePass;

TEST(OnePassJson, AgreesWithTheGeneralReader) {
  using namespace std::string_literals;
  // The cases with an embedded NUL carry the s suffix: a plain literal would be cut at its first
  // NUL when turned into a std::string.
  const std::string cases[] = {
      // taken
      R"({"a": [1, -2, 3.5, 1e3, -0, 0.25e-2, 1E+2, true, false, null, "x"], "": {}})",
      " \t\r\n[ ] ",
      "\xEF\xBB\xBF{\"bom\": 1}",
      R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20AC\ud83d\ude00", "\u0000"])",
      "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF \xF4\x8F\xBF\xBF\x7F\"]",
      "18446744073709551615",  // the largest unsigned whole number
      "18446744073709551616",  // one more: a double
      "-9223372036854775808",  // the smallest signed one
      "-9223372036854775809",  // one less: a double
      "[1e-400, -2.5e-320]",   // below a double's range: zero, or the nearest value
      R"({"b": 1, "a": 2, "c": {"z": 0, "y": [{}]}})",
      "[1] \0 and what follows a NUL byte is not read"s,
      // refused
      "",
      " ",
      "{",
      "[1,]",
      R"({"a": 1,})",
      R"({"a" 1})",
      R"({a: 1})",
      "[01]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[-]",
      "[+1]",
      "[0x10]",
      "[tru]",
      "[nul]",
      "[True]",
      "[NaN]",
      "[Infinity]",
      "[1] [2]",
      "[1] x",
      "[\"a\tb\"]",
      "[\"\\x\"]",
      "[\"\\u12G4\"]",
      R"(["\ud800"])",
      R"(["\udc00"])",
      R"(["\ud800\u0041"])",
      "[\"\xC0\xAF\"]",
      "[\"\xE0\x80\xAF\"]",
      "[\"\xED\xA0\x80\"]",
      "[\"\xF4\x90\x80\x80\"]",
      "[\"\xF5\"]",
      "[\"\x80\"]",
      "[\"\xC3\"]",
      "\xEF\xBB{}",
      "[1\0]"s,
      "\0[1]"s,
      "// note\n{}",
      "'a'",
      "[\"open",
      "[1e400]",
      "[-1e400]",
  };
  for (const std::string& text : cases) {
    Document doc;
    const bool mine = readInOnePass(text, doc);
    // The general reader decides what is right for each text, so the "taken" and "refused" groups
    // above are for the reader of the list and are not checked themselves.
    EXPECT_EQ(mine, nlohmann::json::accept(text)) << text;
    if (mine) {
      // The general reader's objects are sorted by key and sameTree walks both sides in step, so
      // {"b", "a", "c"} must come out of the one-pass reader as a, b, c.
      EXPECT_TRUE(arttest::sameTree(doc.root(), nlohmann::json::parse(text))) << text;
    }
  }
}

// These cases cannot join the list above, because the general reader takes a repeated key and
// keeps to no nesting limit.
TEST(OnePassJson, RefusesKeysGivenTwiceAndDeepNesting) {
  Document doc;
  EXPECT_FALSE(readInOnePass(R"({"a": 1, "b": 2, "a": 3})", doc));
  EXPECT_FALSE(readInOnePass(R"([{"x": {"k": 1, "k": 1}}])", doc));
  // A key may return in a sibling object: keys are compared within one object only.
  EXPECT_TRUE(readInOnePass(R"([{"k": 1}, {"k": 2}])", doc));
  const std::size_t n = rt::artlimits::kMaxNesting;
  // The limit is inclusive: n open arrays are read and n + 1 are refused.
  EXPECT_TRUE(readInOnePass(std::string(n, '[') + std::string(n, ']'), doc));
  EXPECT_FALSE(readInOnePass(std::string(n + 1, '[') + std::string(n + 1, ']'), doc));
}

TEST(OnePassJson, FindsKeysAndKeepsTheDocumentWhenMoved) {
  Document doc;
  ASSERT_TRUE(readInOnePass(R"({"zeta": "last", "alpha": [1, 2], "mid": {"q": true}})", doc));
  // Values are looked up only after the move, so they must live on in the new document and not
  // hang on the old one.
  const Document moved = std::move(doc);
  const auto& root = moved.root();
  ASSERT_NE(rt::artjson::find(root, "zeta"), nullptr);
  EXPECT_EQ(rt::artjson::find(root, "zeta")->str(), "last");
  EXPECT_EQ(rt::artjson::find(root, "alpha")->size(), 2u);
  // "alph" is the start of a real key, so whole keys must be compared. "zz" sorts after every key,
  // so the search has to stop at the end.
  EXPECT_EQ(rt::artjson::find(root, "alph"), nullptr);
  EXPECT_EQ(rt::artjson::find(root, "zz"), nullptr);
  EXPECT_EQ(rt::artjson::find(*rt::artjson::find(root, "alpha"), "x"), nullptr);  // not an object
}

}  // namespace
