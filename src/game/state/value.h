// Elements of the state record's lists: a number or a text, since the flag lists
// keep "" at index 0 and numbers (or number texts) after it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace state {

using Elem = std::variant<double, std::string>;
using List = std::vector<Elem>;

// Whether the element is the number k / the text s.
bool isNumber(const Elem& e, double k);
bool isText(const Elem& e, std::string_view s);
// The element's value when it is of that kind.
std::optional<double> numberOf(const Elem& e);
std::optional<std::string> textOf(const Elem& e);

// Building the default lists.
// "" followed by n copies of v (length n + 1).
List flagList(int n, double v);
// "" followed by 1, 2, ..., n (element k = k).
List ownNumberList(int n);
// "" followed by "1", "2", ..., "n" (element k = the text of k).
List ownTextList(int n);
// "" followed by the given numbers.
List placeholderThen(std::initializer_list<double> numbers);

// JSON: numbers stay numbers (whole values written as integers), texts stay texts.
nlohmann::json toJson(const Elem& e);
nlohmann::json toJson(const List& l);
// nullopt when the value is not a number or a text / not an array of them.
std::optional<Elem> elemFromJson(const nlohmann::json& j);
std::optional<List> listFromJson(const nlohmann::json& j);

}  // namespace state
