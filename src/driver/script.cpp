// Names of the operators and clip properties of play scripts.
#include "driver/script.h"

namespace driver {

// Turns operators and clip properties back into the text that scripts use for them. Both functions
// return string literals, so the caller frees nothing. The switches have no default; a value
// outside the enum falls through to "?", never to null.
const char* opText(Op op) {
  switch (op) {
    case Op::Eq:
      return "==";
    case Op::Ne:
      return "!=";
    case Op::Lt:
      return "<";
    case Op::Le:
      return "<=";
    case Op::Gt:
      return ">";
    case Op::Ge:
      return ">=";
  }
  return "?";
}

// A new Prop needs a case here, or it reads as "?".
const char* propText(Prop p) {
  switch (p) {
    case Prop::Frame:
      return "frame";
    case Prop::Label:
      return "label";
    case Prop::Visible:
      return "visible";
    case Prop::Alpha:
      return "alpha";
    case Prop::X:
      return "x";
    case Prop::Y:
      return "y";
    case Prop::Rotation:
      return "rotation";
    case Prop::Text:
      return "text";
    case Prop::Button:
      return "button";
    case Prop::Moving:
      return "moving";
    case Prop::Exists:
      return "exists";
  }
  return "?";
}

}  // namespace driver
