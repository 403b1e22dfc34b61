// Strict JSON reading for the art files (see json_reader.h).
#include "runtime/art/json_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "runtime/art/limits.h"

namespace rt::artjson {

namespace {

// Builds the document in one pass over the text: each value is moved into its
// parent once it is complete, so the work grows with the size of the text, however
// many siblings an object has. On the way it notes the first key given twice (the
// later value would hide the earlier one) and refuses nesting deeper than
// artlimits::kMaxNesting: no art needs more, and copies, comparisons and printing of
// a value recurse into it.
class DocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return put(Json(nullptr)); }
  bool boolean(bool v) override { return put(Json(v)); }
  bool number_integer(number_integer_t v) override { return put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(Json(v)); }
  bool string(string_t& v) override { return put(Json(std::move(v))); }
  bool binary(binary_t& v) override { return put(Json::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    Level& top = stack_.back();
    // One look-up per key: the slot the value goes into, found or made here.
    auto [it, fresh] = top.value.get_ref<Json::object_t&>().try_emplace(std::move(k));
    top.key = &it->first;
    top.slot = &it->second;
    if (!duplicate_ && !fresh) {
      duplicate_ = true;
      duplicatePlace_ = placeOf(stack_.size() - 1);
      duplicateKey_ = it->first;
    }
    return true;
  }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
    position_ = position;
    message_ = ex.what();
    return false;
  }

  Json& document() { return root_; }
  bool tooDeep() const { return tooDeep_; }
  const std::string& deepPlace() const { return deepPlace_; }
  bool duplicate() const { return duplicate_; }
  const std::string& duplicatePlace() const { return duplicatePlace_; }
  const std::string& duplicateKey() const { return duplicateKey_; }
  std::size_t errorPosition() const { return position_; }
  const std::string& errorMessage() const { return message_; }

 private:
  struct Level {
    Json value;                        // the object or array being filled
    const std::string* key = nullptr;  // an object's key whose value comes next (in `value`)
    Json* slot = nullptr;              // where that value goes
  };

  bool open(Json container) {
    if (stack_.size() >= artlimits::kMaxNesting) {
      tooDeep_ = true;
      deepPlace_ = placeOf(stack_.size());
      return false;
    }
    stack_.push_back(Level{std::move(container), nullptr, nullptr});
    return true;
  }
  bool close() {
    Json done = std::move(stack_.back().value);
    stack_.pop_back();
    return put(std::move(done));
  }
  bool put(Json v) {
    if (stack_.empty()) {
      root_ = std::move(v);
    } else if (Level& top = stack_.back(); top.value.is_array()) {
      top.value.push_back(std::move(v));
    } else {
      *top.slot = std::move(v);  // a key given twice: the later value, as JSON readers do
    }
    return true;
  }
  // Place of the value that goes next into stack level `depth` - 1 (for depth 0, the
  // document): its parents' keys, and for arrays the index it will have.
  std::string placeOf(std::size_t depth) const {
    std::string p;
    for (std::size_t i = 0; i < depth; ++i)
      p = stack_[i].value.is_array() ? at(p, stack_[i].value.size()) : at(p, *stack_[i].key);
    return p;
  }

