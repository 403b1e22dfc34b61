// Strict JSON reading for the art files: where malformed text goes wrong, keys
// given twice, and typed look-ups whose errors name the place of the bad value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt::artjson {

struct Member;
class Report;
class Document;
bool parse(const std::string& text, Document& out, Report& report);

// One value of a parsed document. Strings, array items and object members live in
// the document's arena (a value is only valid while its Document lives); an object's
// members are sorted by key, so keys are found by halving and appear in key order.
class Value {
 public:
  enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

  Kind kind() const { return kind_; }
  bool is_null() const { return kind_ == Kind::Null; }
  bool is_boolean() const { return kind_ == Kind::Boolean; }
  bool is_number() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
  bool is_number_integer() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
  bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
  bool is_number_float() const { return kind_ == Kind::Float; }
  bool is_string() const { return kind_ == Kind::String; }
  bool is_array() const { return kind_ == Kind::Array; }
  bool is_object() const { return kind_ == Kind::Object; }

  // Only for the kind that holds them.
  bool boolean() const { return u_.b; }
  std::int64_t integer() const { return u_.i; }
  std::uint64_t unsignedInteger() const { return u_.u; }
  // Any number, as a double.
  double number() const {
    return kind_ == Kind::Float      ? u_.d
           : kind_ == Kind::Unsigned ? static_cast<double>(u_.u)
                                     : static_cast<double>(u_.i);
  }
  std::string_view str() const { return {u_.s, size_}; }
  // Items of an array, members of an object; 0 for other kinds.
  std::size_t size() const { return is_array() || is_object() ? size_ : 0; }
  bool empty() const { return size() == 0; }
  const Value& operator[](std::size_t i) const { return u_.a[i]; }
  const Value* begin() const { return is_array() ? u_.a : nullptr; }
  const Value* end() const { return is_array() ? u_.a + size_ : nullptr; }
  struct Members {
    const Member* b;
    const Member* e;
    const Member* begin() const { return b; }
    const Member* end() const { return e; }
  };
  Members items() const;
  // The value as JSON text (numbers as the usual JSON writer prints them): for messages.
  std::string dump() const;

 private:
  friend class Builder;
  Kind kind_ = Kind::Null;
  std::uint32_t size_ = 0;
  union {
    bool b;
    std::int64_t i;
    std::uint64_t u;
    double d;
    const char* s;
    const Value* a;
    const Member* m;
  } u_{};
};

struct Member {
  const char* keyData;
  std::uint32_t keySize;
  Value val;
  std::string_view key() const { return {keyData, keySize}; }
  const Value& value() const { return val; }
};

inline Value::Members Value::items() const {
  return is_object() ? Members{u_.m, u_.m + size_} : Members{nullptr, nullptr};
}

using Json = Value;

// Memory for one document, handed out in order from blocks that are all freed
// together with it.
class Arena {
 public:
  explicit Arena(std::size_t firstBlock) : blockSize_(firstBlock < 64 ? 64 : firstBlock) {}
  void* allocate(std::size_t bytes, std::size_t align);

 private:
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  unsigned char* next_ = nullptr;
  std::size_t left_ = 0;
  std::size_t blockSize_;
};

// A parsed file: its top-level value and the arena that holds everything in it.
class Document {
 public:
  Document();
  const Value& root() const { return root_; }

 private:
  friend class Builder;
  friend bool parse(const std::string& text, Document& out, Report& report);
  friend bool readInOnePass(std::string_view text, Document& out);
  Value root_;
  std::unique_ptr<Arena> arena_;
};

// The one-pass reader alone: true when it takes `text` (then `out` holds it); false
// for text that is not JSON, nests too deep or gives a key twice, and for nothing
// else. parse() uses it first.
bool readInOnePass(std::string_view text, Document& out);

// "1.5", "2000000", "1e+300" for messages.
std::string numberText(double d);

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
// The text is read once, straight into the document; only a file that is not
// accepted is read again, by the general JSON reader, to say where and why.
bool parse(const std::string& text, Document& out, Report& report);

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
