// Parsing the parts of an expectation: the left side, the operator, the value.
#include <charconv>
#include <cmath>

#include "driver/parser.h"

namespace driver {

namespace {

// Checks the syntax of an expectation's three parts and turns them into a Left, an Op and a JSON
// value, without asking the running game whether a name exists. The left side is matched against
// fixed words first, then the owner prefixes, and whatever remains is read as a clip path with a
// property after its last dot. Field names after a prefix share one parser, so MyVar, Ads and
// store keys accept the same index and length forms.
bool isFieldName(std::string_view s) {
  if (s.empty()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

// An empty text fails, so "[]" is a bad index, as is a signed one.
bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// FIELD, FIELD[INDEX] or FIELD.length after "MyVar." / "Ads.".
bool parseFieldRef(std::string_view owner, std::string_view rest, Left* out, std::string* error) {
  constexpr std::string_view kLength = ".length";
  std::string_view field = rest;
  // The strict size test leaves a bare ".length" whole, and it then fails as a field name. As this
  // suffix is tested before '[', "A[3].length" is refused too: "A[3]" is left as the name.
  if (field.size() > kLength.size() && field.substr(field.size() - kLength.size()) == kLength) {
    out->length = true;
    field.remove_suffix(kLength.size());
  } else if (const auto open = field.find('['); open != std::string_view::npos) {
    if (field.back() != ']') {
      *error = "expected ']' at the end of " + std::string(owner) + std::string(rest);
      return false;
    }
    // For "ObjArr[3]" open is 6 and the size 9, so one character is taken from position 7. The
    // check for a final ']' guarantees size is at least open + 2, so the unsigned subtraction
    // cannot wrap.
    const std::string_view idx = field.substr(open + 1, field.size() - open - 2);
    // Nine digits give at most 999999999, which fits even a 32-bit unsigned long, so std::stoul
    // cannot throw.
    if (!allDigits(idx) || idx.size() > 9) {
      *error = "bad index [" + std::string(idx) + "]: expected a whole number";
      return false;
    }
    out->index = static_cast<std::size_t>(std::stoul(std::string(idx)));
    field = field.substr(0, open);
  }
  if (!isFieldName(field)) {
    *error = "bad field name '" + std::string(field) + "' after " + std::string(owner);
    return false;
  }
  out->field = std::string(field);
  return true;
}

// Spellings come from propText; a new Prop is recognised only once it is also listed in kAll.
bool parseProp(std::string_view s, Prop* out) {
  static constexpr Prop kAll[] = {Prop::Frame,  Prop::Label,  Prop::Visible,  Prop::Alpha,
                                  Prop::X,      Prop::Y,      Prop::Rotation, Prop::Text,
                                  Prop::Button, Prop::Moving, Prop::Exists};
  for (Prop p : kAll)
    if (s == propText(p)) {
      *out = p;
      return true;
    }
  return false;
}

}  // namespace

// Each pass checks one name between slashes. A leading, doubled or trailing slash yields an empty
// name and fails: in "a/" the second pass starts at the end of the text.
bool checkPath(std::string_view path, std::string* error) {
  if (path.empty()) {
    *error = "empty clip path";
    return false;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view name =
        path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (name.empty()) {
      *error = "empty name in clip path '" + std::string(path) + "'";
      return false;
    }
    if (name.find('.') != std::string_view::npos) {
      *error = "'.' in clip path '" + std::string(path) + "': names are separated by '/'";
      return false;
    }
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

// *out is reset first and filled as parsing proceeds, so after a false return it may be half set
// and should not be used.
bool parseLeft(std::string_view text, Left* out, std::string* error) {
  *out = Left{};
  out->source = std::string(text);
  if (text == "sounds.played") {
    out->kind = Left::Kind::Sounds;
    return true;
  }
  if (text == "nudge.text") {
    out->kind = Left::Kind::Nudge;
    return true;
  }
  if (text == "revealed.count" || text == "revealed.has") {
    out->kind = Left::Kind::Revealed;
    out->field = std::string(text.substr(text.find('.') + 1));
    return true;
  }
  if (text == "cue.count" || text == "cue.shown" || text == "cue.notyet" || text == "cue.rings") {
    out->kind = Left::Kind::Cue;
    out->field = std::string(text.substr(text.find('.') + 1));
    return true;
  }
  if (text == "focus.name" || text == "focus.shown") {
    out->kind = Left::Kind::Focus;
    out->field = std::string(text.substr(text.find('.') + 1));
    return true;
  }
  // These prefixes win over clip paths: "MyVar.x" is the field x, never the x position of a clip
  // called MyVar.
  for (const auto& [prefix, kind] : {std::pair{std::string_view("MyVar."), Left::Kind::MyVar},
                                     std::pair{std::string_view("Ads."), Left::Kind::Ads}}) {
    if (text.substr(0, prefix.size()) == prefix) {
      out->kind = kind;
      return parseFieldRef(prefix, text.substr(prefix.size()), out, error);
    }
  }
  if (constexpr std::string_view kStore = "store."; text.substr(0, kStore.size()) == kStore) {
    out->kind = Left::Kind::Store;
    std::string_view rest = text.substr(kStore.size());
    // The first dot ends the store's name: "store.save.level.exists" gives path "save", field
    // "level" and exists set.
    const auto dot = rest.find('.');
    out->path = std::string(rest.substr(0, dot));
    if (dot == std::string_view::npos || !isFieldName(out->path)) {
      *error = "expected store.NAME.KEY, found '" + std::string(text) + "'";
      return false;
    }
    rest = rest.substr(dot + 1);
    constexpr std::string_view kExists = ".exists";
    // A key that is itself called "exists" survives: in "store.save.exists" the rest is "exists",
    // with no dot before it to strip.
    if (rest.size() > kExists.size() && rest.substr(rest.size() - kExists.size()) == kExists) {
      out->exists = true;
      rest.remove_suffix(kExists.size());
    }
    return parseFieldRef("store." + out->path + ".", rest, out, error);
  }
  // Splitting at the last dot leaves any earlier one in the path, where checkPath rejects it:
  // "a.b.x" fails on "a.b".
  const auto dot = text.rfind('.');
  if (dot == std::string_view::npos) {
    *error = "'" + std::string(text) +
             "' is not something to check: expected MyVar.FIELD, Ads.FIELD, store.NAME.KEY, sounds.played, "
             "revealed.count, revealed.has PATH, cue.count, cue.shown, cue.notyet, cue.rings, nudge.text, "
             "focus.name, focus.shown or PATH.PROP";
    return false;
  }
  out->kind = Left::Kind::Clip;
  const std::string_view prop = text.substr(dot + 1);
  if (!parseProp(prop, &out->prop)) {
    *error = "unknown clip property '" + std::string(prop) +
             "' (frame, label, visible, alpha, x, y, rotation, text, button, moving, exists)";
    return false;
  }
  out->path = std::string(text.substr(0, dot));
  return checkPath(out->path, error);
}

// The whole token must equal the spelling, so "<=" cannot be taken for "<" whatever the order of
// kAll.
bool parseOp(std::string_view text, Op* out) {
  static constexpr Op kAll[] = {Op::Eq, Op::Ne, Op::Lt, Op::Le, Op::Gt, Op::Ge};
  for (Op op : kAll)
    if (text == opText(op)) {
      *out = op;
      return true;
    }
  return false;
}

bool parseValue(const Token& token, nlohmann::json* out, std::string* error) {
  // Quoted tokens are settled first, so "true" or "42" in quotes stays a text.
  if (token.quoted) {
    *out = token.text;
    return true;
  }
  const std::string& s = token.text;
  if (s == "true" || s == "false") {
    *out = s == "true";
    return true;
  }
  if (s == "null") {
    *out = nullptr;
    return true;
  }
  // std::from_chars also reads words such as "inf" and "nan"; the first-character test stops
  // those, and isfinite stops "-inf". Comparing end with the end of the text refuses trailing
  // characters, as in "5x".
  const bool numberStart = !s.empty() && ((s[0] >= '0' && s[0] <= '9') || s[0] == '-' || s[0] == '.');
  double d = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), d);
  if (numberStart && ec == std::errc() && end == s.data() + s.size() && std::isfinite(d)) {
    *out = d;
    return true;
  }
  *error = "bad value '" + s + "': expected a number, a \"text\", true, false or null";
  return false;
}

}  // namespace driver
