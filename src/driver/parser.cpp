// Reads a play script into commands, one command per line.
#include "driver/parser.h"

#include <charconv>
#include <cmath>
#include <map>

#include "driver/keys.h"

namespace driver {

namespace {

// Turns script text into Command values in two levels. parseScript feeds lines to parseLine, which
// splits a line into tokens, finds the first one in a table of kinds and argument counts, and
// converts the rest by kind. The helpers return false with a reason in *error, and the callers
// pass that straight up, so the first failure ends the whole parse. A Command is built in a local
// and handed over only on success. Only the form of paths and labels is settled here; whether a
// clip or frame exists shows when the command runs.
constexpr std::int64_t kDefaultWaitForMs = 60000;
// One hour of virtual time: far longer than a game's countdown, short enough
// that a mistyped wait ends (docs/driver.md gives the bound).
constexpr std::int64_t kLongestMs = 3'600'000;

// The whole token has to be digits: from_chars stops at the first character it can't use, so
// "12ms" leaves end short of the text and is refused. A number too big for 64 bits comes back
// through ec.
bool parseMs(const Token& t, std::int64_t* out, std::string* error) {
  std::int64_t v = 0;
  const std::string& s = t.text;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (t.quoted || ec != std::errc() || end != s.data() + s.size() || v < 0) {
    *error = "bad time '" + s + "': expected whole milliseconds (0 or more)";
    return false;
  }
  // The bound is inclusive: 3600000 passes, 3600001 does not.
  if (v > kLongestMs) {
    *error = "time " + s + " ms is too long (at most " + std::to_string(kLongestMs) + " ms)";
    return false;
  }
  *out = v;
  return true;
}

// *out receives the name that deviceKeyName returns, not the word as typed. A quoted name is
// refused without a lookup.
bool parseKey(const Token& t, std::string* out, std::string* error) {
  const auto device = t.quoted ? std::nullopt : deviceKeyName(t.text);
  if (!device) {
    *error = "unknown key '" + t.text + "': expected one of " + knownKeyNames();
    return false;
  }
  *out = *device;
  return true;
}

// Goes through parseValue, so a coordinate is read like the value of an expectation; is_number
// then turns away true, null and texts. The message replaces whatever reason parseValue gave.
bool parseCoord(const Token& t, double* out, std::string* error) {
  nlohmann::json v;
  if (t.quoted || !parseValue(t, &v, error) || !v.is_number()) {
    *error = "bad coordinate '" + t.text + "': expected a number";
    return false;
  }
  *out = v.get<double>();
  return true;
}

// LEFT OP VALUE from a[from]; `revealed.has` takes a clip path before the
// operator. *used is the number of tokens read.
bool parseExpectation(const std::vector<Token>& a, std::size_t from, Expectation* out, std::size_t* used,
                      std::string* error) {
  // a[from] is read without a bounds check; parseLine calls this only after the table's minimum of
  // three arguments has been met.
  if (a[from].quoted) {
    *error = "the left side is not a text: write it without quotes";
    return false;
  }
  if (!parseLeft(a[from].text, &out->left, error)) return false;
  std::size_t at = from + 1;
  if (out->left.kind == Left::Kind::Revealed && out->left.field == "has") {
    if (at >= a.size() || a[at].quoted) {
      *error = "usage: revealed.has PATH OP VALUE";
      return false;
    }
    out->left.path = a[at].text;
    out->left.source += " " + a[at].text;
    if (!checkPath(out->left.path, error)) return false;
    ++at;
  }
  // Operator and value must both be there. The table's minimum can't ensure this: "expect
  // revealed.has a ==" has three arguments, but at is 3 and the size 4, so the value is absent.
  if (at + 1 >= a.size()) {
    *error = "expected LEFT OP VALUE";
    return false;
  }
  if (a[at].quoted || !parseOp(a[at].text, &out->op)) {
    *error = "unknown operator '" + a[at].text + "' (== != < <= > >=)";
    return false;
  }
  *used = at + 2 - from;
  // Unlike the left side and the operator, the value may be quoted. For "MyVar.a == 3" with from
  // 1, at is 2 and *used is 3; with revealed.has and its path it is 4.
  return parseValue(a[at + 1], &out->value, error);
}

struct Shape {
  Command::Kind kind;
  // Both bounds are inclusive and leave out the command word itself.
  std::size_t minArgs, maxArgs;
  const char* usage;
};

// "goto" and "show" share one kind and are told apart later by their argument count. The maximum
// for waitfor is 5: three for LEFT OP VALUE, one for the path of revealed.has, one for MAX_MS. The
// map is static, so references into it outlive the call.
const std::map<std::string, Shape, std::less<>>& commands() {
  using K = Command::Kind;
  static const std::map<std::string, Shape, std::less<>> m = {
      {"tap", {K::Tap, 1, 1, "tap PATH"}},
      {"press", {K::Press, 1, 1, "press PATH"}},
      {"release", {K::Release, 0, 0, "release"}},
      {"tapat", {K::TapAt, 2, 2, "tapat X Y"}},
      {"pressat", {K::PressAt, 2, 2, "pressat X Y"}},
      {"moveto", {K::MoveTo, 2, 2, "moveto X Y"}},
      {"releaseat", {K::ReleaseAt, 2, 2, "releaseat X Y"}},
      {"wait", {K::Wait, 1, 1, "wait MS"}},
      {"waitfor", {K::WaitFor, 3, 5, "waitfor LEFT OP VALUE [MAX_MS]"}},
      {"expect", {K::Expect, 3, 4, "expect LEFT OP VALUE"}},
      {"goto", {K::Goto, 1, 1, "goto LABEL"}},
      {"show", {K::Goto, 2, 2, "show PATH LABEL"}},
      {"dump", {K::Dump, 0, 0, "dump"}},
      {"screenshot", {K::Screenshot, 1, 1, "screenshot FILE"}},
      {"key", {K::Key, 1, 1, "key NAME"}},
      {"deactivate", {K::Deactivate, 0, 0, "deactivate"}},
      {"activate", {K::Activate, 0, 0, "activate"}},
      {"network", {K::Network, 1, 1, "network on|off"}},
      {"ad", {K::Ad, 1, 1, "ad EVENT"}},
      {"select", {K::Select, 1, 1, "select ITEM_ID"}},
      {"restart", {K::Restart, 0, 0, "restart"}},
      {"reveal", {K::Reveal, 0, 0, "reveal"}},
      {"nudge", {K::Nudge, 0, 0, "nudge"}},
  };
  return m;
}

}  // namespace

// *out is emptied first and filled last, so it is empty after a failure as well as for a line with
// no command; only the return value tells these apart.
bool parseLine(std::string_view line, int lineNo, std::optional<Command>* out, std::string* error) {
  out->reset();
  std::vector<Token> t;
  if (!tokenize(line, &t, error)) return false;
  if (t.empty()) return true;
  // A quoted first word never names a command, even if its text matches one.
  const auto it = t[0].quoted ? commands().end() : commands().find(t[0].text);
  if (it == commands().end()) {
    *error = "unknown command '" + t[0].text + "'";
    return false;
  }
  const Shape& shape = it->second;
  const std::size_t nargs = t.size() - 1;
  // Past this check the cases below may index the arguments that their command's minimum promises.
  if (nargs < shape.minArgs || nargs > shape.maxArgs) {
    *error = std::string("usage: ") + shape.usage;
    return false;
  }
  Command c;
  c.kind = shape.kind;
  c.line = lineNo;
  using K = Command::Kind;
  switch (c.kind) {
    case K::Tap:
    case K::Press:
      c.arg = t[1].text;
      if (!checkPath(c.arg, error)) return false;
      break;
    case K::TapAt:
    case K::PressAt:
    case K::MoveTo:
    case K::ReleaseAt:
      if (!parseCoord(t[1], &c.x, error) || !parseCoord(t[2], &c.y, error)) return false;
      break;
    case K::Wait:
      if (!parseMs(t[1], &c.ms, error)) return false;
      break;
    case K::WaitFor: {
      std::size_t used = 0;
      if (!parseExpectation(t, 1, &c.expect, &used, error)) return false;
      // Set before the optional token is looked at, so that parseMs overwrites it only when a
      // limit is given.
      c.ms = kDefaultWaitForMs;
      if (nargs > used + 1) {
        *error = std::string("usage: ") + shape.usage;
        return false;
      }
      // In "waitfor MyVar.a == 3 500" nargs is 4 and used is 3, so t[4] is the limit; a further
      // word would have failed the check above.
      if (nargs == used + 1 && !parseMs(t[nargs], &c.ms, error)) return false;
      break;
    }
    case K::Expect: {
      std::size_t used = 0;
      if (!parseExpectation(t, 1, &c.expect, &used, error)) return false;
      // The table allows four arguments for the sake of revealed.has, so "expect MyVar.a == 3 4"
      // is caught only here.
      if (nargs != used) {
        *error = std::string("usage: ") + shape.usage;
        return false;
      }
      break;
    }
    case K::Goto: {
      // The frame is the last token in both forms: t[1] for goto, t[2] for show.
      const Token& frame = t[nargs];
      if (nargs == 2) {
        c.target = t[1].text;
        if (!checkPath(c.target, error)) return false;
      }
      c.arg = frame.text;
      // Quotes turn digits into a label: 12 is a frame number, "12" in quotes a label. A sign also
      // makes it a label, as only digits count.
      c.gotoNumber =
          !frame.quoted && !c.arg.empty() && c.arg.find_first_not_of("0123456789") == std::string::npos;
      // Nine digits reach at most 999999999, which fits a 32-bit int, so std::stoi in
      // Session::gotoFrame does not overflow.
      if (c.gotoNumber && c.arg.size() > 9) {
        *error = "frame number " + c.arg + " is too large";
        return false;
      }
      break;
    }
    case K::Select: {
      const std::string& s = t[1].text;
      const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), c.item);
      if (t[1].quoted || ec != std::errc() || end != s.data() + s.size() || c.item < 1 || c.item > 999) {
        *error = "bad item id '" + s + "': expected a whole number from 1";
        return false;
      }
      break;
    }
    case K::Key:
      if (!parseKey(t[1], &c.arg, error)) return false;
      break;
    case K::Screenshot:
    case K::Ad:
      c.arg = t[1].text;
      if (c.arg.empty()) {
        *error = std::string("usage: ") + shape.usage;
        return false;
      }
      break;
    case K::Network:
      if (t[1].quoted || (t[1].text != "on" && t[1].text != "off")) {
        *error = "usage: network on|off";
        return false;
      }
      c.on = t[1].text == "on";
      break;
    case K::Release:
    case K::Dump:
    case K::Deactivate:
    case K::Activate:
    case K::Restart:
    case K::Reveal:
    case K::Nudge:
      break;
  }
  *out = std::move(c);
  return true;
}

// Line numbers count blank lines too, so they match the script as an editor shows it. After a
// failure *out still holds the commands before the bad line; runScript returns without running
// them.
bool parseScript(std::istream& in, std::vector<Command>* out, ParseError* error) {
  out->clear();
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::optional<Command> c;
    std::string why;
    if (!parseLine(line, lineNo, &c, &why)) {
      *error = {lineNo, why};
      return false;
    }
    if (c) out->push_back(std::move(*c));
  }
  return true;
}

}  // namespace driver
