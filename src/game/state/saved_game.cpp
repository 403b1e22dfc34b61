// Writing, checking and reading the saved game.
#include "game/state/saved_game.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "game/state/rooms.h"

namespace state {

namespace {

// A key whose field is a run-time object (a timer, a sound, a clip). Saved as
// null, since a handle means nothing in the next run, and never read back.
struct RunTimeObject {};

// What a stored list may look like.
struct Shape {
  // The kind decides which checks decode makes on a list before it stores it; kinds other than Any
  // also demand the "" placeholder at the front.
  enum class Kind {
    Any,      // any numbers and texts
    Fixed,    // a flag list: "" first, exactly `length` elements
    Shrinks,  // a hotspot list: "" first, at most `length` elements
  };
  Kind kind = Kind::Any;
  // Counts the placeholder too, and is not read for Any.
  std::size_t length = 0;
};

Shape any() {
  return {};
}
// The length comes from the default record, so a flag list resized in MyVar changes what a save
// must hold without an edit here.
Shape fixed(const List& defaults) {
  return {Shape::Kind::Fixed, defaults.size()};
}
// A room's hotspot list: "" and each of its hotspots at most once (play retires
// some and brings others to life).
Shape hotspotsOf(int scene) {
  // One more than the room's hotspot count, for the placeholder. The bound is all hotspots, not
  // the ones live at the start: the parlour starts with 1, 3, 4 and 6 live but has 6, so its list
  // may grow to 7 elements. The room pointer is used unchecked, so scene must be 1..7.
  return {Shape::Kind::Shrinks, static_cast<std::size_t>(roomByScene(scene)->hotspots) + 1};
}

// One shared record that stays at its defaults, built at the first call. The checks measure a save
// against it and not against the loaded record, whose values are what is being checked.
const MyVar& defaults() {
  static const MyVar d;
  return d;
}

// Calls f(key, field, shape) in the order of a save. Three keys come twice
// (`clueArr`, `arr`, `lastFrame`): a save keeps the later field, a load fills
// both fields from the one stored value.
template <class V, class A, class F>
void visitKeys(V& v, A& a, F&& f) {
  // Stands in for each run-time field, so the real handle or clip is not touched by a save or a
  // load.
  RunTimeObject none;
  const MyVar& d = defaults();
  // The root's list is visited before the record's list of the same key further down, so the
  // record's is the one a save keeps. Swapping the two would change what is saved.
  f("clueArr", a.clueArr, any());
  f("lastFrame", v.lastFrame, any());
  f("timeCnt", a.timeCnt, any());
  f("gameStatus", a.gameStatus, any());
  f("bgSndObj", none, any());
  f("gid", none, any());
  f("cleartimer", none, any());
  f("backArray", a.backArray, any());
  f("sizingMc", none, any());
  f("dummymovieclip", none, any());
  f("min", a.min, any());
  f("sec", a.sec, any());
  f("ksk", a.ksk, any());
  f("objectTaken", a.objectTaken, any());
  f("timerunss", a.timerunss, any());
  f("subSoundObj", none, any());
  f("score", a.score, any());
  f("anothermov", none, any());
  f("ans", a.ans, any());
  f("pFrame", a.pFrame, any());
  f("gesec", a.gesec, any());
  f("puzzlearry", a.puzzlearry, any());
  f("arr", a.arr, any());
  // Comes after a.arr and therefore wins in a save; after a load both lists are equal.
  f("arr", a.dummyarry, any());
  f("sub", a.sub, any());
  f("mm", a.mm, any());
  f("lastFrame", v.lastFrame, any());
  f("TopCount", v.TopCount, any());
  f("ZoomCount", v.ZoomCount, any());
  f("NCount", v.NCount, any());
  f("cnt", v.cnt, any());
  f("ClueCount", v.ClueCount, any());
  f("menu_clicked", v.menu_clicked, any());
  f("gamedeactive", v.gamedeactive, any());
  f("HitClip", v.HitClip, any());
  f("EntClip", v.EntClip, any());
  f("ShotClip", v.ShotClip, any());
  f("ShotCount", v.ShotCount, any());
  f("total", v.total, any());
  f("ZoomClip", none, any());
  f("ZoomClicked", v.ZoomClicked, any());
  f("MArr1", v.MArr1, hotspotsOf(1));
  f("MArr2", v.MArr2, hotspotsOf(2));
  f("MArr3", v.MArr3, hotspotsOf(3));
  f("MArr4", v.MArr4, hotspotsOf(4));
  f("MArr5", v.MArr5, hotspotsOf(5));
  f("MArr6", v.MArr6, hotspotsOf(6));
  f("MArr7", v.MArr7, hotspotsOf(7));
  f("hArr1", v.hArr1, any());
  f("hArr2", v.hArr2, any());
  f("CmCount", v.CmCount, any());
  f("CmCount2", v.CmCount2, any());
  f("PuzCount", v.PuzCount, any());
  // The lists from here to openArr must have their exact default length, because checkRules and
  // play index them by flag number.
  f("PuzzleArr", v.PuzzleArr, fixed(d.PuzzleArr));
  f("ObjArr", v.ObjArr, fixed(d.ObjArr));
  f("HitArr", v.HitArr, fixed(d.HitArr));
  f("BlackArr", v.BlackArr, fixed(d.BlackArr));
  f("WhiteArr", v.WhiteArr, fixed(d.WhiteArr));
  f("BlueArr", v.BlueArr, fixed(d.BlueArr));
  f("ScrewArr", v.ScrewArr, fixed(d.ScrewArr));
  f("CutArr", v.CutArr, fixed(d.CutArr));
  f("SilverArr", v.SilverArr, fixed(d.SilverArr));
  f("KNArr", v.KNArr, fixed(d.KNArr));
  f("InwArr", v.InwArr, fixed(d.InwArr));
  f("TshirtArr", v.TshirtArr, fixed(d.TshirtArr));
  f("openArr", v.openArr, fixed(d.openArr));
  f("closeArr", v.closeArr, any());
  f("clueArr", v.clueArr, any());
  f("JoinArr", v.JoinArr, any());
  f("array", v.array, any());
  f("Ntotal", v.Ntotal, any());
  f("down_num", v.down_num, any());
  f("INVCount", v.INVCount, any());
  f("BlackCount", v.BlackCount, any());
  f("WhiteCount", v.WhiteCount, any());
  f("SilverCount", v.SilverCount, any());
  f("ScrewCount", v.ScrewCount, any());
  f("CutCount", v.CutCount, any());
}

// ---- writing ----

nlohmann::json encode(int x) {
  return x;
}
nlohmann::json encode(bool x) {
  return x;
}
nlohmann::json encode(double x) {
  return x;
}
nlohmann::json encode(const std::string& x) {
  return x;
}
nlohmann::json encode(const std::optional<std::string>& x) {
  return x ? nlohmann::json(*x) : nlohmann::json(nullptr);
}
nlohmann::json encode(const List& x) {
  return toJson(x);
}
nlohmann::json encode(const std::vector<int>& x) {
  return x;
}
// The key is still written, as null, because a load reports a key that is absent as a problem.
nlohmann::json encode(const RunTimeObject&) {
  return nullptr;
}

// ---- reading: each returns the problem, or nullopt after storing the value ----

using Problem = std::optional<std::string>;

// Whole numbers are tested before numbers in general, since is_number also holds for them and
// would hide the difference.
const char* kindOf(const nlohmann::json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "true or false";
  if (j.is_number_integer() || j.is_number_unsigned()) return "a whole number";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a text";
  if (j.is_array()) return "a list";
  return "an object";
}

// Gives the tail of a message; decodeAll puts the key in front, as in: key "score" holds a text,
// expected a whole number.
std::string holds(const nlohmann::json& j, const char* expected) {
  return std::string("holds ") + kindOf(j) + ", expected " + expected;
}

// Refuses a number stored with a fraction part, even 1.0, and leaves out unchanged on a problem.
Problem decode(const nlohmann::json& j, int& out, const Shape&) {
  if (!j.is_number_integer() && !j.is_number_unsigned()) return holds(j, "a whole number");
  const auto n = j.get<std::int64_t>();
  // The unsigned value is compared before n is trusted: a value above the signed 64-bit range
  // wraps in the conversion, so 18446744073709551615 would arrive as -1 and pass the range test
  // below.
  if (j.is_number_unsigned() && j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max()))
    return "holds " + j.dump() + ", out of range";
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    return "holds " + j.dump() + ", out of range";
  out = static_cast<int>(n);
  return std::nullopt;
}
Problem decode(const nlohmann::json& j, bool& out, const Shape&) {
  if (!j.is_boolean()) return holds(j, "true or false");
  out = j.get<bool>();
  return std::nullopt;
}
Problem decode(const nlohmann::json& j, double& out, const Shape&) {
  // A whole number is accepted as well, so a stored 5 is read as 5.0.
  if (!j.is_number()) return holds(j, "a number");
  out = j.get<double>();
  return std::nullopt;
}
Problem decode(const nlohmann::json& j, std::string& out, const Shape&) {
  if (!j.is_string()) return holds(j, "a text");
  out = j.get<std::string>();
  return std::nullopt;
}
Problem decode(const nlohmann::json& j, std::optional<std::string>& out, const Shape&) {
  // Null is a proper value here: it is how encode writes an unset text.
  if (j.is_null()) {
    out.reset();
  } else if (j.is_string()) {
    out = j.get<std::string>();
  } else {
    return holds(j, "a text or null");
  }
  return std::nullopt;
}
// Works on a list of its own and moves it into the field after the last check, so a refused list
// leaves the field as it was.
Problem decode(const nlohmann::json& j, List& out, const Shape& shape) {
  auto list = listFromJson(j);
  if (!list)
    return j.is_array() ? "holds a list with an element that is not a number or a text" : holds(j, "a list");
  if (shape.kind != Shape::Kind::Any) {
    // Emptiness is tested first, because front() on an empty vector is undefined.
    if (list->empty() || !isText(list->front(), ""))
      return std::string("holds a list that does not start with \"\"");
    if (shape.kind == Shape::Kind::Fixed && list->size() != shape.length)
      return "holds a list of " + std::to_string(list->size()) + " elements, expected " +
             std::to_string(shape.length);
    if (shape.kind == Shape::Kind::Shrinks && list->size() > shape.length)
      return "holds a list of " + std::to_string(list->size()) + " elements, expected at most " +
             std::to_string(shape.length);
  }
  out = std::move(*list);
  return std::nullopt;
}
// The inventory order: item ids of the icons md1..md<total>.
Problem decode(const nlohmann::json& j, std::vector<int>& out, const Shape&) {
  if (!j.is_array()) return holds(j, "a list of item ids");
  // Collected apart from the field, so one bad id leaves the old order whole. Repeated ids pass
  // here and are refused by checkRules.
  std::vector<int> ids;
  for (const auto& e : j) {
    int id = 0;
    // Reuses the whole-number decoder, where a returned problem counts as true. The bound is the
    // default total of 43, so 0 and 44 are refused; the total in the save is not used, as it has
    // not been checked yet.
    if (decode(e, id, Shape{}) || id < 1 || id > defaults().total)
      return "holds " + e.dump() + " in the inventory order, expected item ids 1.." +
             std::to_string(defaults().total);
    ids.push_back(id);
  }
  out = std::move(ids);
  return std::nullopt;
}
Problem decode(const nlohmann::json& j, RunTimeObject&, const Shape&) {
  if (!j.is_null()) return holds(j, "null");
  return std::nullopt;
}

// Runs before any key is decoded, so a save of a newer format is reported as such and not as a
// missing or odd key.
Problem checkFormat(const platform::Store& store) {
  const auto version = store.get(kFormatKey);
  if (!version) return std::string("it has no format version (key \"") + kFormatKey + "\")";
  if (!version->is_number_integer() && !version->is_number_unsigned())
    return std::string("its format version ") + holds(*version, "a whole number");
  // Compared as unsigned first, for the same reason as in the int decoder: a huge version would
  // wrap to a negative number and be reported as the wrong problem.
  if (version->is_number_unsigned() && version->get<std::uint64_t>() > std::uint64_t(kFormatVersion))
    return "it was written by a newer game (format " + std::to_string(version->get<std::uint64_t>()) +
           ", this game reads up to " + std::to_string(kFormatVersion) + ")";
  const auto n = version->get<std::int64_t>();
  if (n > kFormatVersion)
    return "it was written by a newer game (format " + std::to_string(n) + ", this game reads up to " +
           std::to_string(kFormatVersion) + ")";
  if (n < 1) return "its format version " + std::to_string(n) + " is not one this game wrote";
  return std::nullopt;
}

// ---- the rules play keeps ----

std::string number(const Elem& e) {
  // The JSON form keeps the quotes of a text, so a message tells the number 5 from the text "5".
  return toJson(e).dump();
}

// Both ends are allowed. The parameters are wide enough for the int fields passed in.
Problem inRange(const char* key, long long value, long long low, long long high, const std::string& what) {
  if (value >= low && value <= high) return std::nullopt;
  return std::string("key \"") + key + "\" holds " + std::to_string(value) + ", outside " +
         std::to_string(low) + ".." + std::to_string(high) + " (" + what + ")";
}

// A flag list holds at each place its start value or its done value.
Problem flagsKeepTheirValues(const char* key, const List& list, const List& start, bool doneIsText) {
  // Starts at 1 because decode has already checked the placeholder. It also made the list as long
  // as the default one, which keeps start[i] in range.
  for (std::size_t i = 1; i < list.size(); ++i) {
    const Elem& e = list[i];
    // For openArr, element 5 may be 5 or 0; for PuzzleArr it may be "5" or "Done".
    if (e == start[i] || (doneIsText ? isText(e, "Done") : isNumber(e, 0))) continue;
    return std::string("key \"") + key + "\" holds " + number(e) + " at " + std::to_string(i) +
           ", which is " + "neither its start value " + number(start[i]) + " nor its done value " +
           (doneIsText ? "\"Done\"" : "0");
  }
  return std::nullopt;
}

// Expects fields that decodeAll has filled: the flag lists at their default lengths, the inventory
// ids within 1..43 and lastFrame naming a room. The indexing and the room pointer below rely on
// this. Returns the first broken rule.
Problem checkRules(const MyVar& v, const AdsFields& a, const HeldItems& items) {
  const MyVar& d = defaults();
  if (v.total != d.total)
    return "key \"total\" holds " + std::to_string(v.total) + ", but the bar always has " +
           std::to_string(d.total) + " icons";
  if (v.INVCount != d.INVCount)
    return "key \"INVCount\" holds " + std::to_string(v.INVCount) + ", but the bar always takes up to " +
           std::to_string(d.INVCount) + " items";

  // The bar: each item once, taken from its place and not yet used.
  std::set<int> held;
  // An id beyond the table gets a default HeldItem instead of a read past the end. The sign is
  // tested before the cast, which would turn a negative id into a huge index.
  const auto ruleOf = [&](int id) {
    return id >= 0 && static_cast<std::size_t>(id) < items.size() ? items[static_cast<std::size_t>(id)]
                                                                  : HeldItem{};
  };
  // Id of the counted item found in the bar; 0, which is no item id, means none.
  int countedHeld = 0;
  for (int id : v.array) {
    const std::string item = "key \"array\" holds item " + std::to_string(id);
    // removeFromOrder relies on this: of two equal ids side by side it would take out just the
    // first and leave an icon behind.
    if (!held.insert(id).second) return item + " twice; an item is held at most once";
    const HeldItem rule = ruleOf(id);
    if (!rule.entersBar) return item + ", which never enters the bar";
    // The counted item skips the ObjArr and HitArr checks, as its places are kept in BlackArr; it
    // is matched against BlackCount after the loop.
    if (rule.copies > 0) {
      countedHeld = id;
      continue;
    }
    // Item 9 in the bar, for example, needs ObjArr[9] to be 0.
    if (!isNumber(v.ObjArr[static_cast<std::size_t>(id)], 0))
      return item + ", which \"ObjArr\" says still lies in its place";
    // Items marked usedWhileHeld may stay in the bar after their use, so their HitArr element may
    // be 0.
    if (!rule.usedWhileHeld && isNumber(v.HitArr[static_cast<std::size_t>(id)], 0))
      return item + ", which \"HitArr\" says has been used";
  }
  // The copies: BlackCount of them held, under the one icon in the bar.
  int copies = 0;
  // The largest copies value in the table is the limit; with no counted item it stays 0 and
  // BlackCount must be 0.
  for (std::size_t id = 0; id < items.size(); ++id) copies = std::max(copies, items[id].copies);
  if (Problem p = inRange("BlackCount", v.BlackCount, 0, copies, "the copies of the counted item")) return p;
  // Checked both ways: a count of 2 without the icon is refused, and so is the icon with a count
  // of 0.
  if ((v.BlackCount > 0) != (countedHeld != 0))
    return "key \"BlackCount\" holds " + std::to_string(v.BlackCount) + ", but the bar " +
           (countedHeld ? "holds" : "does not hold") + " the icon of the copies";

  if (Problem p = flagsKeepTheirValues("ObjArr", v.ObjArr, d.ObjArr, false)) return p;
  if (Problem p = flagsKeepTheirValues("HitArr", v.HitArr, d.HitArr, false)) return p;
  if (Problem p = flagsKeepTheirValues("BlackArr", v.BlackArr, d.BlackArr, false)) return p;
  if (Problem p = flagsKeepTheirValues("TshirtArr", v.TshirtArr, d.TshirtArr, false)) return p;
  if (Problem p = flagsKeepTheirValues("openArr", v.openArr, d.openArr, false)) return p;
  if (Problem p = flagsKeepTheirValues("PuzzleArr", v.PuzzleArr, d.PuzzleArr, true)) return p;

  // The rooms' hotspots: each its own and once; the open close-up one of the room's.
  for (const Room& r : rooms()) {
    const List* list = v.hotspots(r.scene);
    const std::string key = "MArr" + std::to_string(r.scene);
    std::set<int> seen;
    for (std::size_t i = 1; i < list->size(); ++i) {
      const auto k = numberOf((*list)[i]);
      // A text gives no number and fails at once; the floor test refuses a fraction such as 2.5.
      // In the hall, with 6 hotspots, 7 is refused, while a hotspot that was not live at the start
      // is accepted.
      const bool own = k && *k >= 1 && *k <= r.hotspots && *k == std::floor(*k);
      if (!own)
        return "key \"" + key + "\" holds " + number((*list)[i]) + ", which is no hotspot of " +
               std::string(r.what) + " (1.." + std::to_string(r.hotspots) + ")";
      // A second copy would outlive its removal, since spliceValue skips the element that moves
      // into the removed one's place.
      if (!seen.insert(static_cast<int>(*k)).second)
        return "key \"" + key + "\" holds hotspot " + number((*list)[i]) + " twice";
    }
  }
  // Not null, because decodeAll refuses a lastFrame without a room before it calls this.
  const Room* room = roomByFrame(v.lastFrame);
  if (Problem p =
          inRange("TopCount", v.TopCount, 0, room->hotspots, "the close-ups of " + std::string(room->what)))
    return p;

  // The clocks, within the bounds at which play stops counting.
  if (Problem p = inRange("timerunss", a.timerunss, 0, kMaxClockSeconds, "the play clock stops at its end"))
    return p;
  if (Problem p = inRange("score", a.score, 0, kMaxScore, "the score stops at its end")) return p;
  // Written as a negated comparison so that a NaN, which fails every comparison, is refused too.
  // The countdown may be negative.
  if (!(std::fabs(a.timeCnt) <= kMaxClockSeconds))
    return "key \"timeCnt\" holds " + nlohmann::json(a.timeCnt).dump() + ", but the countdown stays within " +
           std::to_string(kMaxClockSeconds) + " seconds";
  return std::nullopt;
}

// Reads every key into the fields; stops at the first problem.
Problem decodeAll(const platform::Store& store, MyVar& v, AdsFields& a, const HeldItems& items) {
  if (Problem p = checkFormat(store)) return p;
  Problem problem;
  visitKeys(v, a, [&](const char* key, auto& field, const Shape& shape) {
    // visitKeys cannot be left early; once a problem is set, the remaining calls do nothing and
    // the first problem is the one reported.
    if (problem) return;
    const auto value = store.get(key);
    if (!value) {
      problem = std::string("key \"") + key + "\" is missing";
      return;
    }
    if (Problem p = decode(*value, field, shape)) problem = std::string("key \"") + key + "\" " + *p;
  });
  if (problem) return problem;
  // Must come before checkRules, which uses the room of lastFrame without a test.
  if (!roomByFrame(v.lastFrame))
    return "key \"lastFrame\" holds " + std::to_string(v.lastFrame) + ", which is no room's frame (" +
           std::to_string(kFirstSceneFrame) + ".." + std::to_string(kLastSceneFrame) + ")";
  return checkRules(v, a, items);
}

// A hash of the progress fields, a word at a time (it runs after every tick).
class Mark {
 public:
  void add(std::uint64_t x) {
    // The result depends on the order of the values, so the same items in another inventory order
    // give another mark.
    h_ = (h_ ^ x) * 0x9e3779b97f4a7c15ull;
    // Multiplication carries upwards only; the shift brings the high bits back down so that they
    // affect the next step.
    h_ ^= h_ >> 31;
  }
  void add(const List& l) {
    // The size goes in first, so that moving an element from the end of one list to the start of
    // the next does not feed in the same words.
    add(l.size());
    for (const Elem& e : l) {
      if (const double* d = std::get_if<double>(&e)) {
        std::uint64_t bits = 0;  // the web build's library has no std::bit_cast
        std::memcpy(&bits, d, sizeof bits);
        add(bits);
      } else {
        const std::string& t = std::get<std::string>(e);
        // The top bit marks the length as that of a text; sizes and non-negative numbers have it
        // clear.
        add(t.size() + (1ull << 63));
        // Through unsigned char, so a byte above 127 is not sign-extended on platforms where char
        // is signed.
        for (char c : t) add(static_cast<unsigned char>(c));
      }
    }
  }
  std::uint64_t value() const { return h_; }

