// Strict JSON reading for the art files (see json_reader.h).
#include "runtime/art/json_reader.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>

#include "runtime/art/limits.h"

namespace rt::artjson {

using Tree = nlohmann::json;

Document::Document() = default;

void* Arena::allocate(std::size_t bytes, std::size_t align) {
  auto aligned = [this, align] {
    const auto at = reinterpret_cast<std::uintptr_t>(next_);
    return static_cast<std::size_t>((align - at % align) % align);
  };
  std::size_t pad = next_ ? aligned() : 0;
  if (!next_ || pad + bytes > left_) {
    // A new block, big enough for this request; each one doubles the last.
    const std::size_t size = std::max(blockSize_, bytes + align);
    blocks_.emplace_back(new unsigned char[size]);  // left uninitialised: every byte is written before use
    next_ = blocks_.back().get();
    left_ = size;
    blockSize_ = size * 2;
    pad = aligned();
  }
  unsigned char* out = next_ + pad;
  next_ = out + bytes;
  left_ -= pad + bytes;
  return out;
}

// Reads a whole file in one pass straight into a Document. It accepts exactly what
// the general JSON reader accepts (RFC 8259: UTF-8 checked, surrogate pairs paired, a
// leading byte order mark skipped), and refuses nesting deeper than
// artlimits::kMaxNesting and a key given twice in one object. It says only yes or
// no: for a no, parse() asks the general reader where and why.
class Builder {
 public:
  Builder(std::string_view text, Document& doc) : p_(text.data()), e_(text.data() + text.size()) {
    doc.arena_ = std::make_unique<Arena>(text.size() + 1024);
    arena_ = doc.arena_.get();
    items_.resize(artlimits::kMaxNesting);
    members_.resize(artlimits::kMaxNesting);
  }

