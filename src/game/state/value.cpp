// Elements of the state record's lists: tests, default lists and JSON.
#include "game/state/value.h"

#include <cmath>
#include <cstdint>

namespace state {

// Builds, tests and serialises list elements that hold either a number or a text. The default
// lists put an empty text at index 0, so the real entries count from 1. Saving goes through toJson
// and loading through elemFromJson and listFromJson, which report a value of another kind as
// nullopt instead of converting it.
bool isNumber(const Elem& e, double k) {
  const double* d = std::get_if<double>(&e);
  return d != nullptr && *d == k;
}

bool isText(const Elem& e, std::string_view s) {
  const std::string* t = std::get_if<std::string>(&e);
  return t != nullptr && *t == s;
}

std::optional<double> numberOf(const Elem& e) {
  if (const double* d = std::get_if<double>(&e)) return *d;
  return std::nullopt;
}

std::optional<std::string> textOf(const Elem& e) {
  if (const std::string* t = std::get_if<std::string>(&e)) return *t;
  return std::nullopt;
}

List flagList(int n, double v) {
  List l{Elem{std::string()}};
  // n must not be negative, since the cast would make it a huge count. flagList(3, 0) gives "", 0,
  // 0, 0.
  l.insert(l.end(), static_cast<std::size_t>(n), Elem{v});
  return l;
}

List ownNumberList(int n) {
  List l{Elem{std::string()}};
  for (int k = 1; k <= n; ++k) l.emplace_back(static_cast<double>(k));
  return l;
}

List ownTextList(int n) {
  List l{Elem{std::string()}};
  for (int k = 1; k <= n; ++k) l.emplace_back(std::to_string(k));
  return l;
}

List placeholderThen(std::initializer_list<double> numbers) {
  List l{Elem{std::string()}};
  for (double d : numbers) l.emplace_back(d);
  return l;
}

nlohmann::json toJson(const Elem& e) {
  if (const std::string* t = std::get_if<std::string>(&e)) return *t;
  const double d = std::get<double>(e);
  // Whole numbers read better as integers; -0 stays a real so it reads back as -0.
  constexpr double kExact = 9007199254740992.0;  // 2^53
  // The tests come before the cast because NaN, infinities and values beyond the integer range
  // cannot be cast: 3.0 is written as 3, 2.5 stays 2.5.
  if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= kExact && !(d == 0 && std::signbit(d)))
    return static_cast<std::int64_t>(d);
  return d;
}

nlohmann::json toJson(const List& l) {
  nlohmann::json a = nlohmann::json::array();
  for (const Elem& e : l) a.push_back(toJson(e));
  return a;
}

std::optional<Elem> elemFromJson(const nlohmann::json& j) {
  if (j.is_string()) return Elem{j.get<std::string>()};
  // Integers are numbers here too, so a saved 3 returns as 3.0; booleans and null are refused.
  if (j.is_number()) return Elem{j.get<double>()};
  return std::nullopt;
}

std::optional<List> listFromJson(const nlohmann::json& j) {
  if (!j.is_array()) return std::nullopt;
  List l;
  l.reserve(j.size());
  for (const auto& v : j) {
    auto e = elemFromJson(v);
    // One unusable element rejects the whole list, since skipping it would shift the later
    // indices.
    if (!e) return std::nullopt;
    l.push_back(std::move(*e));
  }
  return l;
}

}  // namespace state
