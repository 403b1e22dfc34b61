// Comparing a value read from the game with the value a script expects.
#include "driver/compare.h"

#include <cmath>

namespace driver {

namespace {

// Judges a game value against a scripted one with three outcomes, so that kinds that cannot be
// compared are kept apart from a comparison that is simply false. compareValues first settles
// which kinds meet, then apply runs the operator on two values of one C++ type. valueText and
// describeValue turn values into the text that goes into mismatch messages.
const char* kindOf(const nlohmann::json& v) {
  if (v.is_number()) return "number";
  if (v.is_string()) return "text";
  if (v.is_boolean()) return "bool";
  if (v.is_null()) return "null";
  if (v.is_array()) return "list";
  return "object";
}

template <class T>
bool apply(Op op, const T& a, const T& b) {
  switch (op) {
    case Op::Eq:
      return a == b;
    case Op::Ne:
      return a != b;
    case Op::Lt:
      return a < b;
    case Op::Le:
      return a <= b;
    case Op::Gt:
      return a > b;
    case Op::Ge:
      return a >= b;
  }
  return false;
}

bool equalityOnly(Op op) {
  return op == Op::Eq || op == Op::Ne;
}

}  // namespace

std::string valueText(const nlohmann::json& v) {
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // Whole numbers read as integers: 42, not 42.0.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
      return std::to_string(static_cast<long long>(d));
  }
  // Indent -1 keeps the dump on one line, and the replace handler swaps invalid UTF-8 for a
  // replacement character where the default would throw.
  std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  constexpr std::size_t kMax = 160;
  if (s.size() > kMax) s = s.substr(0, kMax) + "...";
  return s;
}

std::string describeValue(const nlohmann::json& v) {
  if (v.is_null()) return "null";
  if (v.is_array()) return valueText(v) + " (list of " + std::to_string(v.size()) + ")";
  return valueText(v) + " (" + kindOf(v) + ")";
}

Cmp compareValues(const nlohmann::json& actual, Op op, const nlohmann::json& expected, std::string* why) {
  const auto mismatch = [&](const std::string& reason) {
    *why = reason + ": actual " + describeValue(actual) + ", expected " + describeValue(expected);
    return Cmp::Mismatch;
  };
  const auto verdict = [](bool b) { return b ? Cmp::True : Cmp::False; };
  // Checked before null, so a list against null is a mismatch and not merely unequal.
  if (actual.is_structured()) return mismatch("a list cannot be compared (use .length or [INDEX])");
  if (actual.is_null() || expected.is_null()) {
    if (!equalityOnly(op)) return mismatch(std::string("null only takes == and !=, not ") + opText(op));
    // Compares nullness: a 3 against null gives false against true, so == is False and != is True.
    return verdict(apply(op, actual.is_null(), expected.is_null()));
  }
  if (actual.is_number() && expected.is_number())
    return verdict(apply(op, actual.get<double>(), expected.get<double>()));
  if (actual.is_string() && expected.is_string())
    return verdict(apply(op, actual.get_ref<const std::string&>(), expected.get_ref<const std::string&>()));
  if (actual.is_boolean() && expected.is_boolean()) {
    if (!equalityOnly(op)) return mismatch(std::string("bools only take == and !=, not ") + opText(op));
    return verdict(apply(op, actual.get<bool>(), expected.get<bool>()));
  }
  // Numbers and bools are separate kinds in the JSON library, so 0 == false ends here.
  return mismatch("type mismatch");
}

}  // namespace driver