  bool run(Value& root) {
    if (e_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    skipSpace();
    if (!value(0, root)) return false;
    skipSpace();
    return p_ == e_ || *p_ == '\0';  // the general reader stops at a NUL byte, too
  }

  // A copy of a tree the general reader made into `doc` (objects come sorted from it).
  static Value copy(const Tree& t, Arena* arena) {
    Value v;
    switch (t.type()) {
      case Tree::value_t::boolean:
        v.kind_ = Value::Kind::Boolean;
        v.u_.b = t.get<bool>();
        break;
      case Tree::value_t::number_integer:
        v.kind_ = Value::Kind::Integer;
        v.u_.i = t.get<std::int64_t>();
        break;
      case Tree::value_t::number_unsigned:
        v.kind_ = Value::Kind::Unsigned;
        v.u_.u = t.get<std::uint64_t>();
        break;
      case Tree::value_t::number_float:
        v.kind_ = Value::Kind::Float;
        v.u_.d = t.get<double>();
        break;
      case Tree::value_t::string: {
        const auto& s = t.get_ref<const std::string&>();
        v.kind_ = Value::Kind::String;
        v.u_.s = keep(arena, s);
        v.size_ = static_cast<std::uint32_t>(s.size());
        break;
      }
      case Tree::value_t::array: {
        auto* a = static_cast<Value*>(arena->allocate(sizeof(Value) * t.size(), alignof(Value)));
        for (std::size_t i = 0; i < t.size(); ++i) new (a + i) Value(copy(t[i], arena));
        v.kind_ = Value::Kind::Array;
        v.u_.a = a;
        v.size_ = static_cast<std::uint32_t>(t.size());
        break;
      }
      case Tree::value_t::object: {
        auto* m = static_cast<Member*>(arena->allocate(sizeof(Member) * t.size(), alignof(Member)));
        std::size_t i = 0;
        for (const auto& item : t.items()) {
          new (m + i) Member{keep(arena, item.key()), static_cast<std::uint32_t>(item.key().size()),
                             copy(item.value(), arena)};
          ++i;
        }
        v.kind_ = Value::Kind::Object;
        v.u_.m = m;
        v.size_ = static_cast<std::uint32_t>(t.size());
        break;
      }
      default:
        break;
    }
    return v;
  }

 private:
  static const char* keep(Arena* arena, std::string_view s) {
    if (s.empty()) return "";
    auto* d = static_cast<char*>(arena->allocate(s.size(), 1));
    std::memcpy(d, s.data(), s.size());
    return d;
  }

  void skipSpace() {
    while (p_ != e_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(e_ - p_) < word.size() || std::memcmp(p_, word.data(), word.size()) != 0)
      return false;
    p_ += word.size();
    return true;
  }

  bool value(std::size_t depth, Value& out) {
    if (p_ == e_) return false;
    switch (*p_) {
      case '{':
        return object(depth, out);
      case '[':
        return array(depth, out);
      case '"': {
        std::string_view s;
        if (!string(s)) return false;
        out.kind_ = Value::Kind::String;
        out.u_.s = s.data();
        out.size_ = static_cast<std::uint32_t>(s.size());
        return true;
      }
      case 't':
        out.kind_ = Value::Kind::Boolean;
        out.u_.b = true;
        return literal("true");
      case 'f':
        out.kind_ = Value::Kind::Boolean;
        out.u_.b = false;
        return literal("false");
      case 'n':
        out.kind_ = Value::Kind::Null;
        return literal("null");
      default:
        return number(out);
    }
  }

  bool array(std::size_t depth, Value& out) {
    if (depth >= artlimits::kMaxNesting) return false;
    ++p_;
    skipSpace();
    std::vector<Value>& list = items_[depth];
    list.clear();
    if (p_ != e_ && *p_ == ']') {
      ++p_;
    } else {
      while (true) {
        Value v;
        if (!value(depth + 1, v)) return false;
        list.push_back(v);
        skipSpace();
        if (p_ == e_) return false;
        if (*p_ == ']') {
          ++p_;
          break;
        }
        if (*p_ != ',') return false;
        ++p_;
        skipSpace();
      }
    }
    Value* a = nullptr;
    if (!list.empty()) {
      a = static_cast<Value*>(arena_->allocate(sizeof(Value) * list.size(), alignof(Value)));
      std::uninitialized_copy(list.begin(), list.end(), a);
    }
    out.kind_ = Value::Kind::Array;
    out.u_.a = a;
    out.size_ = static_cast<std::uint32_t>(list.size());
    return true;
  }

  bool object(std::size_t depth, Value& out) {
    if (depth >= artlimits::kMaxNesting) return false;
    ++p_;
    skipSpace();
    std::vector<Member>& list = members_[depth];
    list.clear();
    if (p_ != e_ && *p_ == '}') {
      ++p_;
    } else {
      while (true) {
        std::string_view key;
        if (p_ == e_ || *p_ != '"' || !string(key)) return false;
        skipSpace();
        if (p_ == e_ || *p_ != ':') return false;
        ++p_;
        skipSpace();
        Member m{key.data(), static_cast<std::uint32_t>(key.size()), Value{}};
        if (!value(depth + 1, m.val)) return false;
        list.push_back(m);
        skipSpace();
        if (p_ == e_) return false;
        if (*p_ == '}') {
          ++p_;
          break;
        }
        if (*p_ != ',') return false;
        ++p_;
        skipSpace();
      }
    }
    // Sorted by key, as look-ups and the order of iteration expect; equal neighbours
    // are a key given twice.
    auto less = [](const Member& a, const Member& b) { return a.key() < b.key(); };
    if (!std::is_sorted(list.begin(), list.end(), less)) std::sort(list.begin(), list.end(), less);
    for (std::size_t i = 1; i < list.size(); ++i)
      if (list[i - 1].key() == list[i].key()) return false;
    Member* m = nullptr;
    if (!list.empty()) {
      m = static_cast<Member*>(arena_->allocate(sizeof(Member) * list.size(), alignof(Member)));
      std::uninitialized_copy(list.begin(), list.end(), m);
    }
    out.kind_ = Value::Kind::Object;
    out.u_.m = m;
    out.size_ = static_cast<std::uint32_t>(list.size());
    return true;
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool hex4(unsigned& out) {
    if (e_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = hex(p_[i]);
      if (h < 0) return false;
      out = out * 16 + static_cast<unsigned>(h);
    }
    p_ += 4;
    return true;
  }
  // `n` continuation bytes, the first within lo..hi.
  bool continuation(int n, unsigned char lo, unsigned char hi) {
    if (e_ - p_ < n) return false;
    for (int i = 0; i < n; ++i) {
      const auto c = static_cast<unsigned char>(p_[i]);
      if (i == 0 ? (c < lo || c > hi) : (c < 0x80 || c > 0xBF)) return false;
    }
    buf_.append(p_, static_cast<std::size_t>(n));
    p_ += n;
    return true;
  }
  void put(unsigned cp) {
    if (cp < 0x80) {
      buf_ += static_cast<char>(cp);
    } else if (cp < 0x800) {
      buf_ += static_cast<char>(0xC0 | (cp >> 6));
      buf_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      buf_ += static_cast<char>(0xE0 | (cp >> 12));
      buf_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      buf_ += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      buf_ += static_cast<char>(0xF0 | (cp >> 18));
      buf_ += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      buf_ += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      buf_ += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // A string at p_ (on its opening quote), kept in the arena.
  bool string(std::string_view& out) {
    ++p_;
    const char* start = p_;
    // Plain ASCII without escapes, the usual case, is copied as it stands.
    while (p_ != e_) {
      const auto c = static_cast<unsigned char>(*p_);
      if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
      ++p_;
    }
    if (p_ != e_ && *p_ == '"') {
      out = {keep(arena_, {start, static_cast<std::size_t>(p_ - start)}),
             static_cast<std::size_t>(p_ - start)};
      ++p_;
      return true;
    }
    buf_.assign(start, p_);
    while (true) {
      if (p_ == e_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c < 0x80 && c != '\\') {
        buf_ += static_cast<char>(c);
        ++p_;
        continue;
      }
      ++p_;
      bool ok = true;
      if (c == '\\') {
        if (p_ == e_) return false;
        const char esc = *p_++;
        switch (esc) {
          case '"':
          case '\\':
          case '/':
            buf_ += esc;
            break;
          case 'b':
            buf_ += '\b';
            break;
          case 'f':
            buf_ += '\f';
            break;
          case 'n':
            buf_ += '\n';
            break;
          case 'r':
            buf_ += '\r';
            break;
          case 't':
            buf_ += '\t';
            break;
          case 'u': {
            unsigned cp = 0;
            if (!hex4(cp)) return false;
            if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
            if (cp >= 0xD800 && cp <= 0xDBFF) {
              unsigned low = 0;
              if (e_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
              p_ += 2;
              if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            }
            put(cp);
            break;
          }
          default:
            return false;
        }
      } else {
        buf_ += static_cast<char>(c);
        if (c >= 0xC2 && c <= 0xDF)
          ok = continuation(1, 0x80, 0xBF);
        else if (c == 0xE0)
          ok = continuation(2, 0xA0, 0xBF);
        else if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
          ok = continuation(2, 0x80, 0xBF);
        else if (c == 0xED)
          ok = continuation(2, 0x80, 0x9F);
        else if (c == 0xF0)
          ok = continuation(3, 0x90, 0xBF);
        else if (c >= 0xF1 && c <= 0xF3)
          ok = continuation(3, 0x80, 0xBF);
        else if (c == 0xF4)
          ok = continuation(3, 0x80, 0x8F);
        else
          ok = false;
      }
      if (!ok) return false;
    }
    ++p_;
    out = {keep(arena_, buf_), buf_.size()};
    return true;
  }

  bool digits() {
    const char* s = p_;
    while (p_ != e_ && *p_ >= '0' && *p_ <= '9') ++p_;
    return p_ != s;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)? ; whole numbers that fit 64 bits
  // are kept whole (unsigned unless negative), the rest as doubles.
  bool number(Value& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == e_) return false;
    if (*p_ == '0') {
      ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
      digits();
    } else {
      return false;
    }
    bool whole = true;
    if (p_ != e_ && *p_ == '.') {
      ++p_;
      whole = false;
      if (!digits()) return false;
    }
    if (p_ != e_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      whole = false;
      if (p_ != e_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!digits()) return false;
    }
    if (whole) {
      if (negative) {
        std::int64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out.kind_ = Value::Kind::Integer;
          out.u_.i = v;
          return true;
        }
      } else {
        std::uint64_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out.kind_ = Value::Kind::Unsigned;
          out.u_.u = v;
          return true;
        }
      }
    }
    // strtod (in the "C" locale the game keeps) wants the number ended: it is
    // copied first, on the stack when it is short. Out of a double's range it
    // gives infinity (refused below) or (nearly) zero.
    const auto length = static_cast<std::size_t>(p_ - start);
    double d = 0;
    if (char small[64]; length < sizeof small) {
      std::memcpy(small, start, length);
      small[length] = '\0';
      d = std::strtod(small, nullptr);
    } else {
      const std::string token(start, p_);
      d = std::strtod(token.c_str(), nullptr);
    }
    if (!std::isfinite(d)) return false;  // the general reader refuses an overflow too
    out.kind_ = Value::Kind::Float;
    out.u_.d = d;
    return true;
  }

  const char* p_;
  const char* e_;
  Arena* arena_ = nullptr;
  std::vector<std::vector<Value>> items_;     // per depth: items of the array being read
  std::vector<std::vector<Member>> members_;  // per depth: members of the object being read
  std::string buf_;                           // a string with escapes or non-ASCII, decoded
};

bool readInOnePass(std::string_view text, Document& out) {
  Document doc;
  if (!Builder(text, doc).run(doc.root_)) return false;
  out = std::move(doc);
  return true;
}

std::string numberText(double d) {
  return Tree(d).dump();
}

std::string Value::dump() const {
  switch (kind_) {
    case Kind::Integer:
      return Tree(u_.i).dump();
    case Kind::Unsigned:
      return Tree(u_.u).dump();
    case Kind::Float:
      return Tree(u_.d).dump();
    case Kind::Boolean:
      return u_.b ? "true" : "false";
    case Kind::String:
      return Tree(std::string(str())).dump();
    case Kind::Null:
      return "null";
    default:
      return is_array() ? "[...]" : "{...}";
  }
}

namespace {

// The general reader's tree, made only for a file Builder did not accept: it says
// where the text stops being JSON. Each value is moved into its parent once it is
// complete, so the work grows with the size of the text, however many siblings an
// object has. On the way it notes the first key given twice (the
// later value would hide the earlier one) and refuses nesting deeper than
// artlimits::kMaxNesting: no art needs more, and copies, comparisons and printing of
// a value recurse into it.
class DocumentBuilder : public nlohmann::json_sax<Tree> {
 public:
  bool null() override { return put(Tree(nullptr)); }
  bool boolean(bool v) override { return put(Tree(v)); }
  bool number_integer(number_integer_t v) override { return put(Tree(v)); }
  bool number_unsigned(number_unsigned_t v) override { return put(Tree(v)); }
  bool number_float(number_float_t v, const string_t&) override { return put(Tree(v)); }
  bool string(string_t& v) override { return put(Tree(std::move(v))); }
  bool binary(binary_t& v) override { return put(Tree::binary(std::move(v))); }
  bool start_object(std::size_t) override { return open(Tree::object()); }
  bool start_array(std::size_t) override { return open(Tree::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    Level& top = stack_.back();
    // One look-up per key: the slot the value goes into, found or made here.
    auto [it, fresh] = top.value.get_ref<Tree::object_t&>().try_emplace(std::move(k));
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

  Tree& document() { return root_; }
  bool tooDeep() const { return tooDeep_; }
  const std::string& deepPlace() const { return deepPlace_; }
  bool duplicate() const { return duplicate_; }
  const std::string& duplicatePlace() const { return duplicatePlace_; }
  const std::string& duplicateKey() const { return duplicateKey_; }
  std::size_t errorPosition() const { return position_; }
  const std::string& errorMessage() const { return message_; }

 private:
  struct Level {
    Tree value;                        // the object or array being filled
    const std::string* key = nullptr;  // an object's key whose value comes next (in `value`)
    Tree* slot = nullptr;              // where that value goes
  };

  bool open(Tree container) {
    if (stack_.size() >= artlimits::kMaxNesting) {
      tooDeep_ = true;
      deepPlace_ = placeOf(stack_.size());
      return false;
    }
    stack_.push_back(Level{std::move(container), nullptr, nullptr});
    return true;
  }
  bool close() {
    Tree done = std::move(stack_.back().value);
    stack_.pop_back();
    return put(std::move(done));
  }
  bool put(Tree v) {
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
  Tree root_;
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

bool parse(const std::string& text, Document& out, Report& report) {
  if (text.size() > artlimits::kMaxFileBytes)
    return report.fail("", "the file holds " + std::to_string(text.size()) + " bytes, above the limit of " +
                               std::to_string(artlimits::kMaxFileBytes) + " bytes");
  if (readInOnePass(text, out)) return true;
  DocumentBuilder builder;
  if (!Tree::sax_parse(text, &builder)) {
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
  // Builder refused what the general reader takes: keep the general reader's word.
  Document doc;
  doc.arena_ = std::make_unique<Arena>(text.size() + 1024);
  doc.root_ = Builder::copy(builder.document(), doc.arena_.get());
  out = std::move(doc);
  return true;
}

// Places are made for every shape and child: each in one allocation.
std::string at(const std::string& place, std::string_view key) {
  if (place.empty()) return std::string(key);
  std::string out;
  out.reserve(place.size() + 1 + key.size());
  out.append(place).append(1, '.').append(key);
  return out;
}

std::string at(const std::string& place, std::size_t index) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, index).ptr;
  const auto count = static_cast<std::size_t>(end - digits);
  std::string out;
  out.reserve(place.size() + count + 2);
  out.append(place).append(1, '[').append(digits, count).append(1, ']');
  return out;
}

std::string kindOf(const Json& j) {
  switch (j.kind()) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Object:
      return "an object";
    case Value::Kind::Array:
      return "an array";
    case Value::Kind::String:
      return "a string";
    case Value::Kind::Boolean:
      return "true/false";
    case Value::Kind::Integer:
    case Value::Kind::Unsigned:
    case Value::Kind::Float:
      return "a number";
  }
  return "an unexpected value";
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
    const std::string_view k = item.key();
    if (k == "$comment") continue;
    if (std::find(allowed.begin(), allowed.end(), k) == allowed.end())
      return r.fail(at(place, k), "unknown key \"" + std::string(k) + "\"");
  }
  return true;
}

namespace {

// Numbers of the art are coordinates, sizes, angles and fractions; far larger ones
// only overflow into infinities once they are multiplied together.
bool withinNumberLimit(Report& r, const std::string& place, const Json& j) {
  if (std::fabs(j.number()) <= artlimits::kMaxNumber) return true;
  const std::string limit = std::to_string(static_cast<long>(artlimits::kMaxNumber));
  return r.fail(place, "the number " + j.dump() + " lies outside the limit of -" + limit + ".." + limit);
}

}  // namespace

bool number(Report& r, const Json& j, const std::string& place, double& out) {
  if (!j.is_number()) return r.fail(place, "expected a number, got " + kindOf(j));
  out = j.number();
  return withinNumberLimit(r, place, j);
}

bool wholeNumber(Report& r, const Json& j, const std::string& place, int& out) {
  if (j.is_number_unsigned()) {
    const auto v = j.unsignedInteger();
    if (v > static_cast<std::uint64_t>(INT_MAX)) return r.fail(place, "number too large");
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_integer()) {
    const auto v = j.integer();
    if (v > INT_MAX || v < INT_MIN) return r.fail(place, "number out of range");
    out = static_cast<int>(v);
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.number();
    if (d == std::floor(d) && d <= INT_MAX && d >= INT_MIN) {
      out = static_cast<int>(d);
      return true;
    }
  }
  return r.fail(place, "expected a whole number, got " + (j.is_number() ? j.dump() : kindOf(j)));
}

bool boolean(Report& r, const Json& j, const std::string& place, bool& out) {
  if (!j.is_boolean()) return r.fail(place, "expected true or false, got " + kindOf(j));
  out = j.boolean();
  return true;
}

bool string(Report& r, const Json& j, const std::string& place, std::string& out) {
  if (!j.is_string()) return r.fail(place, "expected a string, got " + kindOf(j));
  out = std::string(j.str());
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
    const auto d = v.number();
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
    const auto d = v.number();
    if (!(std::fabs(d) <= artlimits::kMaxNumber)) return false;
    out.push_back(d);
  }
  return true;
}

namespace {

// Keys are short and mostly differ in length or first letter: both are looked at
// before the letters are compared.
bool sameKey(const Member& m, std::string_view key) {
  if (m.keySize != key.size()) return false;
  for (std::size_t i = 0; i < key.size(); ++i)
    if (m.keyData[i] != key[i]) return false;
  return true;
}

// Key order as std::string_view orders keys (by unsigned bytes).
bool keyBefore(const Member& m, std::string_view key) {
  if (m.keySize != 0 && !key.empty() && m.keyData[0] != key[0])
    return static_cast<unsigned char>(m.keyData[0]) < static_cast<unsigned char>(key[0]);
  return m.key() < key;
}

}  // namespace

const Json* find(const Json& obj, std::string_view key) {
  const auto members = obj.items();
  // Most objects have a handful of members: one look at each beats halving.
  if (members.end() - members.begin() <= 8) {
    for (const Member& m : members)
      if (sameKey(m, key)) return &m.val;
    return nullptr;
  }
  const Member* it = std::lower_bound(members.begin(), members.end(), key, keyBefore);
  return it == members.end() || !sameKey(*it, key) ? nullptr : &it->val;
}

// The optional values: a value of the right kind is taken without making its place,
// which only a message needs.
bool optNumber(Report& r, const Json& obj, std::string_view key, const std::string& place, double& out) {
  const Json* v = find(obj, key);
  if (v && v->is_number()) {
    const auto d = v->number();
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
    out = v->boolean();
    return true;
  }
  return v ? boolean(r, *v, at(place, key), out) : true;
}

bool optString(Report& r, const Json& obj, std::string_view key, const std::string& place, std::string& out) {
  const Json* v = find(obj, key);
  if (v && v->is_string()) {
    out = v->str();
    return true;
  }
  return v ? string(r, *v, at(place, key), out) : true;
}

}  // namespace rt::artjson