  std::vector<Level> stack_;
  Json root_;
  bool tooDeep_ = false, duplicate_ = false;
  std::string deepPlace_, duplicatePlace_, duplicateKey_;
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
  if (text.size() > artlimits::kMaxFileBytes)
    return report.fail("", "the file holds " + std::to_string(text.size()) + " bytes, above the limit of " +
                               std::to_string(artlimits::kMaxFileBytes) + " bytes");
  DocumentBuilder builder;
  if (!Json::sax_parse(text, &builder)) {
    if (builder.tooDeep())
      return report.fail(builder.deepPlace(), "objects and arrays are nested deeper than the limit of " +
                                                  std::to_string(artlimits::kMaxNesting) + " levels");
    // The parser's position counts the characters read, the offending one included.
    const std::size_t pos = builder.errorPosition();
    const std::size_t byte = std::min(pos > 0 ? pos - 1 : 0, text.size());
    const std::size_t newline = byte == 0 ? std::string::npos : text.rfind('\n', byte - 1);
    const std::size_t column = byte - (newline == std::string::npos ? 0 : newline + 1) + 1;
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n');
    return report.fail("line " + std::to_string(line) + ", column " + std::to_string(column) + " (byte " +
                           std::to_string(byte) + ")",
                       "bad JSON: " + shortParseMessage(builder.errorMessage()));
  }
  if (builder.duplicate())
    return report.fail(builder.duplicatePlace(), "key \"" + builder.duplicateKey() + "\" is given twice");
  out = std::move(builder.document());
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

namespace {

// Numbers of the art are coordinates, sizes, angles and fractions; far larger ones
// only overflow into infinities once they are multiplied together.
bool withinNumberLimit(Report& r, const std::string& place, const Json& j) {
  if (std::fabs(j.get<double>()) <= artlimits::kMaxNumber) return true;
  const std::string limit = std::to_string(static_cast<long>(artlimits::kMaxNumber));
  return r.fail(place, "the number " + j.dump() + " lies outside the limit of -" + limit + ".." + limit);
}

}  // namespace

bool number(Report& r, const Json& j, const std::string& place, double& out) {
  if (!j.is_number()) return r.fail(place, "expected a number, got " + kindOf(j));
  out = j.get<double>();
  return withinNumberLimit(r, place, j);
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
  // Messages (and the places in them) are made only on failure: this runs for every
  // coordinate list of the art.
  auto want = [count] {
    return count < 0 ? std::string("an array of numbers")
                     : "an array of " + std::to_string(count) + " numbers";
  };
  if (!j.is_array()) return r.fail(place, "expected " + want() + ", got " + kindOf(j));
  if (count >= 0 && j.size() != static_cast<std::size_t>(count))
    return r.fail(place, "expected " + want() + ", got " + std::to_string(j.size()));
  out.clear();
  out.reserve(j.size());
  for (std::size_t i = 0; i < j.size(); ++i) {
    const Json& v = j[i];
    if (!v.is_number()) return r.fail(at(place, i), "expected a number, got " + kindOf(v));
    const auto d = v.get<double>();
    if (!(std::fabs(d) <= artlimits::kMaxNumber) && !withinNumberLimit(r, at(place, i), v)) return false;
    out.push_back(d);
  }
  return true;
}

bool plainNumbers(const Json& j, int count, std::vector<double>& out) {
  if (!j.is_array() || (count >= 0 && j.size() != static_cast<std::size_t>(count))) return false;
  out.clear();
  out.reserve(j.size());
  for (const Json& v : j) {
    if (!v.is_number()) return false;
    const auto d = v.get<double>();
    if (!(std::fabs(d) <= artlimits::kMaxNumber)) return false;
    out.push_back(d);
  }
  return true;
}

const Json* find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  const auto& members = obj.get_ref<const Json::object_t&>();
  auto it = members.find(key);
  return it == members.end() ? nullptr : &it->second;
}

// The optional values: a value of the right kind is taken without making its place,
// which only a message needs.
bool optNumber(Report& r, const Json& obj, std::string_view key, const std::string& place, double& out) {
  const Json* v = find(obj, key);
  if (v && v->is_number()) {
    const auto d = v->get<double>();
    if (std::fabs(d) <= artlimits::kMaxNumber) {
      out = d;
      return true;
    }
  }
  return v ? number(r, *v, at(place, key), out) : true;
}

bool optWholeNumber(Report& r, const Json& obj, std::string_view key, const std::string& place, int& out) {
  const Json* v = find(obj, key);
  return v ? wholeNumber(r, *v, at(place, key), out) : true;
}

bool optBoolean(Report& r, const Json& obj, std::string_view key, const std::string& place, bool& out) {
  const Json* v = find(obj, key);
  if (v && v->is_boolean()) {
    out = v->get<bool>();
    return true;
  }
  return v ? boolean(r, *v, at(place, key), out) : true;
}

bool optString(Report& r, const Json& obj, std::string_view key, const std::string& place, std::string& out) {
  const Json* v = find(obj, key);
  if (v && v->is_string()) {
    out = v->get_ref<const std::string&>();
    return true;
  }
  return v ? string(r, *v, at(place, key), out) : true;
}

}  // namespace rt::artjson
