// The runtime: one clock driving frame ticks, timers and tweens; frame scripts
// per class; pointer input with hit-testing; the root clip.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/art/library.h"
#include "runtime/clip.h"

namespace rt {

using FrameScript = std::function<void(Clip& self)>;
using BehaviorFactory = std::function<std::unique_ptr<Behavior>(Clip& self)>;
using TimerId = std::uint64_t;  // 0 = none
using TweenId = std::uint64_t;  // 0 = none

enum class TweenProp { Alpha, X, Y, Rotation, ScaleX, ScaleY };

// Frame scripts and behaviours registered by the game, per clip class.
class ScriptRegistry {
 public:
  void on(const std::string& cls, int frame, FrameScript fn);
  void behavior(const std::string& cls, BehaviorFactory f);
  const FrameScript* find(const std::string& cls, int frame) const;
  const BehaviorFactory* findBehavior(const std::string& cls) const;
  // Every (class, frame) with a script, for the art validator.
  std::vector<std::pair<std::string, int>> scriptedFrames() const;

 private:
  std::map<std::string, std::map<int, FrameScript>> scripts_;
  std::map<std::string, BehaviorFactory> behaviors_;
};

struct PointerEvent {
  enum class Kind { Down, Up, Move, Cancel };
  Kind kind = Kind::Move;
  Vec2 stage;  // stage coordinates
};

class Runtime {
 public:
  // Frame rate of every clip timeline.
  static constexpr int kFps = 30;
  // Class of the text fields that the art places (they have no class of their own).
  static constexpr std::string_view kTextClass = "TextField";

  Runtime(const ArtLibrary& art, const ScriptRegistry& scripts);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const ArtLibrary& art() const { return art_; }
  const ScriptRegistry& scripts() const { return scripts_; }

  // Creates the root clip of the named class (replacing any earlier root) and
  // runs its frame-1 script. Returns nullptr if the class does not exist.
  Clip* createRoot(const std::string& cls);
  Clip* root() const { return root_.get(); }
  // Makes a free-standing clip (used for the root and for code-made children).
  std::shared_ptr<Clip> instantiate(const std::string& cls, const std::string& name);

  // ---- clock ----
  // Virtual time in microseconds since the runtime started.
  std::int64_t nowUs() const { return nowUs_; }
  std::int64_t nowMs() const { return nowUs_ / 1000; }
  std::uint64_t tickCount() const { return ticks_; }
  // Time of frame tick k.
  static std::int64_t tickTimeUs(std::uint64_t k) { return static_cast<std::int64_t>(k * 1000000ULL / kFps); }
  // Runs every tick due up to time t (microseconds) and moves the clock to t.
  // Returns the number of ticks run.
  int advanceTo(std::int64_t tUs);
  int advanceMs(std::int64_t ms) { return advanceTo(nowUs_ + ms * 1000); }
  // Runs exactly the next frame tick (moving the clock to its time).
  void stepFrame();
  // The time of the first tick that may change anything without new input:
  // the next tick while input waits, a tween runs or a timeline plays, else
  // the tick at which the earliest timer falls due; -1 when nothing is due at
  // all. A front end may sleep until then (or until input comes).
  std::int64_t nextWakeUs() const;

  // ---- input ----
  // Queued; handled at the start of the next tick.
  void pushPointer(PointerEvent e);
  // Handles queued input now (also done by every tick).
  void processInput();
  // Told of each pointer event as it is handled, before the game sees it (the
  // desktop's recorder of play scripts listens here).
  std::function<void(const PointerEvent&)> inputObserver;
  // Topmost clip that takes input at the stage point (nullptr if none).
  Clip* hitTarget(Vec2 stagePoint) const;
  // The same, given for each clip a stage rectangle that holds everything of
  // its subtree that can take input (clips left out are looked into): many
  // points over one still tree are tested faster.
  Clip* hitTarget(Vec2 stagePoint, const std::unordered_map<const Clip*, Rect>* reach) const;
  // Whether the pointer is over something that shows as a button.
  bool wantsHandCursor() const;
  Vec2 pointer() const { return pointer_; }
  // Sees every pointer event as it is handled, before it reaches a clip
  // (whether or not a clip takes it, and also while input is off).
  std::function<void(const PointerEvent&)> pointerWatch;
  // Told just before (after == false) and just after (after == true) the
  // handlers of a pointer down or up run, with the topmost clip under the
  // pointer that takes input (nullptr while input is off or over nothing):
  // what changed in between is what the press or the tap did.
  std::function<void(const PointerEvent&, Clip* target, bool after)> dispatchWatch;

