// Strict JSON reading for the art files: where malformed text goes wrong, keys
// given twice, and typed look-ups whose errors name the place of the bad value.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace rt::artjson {

using Json = nlohmann::json;

// Keeps the first problem of one file as "<file>: <place>: <what>".
class Report {
 public:
  Report(std::string file, std::string* error) : file_(std::move(file)), error_(error) {}
  // Always returns false, so callers can `return report.fail(...)`.
  bool fail(const std::string& place, const std::string& what) {
    if (error_) *error_ = file_ + ": " + (place.empty() ? "top level" : place) + ": " + what;
    return false;
  }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  std::string* error_;
};

// Parses `text`. Malformed JSON is reported at "line L, column C (byte B)"; a key
// given twice in one object is an error too (it would hide the first value).
bool parse(const std::string& text, Json& out, Report& report);

// Places: "classes.Ads" + "children" -> "classes.Ads.children"; + 3 -> "...children[3]".
std::string at(const std::string& place, std::string_view key);
std::string at(const std::string& place, std::size_t index);

// "a string", "a number", ... for messages.
std::string kindOf(const Json& j);

bool expectObject(Report& r, const Json& j, const std::string& place);
bool expectArray(Report& r, const Json& j, const std::string& place);
// Every key of `obj` must be one of `allowed` (or "$comment").
bool onlyKeys(Report& r, const Json& obj, const std::string& place,
              std::initializer_list<std::string_view> allowed);

// Typed values: report and return false when `j` has another type.
bool number(Report& r, const Json& j, const std::string& place, double& out);
bool wholeNumber(Report& r, const Json& j, const std::string& place, int& out);
bool boolean(Report& r, const Json& j, const std::string& place, bool& out);
bool string(Report& r, const Json& j, const std::string& place, std::string& out);
// An array of exactly `count` numbers (count < 0: any length).
bool numbers(Report& r, const Json& j, const std::string& place, int count, std::vector<double>& out);

// The same without a report: true when `j` is such an array of numbers within the
// limits (then `out` holds them), false when numbers() would find fault.
bool plainNumbers(const Json& j, int count, std::vector<double>& out);

// The same for an optional key of an object: absent keys leave `out` alone.
const Json* find(const Json& obj, std::string_view key);
bool optNumber(Report& r, const Json& obj, std::string_view key, const std::string& place, double& out);
bool optWholeNumber(Report& r, const Json& obj, std::string_view key, const std::string& place, int& out);
bool optBoolean(Report& r, const Json& obj, std::string_view key, const std::string& place, bool& out);
bool optString(Report& r, const Json& obj, std::string_view key, const std::string& place, std::string& out);

}  // namespace rt::artjson
