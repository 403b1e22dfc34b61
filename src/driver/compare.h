// Comparing a value read from the game with the value a script expects.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "driver/script.h"

namespace driver {

enum class Cmp { True, False, Mismatch };

// Numbers compare numerically and texts as strings, with every operator;
// bools only with == and !=. null equals only null, with == and != only.
// Anything else (a number against a text, a list, ...) is a Mismatch, with
// *why saying so.
Cmp compareValues(const nlohmann::json& actual, Op op, const nlohmann::json& expected, std::string* why);

// A value as a script would write it: 42, 0.5, "abc", true, null.
std::string valueText(const nlohmann::json& v);
// A value for messages, with its kind: 3 (number), "abc" (text), true (bool), null.
std::string describeValue(const nlohmann::json& v);

}  // namespace driver
