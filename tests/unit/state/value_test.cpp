// List elements of the state record: kind tests and the JSON round trip that
// the saved game relies on (numbers stay numbers, texts stay texts).
#include "game/state/value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using state::Elem;
using state::List;

// An Elem here is either a double or a text, and the helpers do not convert: isNumber wants both
// kind and value to match, while numberOf and textOf give nullopt for the other kind.
TEST(Value, KindTestsTellNumberFromItsText) {
  const Elem seven = 7.0;
  const Elem sevenText = std::string("7");
  EXPECT_TRUE(state::isNumber(seven, 7));
  EXPECT_FALSE(state::isNumber(sevenText, 7));
  EXPECT_TRUE(state::isText(sevenText, "7"));
  EXPECT_FALSE(state::isText(seven, "7"));
  EXPECT_FALSE(state::isNumber(seven, 0));
  EXPECT_EQ(state::numberOf(seven), 7.0);
  EXPECT_EQ(state::numberOf(sevenText), std::nullopt);
  EXPECT_EQ(state::textOf(sevenText), "7");
  EXPECT_EQ(state::textOf(seven), std::nullopt);
}

TEST(Value, MixedListSurvivesJsonTextRoundTrip) {
  // The last literal, 2^53 + 1, has no exact double and is already 9007199254740992 in the list,
  // so that is the value the trip has to keep.
  const List original = {
      std::string(), 1.0,   std::string("Done"), 0.0, std::string("7"), 7.0, 2.5, -3.0, 0.1,
      -0.0,          1e300, 9007199254740993.0};
  const std::string text = state::toJson(original).dump();
  const auto back = state::listFromJson(nlohmann::json::parse(text));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) {
    EXPECT_EQ((*back)[i].index(), original[i].index()) << "element " << i << " changed kind";
    EXPECT_EQ((*back)[i], original[i]) << "element " << i;
  }
  // The equality check above cannot see a lost sign, since -0.0 == 0.0; element 9 is the -0.0 of
  // the list.
  EXPECT_TRUE(std::signbit(std::get<double>((*back)[9]))) << "-0 read back as +0";
}

TEST(Value, WholeNumbersAreWrittenAsIntegers) {
  const auto j = state::toJson(List{std::string(), 1.0, 12.0, 2.5});
  EXPECT_EQ(j.dump(), R"(["",1,12,2.5])");
}

// One unfit element rejects the whole input, and so does a top level that is no array. An empty
// array is a valid, empty list and not a failure.
TEST(Value, ReadingRejectsWhatNoListHolds) {
  const char* bad[] = {R"([true])", R"([null])", R"([[1]])", R"([{"a":1}])", R"({"0":""})", R"("")", "3"};
  for (const char* b : bad) EXPECT_FALSE(state::listFromJson(nlohmann::json::parse(b)).has_value()) << b;
  EXPECT_EQ(state::listFromJson(nlohmann::json::array()), List{});
}

}  // namespace