 private:
  // Must not be 0: zeros added to a zero hash would leave it at 0 and go unnoticed.
  std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

// Two different marks mean that progress has changed. The clocks, the score and the open close-up
// are left out, so a second of play alone leaves the mark as it is.
std::uint64_t progressMark(const MyVar& v, const AdsFields& a) {
  Mark m;
  for (const List* l : {&v.ObjArr, &v.HitArr, &v.BlackArr, &v.TshirtArr, &v.openArr, &v.PuzzleArr, &v.MArr1,
                        &v.MArr2, &v.MArr3, &v.MArr4, &v.MArr5, &v.MArr6, &v.MArr7})
    m.add(*l);
  m.add(v.array.size());
  for (int id : v.array) m.add(static_cast<std::uint64_t>(id));
  m.add(static_cast<std::uint64_t>(v.BlackCount));
  m.add(static_cast<std::uint64_t>(v.lastFrame));
  m.add(a.gameStatus ? 1 : 0);
  return m.value();
}

// Lists the keys of visitKeys in the order of a save, without the format key, which saveFun writes
// by itself.
const std::vector<std::string>& savedKeys() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> out;
    std::set<std::string> seen;
    MyVar v;
    AdsFields a;
    // A dry walk over default records, which collects names and ignores the fields. The set drops
    // the second visit of a key that comes twice.
    visitKeys(v, a, [&](const char* key, auto&, const Shape&) {
      if (seen.insert(key).second) out.emplace_back(key);
    });
    return out;
  }();
  return keys;
}

