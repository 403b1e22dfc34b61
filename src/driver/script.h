// The parsed form of a play script: commands with their arguments and the
// expectations of expect and waitfor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace driver {

enum class Op { Eq, Ne, Lt, Le, Gt, Ge };

// Properties of a clip that an expectation can read.
enum class Prop { Frame, Label, Visible, Alpha, X, Y, Rotation, Text, Button, Moving, Exists };

// The left side of an expectation.
struct Left {
  enum class Kind {
    MyVar,     // MyVar.FIELD, MyVar.FIELD[INDEX], MyVar.FIELD.length
    Ads,       // the same forms on Ads
    Sounds,    // sounds.played
    Clip,      // PATH.PROP
    Store,     // store.NAME.KEY, store.NAME.KEY[INDEX], .length, .exists
    Revealed,  // revealed.count, revealed.has PATH: what the tap reveal outlines now
    Cue,       // cue.count, cue.shown, cue.notyet, cue.rings: the answers to taps
    Nudge,     // nudge.text: the line the nudge card shows now
    Focus,     // focus.name, focus.shown: the keys' focus ring
  };
  Kind kind = Kind::MyVar;
  std::string field;                 // MyVar / Ads
  std::optional<std::size_t> index;  // MyVar / Ads: FIELD[INDEX]
  bool length = false;               // MyVar / Ads: FIELD.length
  std::string path;                  // Clip: the clip's path; Store: the store's name; Revealed: has PATH
  Prop prop = Prop::Exists;          // Clip
  bool exists = false;               // Store: store.NAME.KEY.exists
  std::string source;                // as written, for messages
};

struct Expectation {
  Left left;
  Op op = Op::Eq;
  nlohmann::json value;  // a number, a text, true, false or null
};

struct Command {
  enum class Kind {
    Tap,
    Press,
    Release,
    TapAt,
    PressAt,
    ReleaseAt,
    Wait,
    WaitFor,
    Expect,
    Goto,
    Dump,
    Screenshot,
    Key,
    Deactivate,
    Activate,
    Network,
    Ad,
    Select,
    Restart,
    Reveal,
    MoveTo,
    Nudge,
  };
  Kind kind = Kind::Dump;
  int line = 0;
  std::string arg;          // tap/press: path; goto/show: label; screenshot: file; key: name; ad: event
  std::string target;       // show: the path of the clip to move (goto: empty, the root)
  bool gotoNumber = false;  // goto/show: arg is a frame number
  double x = 0, y = 0;      // tapat, pressat, releaseat, moveto
  std::int64_t ms = 0;      // wait; waitfor: the longest wait
  int item = 0;             // select: the item id
  bool on = false;          // network
  Expectation expect;       // expect, waitfor
};

const char* opText(Op op);
const char* propText(Prop p);

}  // namespace driver
