// Runs the commands of a play script one by one against the host.
#include "driver/session.h"

#include "driver/path.h"

namespace driver {

namespace {

// A host command's result, with the command named in front of the host's reason.
bool hostCall(bool ok, const std::string& what, std::string* error) {
  // The host call is an argument, so it has run and may have filled *error before this line. A
  // refused "key NAME" with no reason becomes "key NAME: not supported".
  if (!ok) *error = what + ": " + (error->empty() ? std::string("not supported") : *error);
  return ok;
}

}  // namespace

bool Session::gotoFrame(const Command& c, std::string* error) {
  rt::Clip* root = host_.runtime().root();
  if (root == nullptr) {
    *error = "there is no root clip";
    return false;
  }
  const std::string who = c.target.empty() ? "the root" : c.target;
  if (!c.target.empty()) {
    // From here on root is the clip to move, which for show is not the root.
    root = resolvePath(root, c.target, error);
    if (root == nullptr) return false;
  }
  if (c.gotoNumber) {
    const int frame = std::stoi(c.arg);
    // Frames count from 1, so 0 is refused as well as anything past the last frame.
    if (frame < 1 || frame > root->totalFrames()) {
      *error = who + " has no frame " + c.arg + " (frames 1.." + std::to_string(root->totalFrames()) + ")";
      return false;
    }
    root->gotoAndStop(frame);
    return true;
  }
  // The label is looked up before the jump, so an unknown one is reported and the clip stays where
  // it is.
  if (!root->cls().frameOf(c.arg)) {
    *error = who + " has no frame labelled \"" + c.arg + "\"";
    return false;
  }
  root->gotoAndStop(std::string_view(c.arg));
  return true;
}

// A false return ends the script, because runScript stops at the first failure and prints *error,
// or "failed" if that is empty.
bool Session::run(const Command& c, std::string* error) {
  using K = Command::Kind;
  switch (c.kind) {
    case K::Tap:
      return pressClip(c.arg, true, error);
    case K::Press:
      return pressClip(c.arg, false, error);
    case K::Release:
      // release carries no coordinates, so the button goes up wherever the runtime has the pointer
      // now.
      pointer(rt::PointerEvent::Kind::Up, host_.runtime().pointer());
      return true;
    case K::TapAt:
      // No virtual time passes between the two events, which matches Recorder writing tapat only
      // for a press and release in one tick.
      pointer(rt::PointerEvent::Kind::Down, {c.x, c.y});
      pointer(rt::PointerEvent::Kind::Up, {c.x, c.y});
      return true;
    case K::PressAt:
      pointer(rt::PointerEvent::Kind::Down, {c.x, c.y});
      return true;
    case K::MoveTo:
      pointer(rt::PointerEvent::Kind::Move, {c.x, c.y});
      return true;
    case K::ReleaseAt:
      pointer(rt::PointerEvent::Kind::Up, {c.x, c.y});
      return true;
    case K::Wait:
      host_.runtime().advanceMs(c.ms);
      return true;
    case K::WaitFor:
      return waitFor(c.expect, c.ms, error);
    case K::Expect:
      return expect(c.expect, error);
    case K::Goto:
      return gotoFrame(c, error);
    case K::Dump:
      // The first dump is the host's state as JSON, the second prints it with an indent of 2.
      out_ << host_.dump().dump(2) << '\n';
      return true;
    case K::Screenshot:
      return hostCall(host_.screenshot(c.arg, error), "screenshot " + c.arg, error);
    case K::Key:
      return hostCall(host_.key(c.arg, error), "key " + c.arg, error);
    case K::Deactivate:
      return hostCall(host_.deactivate(error), "deactivate", error);
    case K::Activate:
      return hostCall(host_.activate(error), "activate", error);
    case K::Network:
      return hostCall(host_.network(c.on, error), c.on ? "network on" : "network off", error);
    case K::Select:
      return selectItem(c.item, error);
    case K::Ad:
      return hostCall(host_.serviceEvent(c.arg, error), "ad " + c.arg, error);
    case K::Restart:
      // Sounds of the old game are not the new game's.
      sounds_.played(host_);
      // played() is called only to drain the host into the log, which is then emptied. Clearing
      // first would keep the old names, and draining after the restart could swallow sounds of the
      // new game.
      sounds_.clear();
      return hostCall(host_.restart(error), "restart", error);
    case K::Reveal:
      return hostCall(host_.reveal(error), "reveal", error);
    case K::Nudge:
      return nudge(error);
  }
  *error = "unknown command";
  return false;
}

}  // namespace driver
