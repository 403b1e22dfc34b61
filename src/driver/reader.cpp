// Reading the left side of an expectation: state fields from the game's dump,
// clip properties from the clip tree, and the sounds played.
#include "driver/reader.h"

#include <algorithm>

#include "driver/compare.h"
#include "driver/path.h"
#include "runtime/runtime.h"

namespace driver {

namespace {

// Answers what the left side of an expectation is worth at this moment. readLeft picks a reader by
// kind, which asks the host or the clip tree afresh and wraps the answer through ok, missing or
// error. Choosing between the last two matters: missing is for what may still turn up, error for a
// question that has no answer here. Only SoundLog keeps anything between calls, so a repeated read
// follows the game as it changes.
Reading ok(nlohmann::json v) {
  return {Reading::Status::Ok, std::move(v), {}};
}
Reading missing(std::string m) {
  return {Reading::Status::Missing, nullptr, std::move(m)};
}
Reading error(std::string m) {
  return {Reading::Status::Error, nullptr, std::move(m)};
}

// The value itself, its length or one element of it, as the left side asks.
Reading element(const nlohmann::json& v, const std::string& name, const Left& left) {
  if (!left.length && !left.index) return ok(v);
  if (!v.is_array()) return error(name + " is not a list: it is " + describeValue(v));
  // Length comes before the index test, so an empty list reads as 0.
  if (left.length) return ok(v.size());
  // With length 3 the last index is 2, and 3 is already past the end.
  if (*left.index >= v.size())
    return missing(name + "[" + std::to_string(*left.index) + "] is past the end (length " +
                   std::to_string(v.size()) + ")");
  return ok(v[*left.index]);
}

// Takes a new dump for each read. sec and it point into that local, so it has to live until
// element has copied the value out.
Reading readField(const Left& left, Host& host) {
  const char* section = left.kind == Left::Kind::MyVar ? "MyVar" : "Ads";
  const nlohmann::json dump = host.dump();
  const auto sec = dump.find(section);
  if (sec == dump.end() || !sec->is_object()) return error(std::string("the game's dump has no ") + section);
  const auto it = sec->find(left.field);
  const std::string name = std::string(section) + "." + left.field;
  if (it == sec->end()) return error("unknown field " + name);
  return element(*it, name, left);
}

Reading readClip(const Left& left, Host& host) {
  std::string why;
  const rt::Clip* c = resolvePath(host.runtime().root(), left.path, &why);
  // Answered before the null test, so an absent clip reads as false instead of Missing and an
  // expectation that it is gone can hold.
  if (left.prop == Prop::Exists) return ok(c != nullptr);
  if (c == nullptr) return missing(why);
  switch (left.prop) {
    case Prop::Frame:
      return ok(c->currentFrame());
    case Prop::Label:
      return ok(c->currentLabel());
    case Prop::Visible:
      return ok(c->visible);
    case Prop::Alpha:
      return ok(c->alpha);
    case Prop::X:
      return ok(c->x);
    case Prop::Y:
      return ok(c->y);
    case Prop::Rotation:
      return ok(c->rotation());
    case Prop::Text:
      return ok(c->text());
    case Prop::Button:
      return ok(c->buttonMode);
    case Prop::Moving:
      return ok(host.runtime().nudging(*c));
    // Already answered above; listed so that the switch names every property.
    case Prop::Exists:
      break;
  }
  return ok(true);
}

Reading readStore(const Left& left, Host& host) {
  std::optional<nlohmann::json> value;
  std::string why;
  // A false return is an Error, while success with an empty value means the key is not there,
  // which is Missing.
  if (!host.storeValue(left.path, left.field, &value, &why)) return error(why);
  const std::string name = "store." + left.path + "." + left.field;
  // Has to come before the test for a value, or an absent key could never read as false.
  if (left.exists) return ok(value.has_value());
  if (!value) return missing("store " + left.path + " has no key " + left.field);
  return element(*value, name, left);
}

Reading readRevealed(const Left& left, Host& host) {
  const std::vector<const rt::Clip*> shown = host.revealed();
  // Any field other than "count" is treated as "has".
  if (left.field == "count") return ok(shown.size());
  std::string why;
  const rt::Clip* c = resolvePath(host.runtime().root(), left.path, &why);
  if (c == nullptr) return missing(why);
  // Compares clip pointers, so another clip of the same name doesn't count. A clip that exists but
  // isn't outlined reads as false, while one not found was Missing above.
  return ok(std::find(shown.begin(), shown.end(), c) != shown.end());
}

Reading readCue(const Left& left, Host& host) {
  const std::optional<nlohmann::json> v = host.cue(left.field);
  if (!v) return error("this host gives no cue." + left.field);
  return ok(*v);
}

}  // namespace

// Names stay held until clear(), so repeated reads only grow: with "a" held and "b" newly taken
// the result is "a,b". With nothing held it is an empty text, not Missing.
std::string SoundLog::played(Host& host) {
  for (auto& n : host.takeSoundsPlayed()) names_.push_back(std::move(n));
  std::string s;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    if (i > 0) s += ',';
    s += names_[i];
  }
  return s;
}

Reading readLeft(const Left& left, Host& host, SoundLog& sounds) {
  switch (left.kind) {
    case Left::Kind::MyVar:
    case Left::Kind::Ads:
      return readField(left, host);
    case Left::Kind::Sounds:
      return ok(sounds.played(host));
    case Left::Kind::Clip:
      return readClip(left, host);
    case Left::Kind::Store:
      return readStore(left, host);
    case Left::Kind::Revealed:
      return readRevealed(left, host);
    case Left::Kind::Cue:
      return readCue(left, host);
    case Left::Kind::Nudge: {
      const std::optional<std::string> line = host.nudgeText();
      // Having no line at all is an Error; an empty line is an ordinary value.
      if (!line) return error("this game has no nudge");
      return ok(*line);
    }
    case Left::Kind::Focus: {
      const std::string name = host.focusName();
      // An empty name stands for no focus, so "shown" is derived from it and any other field
      // returns the name itself.
      if (left.field == "shown") return ok(!name.empty());
      return ok(name);
    }
  }
  return error("unknown left side");
}

}  // namespace driver