  // ---- timers ----
  // A repeating timer every periodMs (first call one period from now), or a
  // one-shot delay. When `owner` is given the timer is dropped once the owner
  // clip is destroyed. Timers falling due together fire in the order started.
  TimerId setInterval(std::int64_t periodMs, std::function<void()> fn, ClipRef owner = {});
  TimerId setTimeout(std::int64_t delayMs, std::function<void()> fn, ClipRef owner = {});
  void cancelTimer(TimerId id);
  bool timerActive(TimerId id) const;
  // How many timers, delays and tweens have been started so far.
  std::uint64_t armedCount() const { return armed_; }

  // ---- tweens ----
  // Animates a property from its current value to `target` over durationMs
  // with the default easing (ease-out quadratic), then calls onComplete once.
  // A new tween of the same clip and property replaces the running one, whose
  // callback is then never called. Dropped if the clip is destroyed.
  TweenId tween(Clip& clip, TweenProp prop, double target, std::int64_t durationMs,
                std::function<void()> onComplete = {});
  void cancelTween(TweenId id);
  bool tweenActive(TweenId id) const;
  static double ease(double t);  // default easing on 0..1

  // ---- passing movements of a picture ----
  // Moves and turns the clip's drawing (Clip::nudge) by `at(elapsed ms)` for
  // durationMs, then puts it back; a new one on the same clip replaces the
  // running one. It starts no timer or tween and changes nothing a hit test, a
  // frame script or the game's state reads; it ends with its clip.
  using NudgeCurve = std::function<Clip::Nudge(double elapsedMs)>;
  void nudge(Clip& clip, std::int64_t durationMs, NudgeCurve at);
  bool nudging(const Clip& clip) const;
  bool anyNudging() const { return !nudges_.empty(); }

  // Called at the end of every tick, once its input, timers, tweens and clips
  // have run (the game looks there at what the tick changed).
  std::function<void()> afterTick;

  // ---- misc ----
  // Debug log lines (free text, no effect on play); a backend may print them.
  void log(const std::string& line);
  std::function<void(const std::string&)> logSink;

 private:
  friend class Clip;
  struct Timer {
    TimerId id;
    std::int64_t dueUs;
    std::int64_t periodUs;  // 0 = one-shot
    std::uint64_t seq;      // start order, for ties
    bool hasOwner;
    ClipRef owner;
    std::function<void()> fn;
  };
  struct Tween {
    TweenId id;
    ClipRef clip;
    TweenProp prop;
    double from, to;
    std::int64_t startUs, durUs;
    std::function<void()> done;
  };
  struct Nudging {
    ClipRef clip;
    std::int64_t startUs, durUs;
    NudgeCurve at;
  };
  void tick();  // at the current time
  void runNudges();
  void runTimers();
  void runTweens();
  void advanceClips();
  void dispatchDown(Vec2 p);
  void dispatchUp(Vec2 p);
  std::uint64_t nextId() { return ++idCounter_; }
  void setProp(Clip& c, TweenProp p, double v);
  static double getProp(const Clip& c, TweenProp p);

  const ArtLibrary& art_;
  const ScriptRegistry& scripts_;
  ClipClass textClass_;
  std::shared_ptr<Clip> root_;
  std::int64_t nowUs_ = 0;
  std::uint64_t ticks_ = 0;
  std::uint64_t idCounter_ = 0;
  std::uint64_t timerSeq_ = 0;
  std::uint64_t armed_ = 0;
  std::vector<Timer> timers_;
  std::vector<Tween> tweens_;
  std::vector<Nudging> nudges_;
  std::deque<PointerEvent> input_;
  Vec2 pointer_{-1, -1};
  std::vector<ClipRef> pressChain_;
  bool pointerDown_ = false;
};

}  // namespace rt