bool saveFun(platform::Store& store, const MyVar& v, const AdsFields& a) {
  // Without a game under way the store is left untouched, so an earlier save is not overwritten
  // with defaults.
  if (!a.once) return false;
  store.set(kFormatKey, kFormatVersion);
  // Run-time keys arrive here as RunTimeObject, and overload choice turns them into null.
  visitKeys(v, a, [&](const char* key, const auto& field, const Shape&) { store.set(key, encode(field)); });
  return store.flush();
}

// Answers whether loadFun would succeed, by a full load into records that are then dropped;
// nullopt means the save can be loaded.
std::optional<std::string> saveProblem(const platform::Store& store, const HeldItems& items) {
  MyVar scratch;
  AdsFields scratchRoot;
  return decodeAll(store, scratch, scratchRoot, items);
}

std::optional<std::string> loadFun(const platform::Store& store, MyVar& v, AdsFields& a,
                                   const HeldItems& items) {
  // All checks run on scratch records first, so a refused save leaves the game in progress
  // unchanged.
  if (auto problem = saveProblem(store, items)) return problem;
  // The result can be ignored because the same store has just passed the same checks. Fields
  // without a key, such as bg_mut or monopen, keep their present values.
  decodeAll(store, v, a, items);
  // The root lays out the same inventory order as the record.
  a.array = v.array;
  return std::nullopt;
}

}  // namespace state
