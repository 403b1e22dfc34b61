// Strict JSON reading for the art files (see json_reader.h).
#include "runtime/art/json_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>

namespace rt::artjson {

namespace {

// Records where in the document the parser is, to name the place of a key given twice.
class DuplicateKeyWatch {
 public:
  bool event(Json::parse_event_t ev, const Json& parsed) {
    using E = Json::parse_event_t;
    switch (ev) {
      case E::object_start:
        element();
        stack_.push_back(Level{false, -1, {}, {}});
        break;
      case E::array_start:
        element();
        stack_.push_back(Level{true, -1, {}, {}});
        break;
      case E::object_end:
      case E::array_end:
        if (!stack_.empty()) stack_.pop_back();
        break;
      case E::key: {
        if (stack_.empty() || !parsed.is_string()) break;
        Level& top = stack_.back();
        const auto& k = parsed.get_ref<const std::string&>();
        if (!top.seen.insert(k).second && !found_) {
          found_ = true;
          place_ = placeOf(stack_.size() - 1);
          key_ = k;
        }
        top.key = k;
        break;
      }
      case E::value:
        element();
        break;
    }
    return true;
  }
  bool found() const { return found_; }
  const std::string& place() const { return place_; }
  const std::string& key() const { return key_; }

 private:
  struct Level {
    bool array;
    long index;       // current element of an array
    std::string key;  // current key of an object
    std::set<std::string> seen;
  };
  void element() {
    if (!stack_.empty() && stack_.back().array) ++stack_.back().index;
  }
  // Place of the value held at stack level `depth` (its parents' keys and indices).
  std::string placeOf(std::size_t depth) const {
    std::string p;
    for (std::size_t i = 0; i < depth; ++i)
      p = stack_[i].array ? at(p, static_cast<std::size_t>(stack_[i].index)) : at(p, stack_[i].key);
    return p;
  }
  std::vector<Level> stack_;
  bool found_ = false;
  std::string place_, key_;
};

// Takes only the parser's error report (position and message) from a second pass.
class ErrorSax : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    position_ = position;
    message_ = ex.what();
    return false;
  }
  std::size_t position_ = 0;
  std::string message_;
};

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
// keeps only "syntax error ...": the place is given separately.
std::string shortParseMessage(const std::string& what) {
  std::string m = what;
  if (!m.empty() && m[0] == '[') {
    const auto close = m.find("] ");
    if (close != std::string::npos) m = m.substr(close + 2);
  }
  if (m.rfind("parse error", 0) == 0) {
    const auto colon = m.find(": ");
    if (colon != std::string::npos) m = m.substr(colon + 2);
  }
  return m;
}

}  // namespace

bool parse(const std::string& text, Json& out, Report& report) {
  DuplicateKeyWatch watch;
  Json::parser_callback_t cb = [&watch](int, Json::parse_event_t ev, Json& parsed) {
    return watch.event(ev, parsed);
  };
  out = Json::parse(text, cb, false);
  if (out.is_discarded()) {
    ErrorSax sax;
    Json::sax_parse(text, &sax);
    // The parser's position counts the characters read, the offending one included.
    const std::size_t byte = std::min(sax.position_ > 0 ? sax.position_ - 1 : 0, text.size());
    const std::size_t newline = byte == 0 ? std::string::npos : text.rfind('\n', byte - 1);
    const std::size_t column = byte - (newline == std::string::npos ? 0 : newline + 1) + 1;
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n');
    return report.fail("line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
                           std::to_string(byte) + ")",
                       "bad JSON: " + shortParseMessage(sax.message_));
  }
  if (watch.found()) return report.fail(watch.place(), "key \"" + watch.key() + "\" is given twice");
  return true;
}

std::string at(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string at(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

std::string kindOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::boolean:
      return "true/false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    default:
      return "an unexpected value";
  }
}

bool expectObject(Report& r, const Json& j, const std::string& place) {
  return j.is_object() ? true : r.fail(place, "expected an object, got " + kindOf(j));
}

bool expectArray(Report& r, const Json& j, const std::string& place) {
  return j.is_array() ? true : r.fail(place, "expected an array, got " + kindOf(j));
}

bool onlyKeys(Report& r, const Json& obj, const std::string& place,
              std::initializer_list<std::string_view> allowed) {
  for (const auto& item : obj.items()) {
    const std::string& k = item.key();
    if (k == "$comment") continue;
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
      return r.fail(at(place, k), "unknown key \"" + k + "\"");
  }
  return true;
}

bool number(Report& r, const Json& j, const std::string& place, double& out) {
  if (!j.is_number()) return r.fail(place, "expected a number, got " + kindOf(j));
  out = j.get<double>();
  return true;
}

bool wholeNumber(Report& r, const Json& j, const std::string& place, int& out) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(INT_MAX)) return r.fail(place, "number too large");
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.get<std::int64_t>();
    if (v > INT_MAX || v < INT_MIN) return r.fail(place, "number out of range");
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (d == std::floor(d) && d <= INT_MAX && d >= INT_MIN) {
      out = static_cast<int>(d);
      return true;
    }
  }
  return r.fail(place, "expected a whole number, got " + (j.is_number() ? j.dump() : kindOf(j)));
}

bool boolean(Report& r, const Json& j, const std::string& place, bool& out) {
  if (!j.is_boolean()) return r.fail(place, "expected true or false, got " + kindOf(j));
  out = j.get<bool>();
  return true;
}

bool string(Report& r, const Json& j, const std::string& place, std::string& out) {
  if (!j.is_string()) return r.fail(place, "expected a string, got " + kindOf(j));
  out = j.get<std::string>();
  return true;
}

bool numbers(Report& r, const Json& j, const std::string& place, int count, std::vector<double>& out) {
  const std::string want =
      count < 0 ? "an array of numbers" : "an array of " + std::to_string(count) + " numbers";
  if (!j.is_array()) return r.fail(place, "expected " + want + ", got " + kindOf(j));
  if (count >= 0 && j.size() != static_cast<std::size_t>(count))
    return r.fail(place, "expected " + want + ", got " + std::to_string(j.size()));
  out.clear();
  for (std::size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return r.fail(at(place, i), "expected a number, got " + kindOf(j[i]));
    out.push_back(j[i].get<double>());
  }
  return true;
}

const Json* find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(std::string(key));
  return it == obj.end() ? nullptr : &*it;
}

bool optNumber(Report& r, const Json& obj, std::string_view key, const std::string& place, double& out) {
  const Json* v = find(obj, key);
  return v ? number(r, *v, at(place, key), out) : true;
}

bool optWholeNumber(Report& r, const Json& obj, std::string_view key, const std::string& place, int& out) {
  const Json* v = find(obj, key);
  return v ? wholeNumber(r, *v, at(place, key), out) : true;
}

bool optBoolean(Report& r, const Json& obj, std::string_view key, const std::string& place, bool& out) {
  const Json* v = find(obj, key);
  return v ? boolean(r, *v, at(place, key), out) : true;
}

bool optString(Report& r, const Json& obj, std::string_view key, const std::string& place, std::string& out) {
  const Json* v = find(obj, key);
  return v ? string(r, *v, at(place, key), out) : true;
}

}  // namespace rt::artjson
