// The local provider: three services over one small clip tree of its own.
#include "backends/native/local_services.h"

#include <algorithm>
#include <chrono>

#include "runtime/art/loader.h"

namespace native {

namespace {

// Plays the part of an advertising and rating provider with clips from a runtime of its own. The
// game calls one of three services, which shows a clip or starts a timer on that runtime and
// reports back to its listeners as events. load() has to succeed before a service is asked for
// anything timed, because it creates the runtime, and the timers fire only as advanceTo() moves
// its clock. Pointer events are offered to takesPointer() first; those it claims go to pointer(),
// which sets off the buttons that load() has armed.
constexpr const char* kRateStore = "localRatePrompt";

// The provider's art: its manifest stands in sdk/, its files are named from the asset folder's root.
class SdkAssets : public platform::AssetSource {
 public:
  explicit SdkAssets(platform::AssetSource& inner) : inner_(inner) {}
  std::optional<std::string> read(const std::string& path, std::string* why) override {
    return inner_.read(path == "manifest.json" ? "sdk/manifest.json" : path, why);
  }
  std::string describe(const std::string& path) const override {
    return inner_.describe(path == "manifest.json" ? "sdk/manifest.json" : path);
  }

 private:
  platform::AssetSource& inner_;
};

// Whole days since 1970, changing at midnight UTC and not local time: 36 hours after the epoch
// give 36 / 24 = 1.
std::int64_t systemToday() {
  using namespace std::chrono;
  return duration_cast<hours>(system_clock::now().time_since_epoch()).count() / 24;
}

}  // namespace

// ---- the banner and interstitial service ----

class LocalServices::Ads : public platform::AdService {
 public:
  explicit Ads(LocalServices& s) : s_(s) {}
  bool supported() const override { return true; }
  void init(const std::string& unitId) override { s_.log("banner and interstitial service for " + unitId); }

  void showBanner(platform::BannerKind kind) override {
    // Each call of showBanner() or destroyBanner() takes a new number, and the timer remembers the
    // one it began with. After show (1) and destroy (2) the timer finds 1 against 2 and ends
    // without an event.
    const int generation = ++bannerGeneration_;
    s_.runtime_->setTimeout(s_.timings_.bannerMs, [this, kind, generation] {
      if (generation != bannerGeneration_) return;  // destroyed or replaced meanwhile
      // The network is looked at when the timer fires and not when the banner was asked for, so a
      // connection lost in between gives "failed".
      if (!s_.device_.networkActive()) return s_.emit(listeners_, {"failed", "banner", 0});
      if (rt::Clip* b = s_.clip("banner")) {
        b->gotoAndStop(kind == platform::BannerKind::Adaptive ? "adaptive" : "standard");
        b->visible = true;
      }
      s_.emit(listeners_, {"received", "banner", 0});
    });
  }
  void destroyBanner() override {
    ++bannerGeneration_;
    if (rt::Clip* b = s_.clip("banner")) b->visible = false;
  }

  // The state runs from idle to loading_ to ready_ and back to idle once shown. False means that
  // this call started nothing; true promises one "received" or "failed" event when its timer
  // fires.
  bool loadInterstitial(const std::string& unitId) override {
    // One load at a time, as the networks allow; a loaded one waits to be shown.
    if (loading_ || ready_) return false;
    loading_ = true;
    s_.log("loading an interstitial for " + unitId);
    s_.runtime_->setTimeout(s_.timings_.interstitialMs, [this] {
      // Cleared before the network test, so that a failed load can be tried again.
      loading_ = false;
      if (!s_.device_.networkActive()) return s_.emit(listeners_, {"failed", "interstitial", 0});
      ready_ = true;
      s_.emit(listeners_, {"received", "interstitial", 0});
    });
    return true;
  }
  bool interstitialReady() const override { return ready_; }
  void showInterstitial() override {
    // A second interstitial may be loaded while the first is still on screen; this test then
    // leaves it ready instead of using it up.
    if (!ready_ || s_.interstitialShown()) return;
    // Given up at showing and not at closing, so the next load may begin while this one is
    // visible.
    ready_ = false;
    s_.showModal("interstitial", true);
    s_.emit(listeners_, {"presented", "interstitial", 0});
  }
  void closed() {
    s_.showModal("interstitial", false);
    s_.emit(listeners_, {"dismissed", "interstitial", 0});
  }
  void onEvent(platform::ServiceListener fn) override { listeners_.push_back(std::move(fn)); }

 private:
  LocalServices& s_;
  std::vector<platform::ServiceListener> listeners_;
  int bannerGeneration_ = 0;
  bool loading_ = false;
  bool ready_ = false;
};

// ---- the video ad service ----

class LocalServices::Video : public platform::VideoAdService {
 public:
  explicit Video(LocalServices& s) : s_(s) {}
  bool supported() const override { return true; }
  // Requests are later compared with the zone kept here; the consent values are only logged.
  void configure(const std::string& appId, const std::string& zoneId, bool consentRequired,
                 const std::string& consentString) override {
    zone_ = zoneId;
    s_.log("video service for " + appId + ", zone " + zoneId +
           (consentRequired ? ", consent " + consentString : ""));
  }
  void request(const std::string& zoneId) override {
    s_.runtime_->setTimeout(s_.timings_.videoFillMs, [this, zoneId] {
      // The zone is compared when the timer fires, so a configure() made after the request still
      // counts. A refusal carries 0 as its advertisement number.
      if (!s_.device_.networkActive() || zoneId != zone_)
        return s_.emit(listeners_, {"notfilled", zoneId, 0});
      // Counted up before use, so numbers begin at 1 and 0 stays free to mean no advertisement.
      const std::uint64_t ad = ++lastAd_;
      delivered_.insert(ad);
      s_.emit(listeners_, {"filled", zoneId, ad});
    });
  }
  // erase() tests and uses up the number in one step: after "filled" with 1, show(1) plays it and
  // another show(1) finds nothing.
  void show(std::uint64_t ad) override {
    // Each delivered advertisement plays once.
    if (!delivered_.erase(ad) || s_.videoShown()) return s_.log("no such video advertisement to show");
    // Set before countdown(), whose timer captures it to recognise its own video.
    playing_ = ad;
    left_ = s_.timings_.videoSeconds;
    s_.showModal("video", true);
    // Hidden again for each video, since the countdown of an earlier one has left it visible.
    if (rt::Clip* c = s_.clip("video/close")) c->visible = false;
    countdown();
    s_.emit(listeners_, {"opened", zone_, ad});
  }
  void closed() {
    s_.showModal("video", false);
    s_.emit(listeners_, {"closed", zone_, playing_});
    playing_ = 0;
  }
  void onEvent(platform::ServiceListener fn) override { listeners_.push_back(std::move(fn)); }

 private:
  // One step of the countdown a second; at 0 the close control shows.
  void countdown() {
    // At least 1, so that a length of 0 seconds does not divide by zero below.
    const int total = std::max(1, s_.timings_.videoSeconds);
    // The bar grows as time runs out: with 5 seconds in all it is 0 at the start, 1 - 2/5 = 0.6
    // with 2 left, and 1 at the end.
    if (rt::Clip* bar = s_.clip("video/bar")) bar->scaleX = 1.0 - static_cast<double>(left_) / total;
    if (rt::Clip* count = s_.clip("video/count")) {
      count->setText(left_ > 0 ? "The advertisement ends in " + std::to_string(left_) + " s"
                               : "You may close the advertisement");
    }
    if (left_ <= 0) {
      if (rt::Clip* c = s_.clip("video/close")) c->visible = true;
      return;
    }
    --left_;
    // The timer keeps the number of its video and does nothing once playing_ holds another, so a
    // leftover step cannot speed up the countdown of a later video.
    s_.runtime_->setTimeout(1000, [this, ad = playing_] {
      if (ad == playing_) countdown();
    });
  }

  LocalServices& s_;
  std::vector<platform::ServiceListener> listeners_;
  std::string zone_;
  std::uint64_t lastAd_ = 0, playing_ = 0;
  // Numbers reported as "filled" and not yet used by show().
  std::set<std::uint64_t> delivered_;
  int left_ = 0;
};

// ---- the rating prompt ----

// Conditions, from the three numbers it is created with: the prompt shows at a
// launch once `first` days have passed since the first launch and `second`
// launches have been counted since the first launch or since it last showed
// (so every `second`-th launch while it goes unanswered), and, after "Ask Me
// Later", once `third` days have passed and `second` further launches have
// been counted. Never after "Rate Now" or "Don't ask again"; never without a
// network ("notdisplayed": it is still due at the next launch). A tap on the
// dimmed screen around its card closes it as "Ask Me Later" does, so a tap
// meant for the game beneath (the title's Play) visibly does something.
class LocalServices::Rating : public platform::RatingService {
 public:
  explicit Rating(LocalServices& s) : s_(s) {}
  bool supported() const override { return true; }
  // Has to come before launched(), which does nothing until the store is open and the three
  // conditions are known.
  void create(const platform::RatePromptValues& v) override {
    values_ = v;
    created_ = true;
    store_ = s_.stores_.open(kRateStore);
    // Checked before it counts anything: days since 1970, launches counted.
    using Kind = platform::StoredKey::Kind;
    // The upper bounds also keep the additions and subtractions in launched() far from overflow.
    constexpr std::int64_t kDays = 10'000'000, kLaunches = 1'000'000'000;
    platform::setAsideUnlessKeysFit(*store_, {{"firstDay", Kind::WholeNumber, 0, kDays},
                                              {"laterDay", Kind::WholeNumber, 0, kDays},
                                              {"launches", Kind::WholeNumber, 0, kLaunches},
                                              {"done", Kind::Flag}});
    // The text clips are optional: load() does not insist on them, so one that is absent is passed
    // over.
    if (rt::Clip* t = s_.clip("rate/title")) t->setText(v.title);
    if (rt::Clip* t = s_.clip("rate/message")) t->setText(v.message);
    if (rt::Clip* t = s_.clip("rate/rateNow/label")) t->setText(v.rateLabel);
    if (rt::Clip* t = s_.clip("rate/later/label")) t->setText(v.laterLabel);
    if (rt::Clip* t = s_.clip("rate/never/label")) t->setText(v.neverLabel);
  }
  // Meant to be called once per launch, as each call counts one. The count is saved even when the
  // prompt has been answered for good or is not yet due.
  void launched() override {
    if (!created_) return;
    const std::int64_t today = s_.today_();
    // Written at the first launch only, so later days are measured from it; it also ensures that
    // the unguarded read of firstDay below finds a value.
    if (!number("firstDay")) store_->set("firstDay", today);
    const std::int64_t launches = number("launches").value_or(0) + 1;
    store_->set("launches", launches);
    store_->flush();
    if (flag("done")) return;
    const auto later = number("laterDay");
    // With first 3, second 5 and third 2, and a first launch on day 100, a fifth launch on day 102
    // is too early (2 < 3) and a sixth on day 103 shows the prompt. Answered "later" that day, it
    // needs 5 more launches and day 105 at the earliest.
    const bool due = launches >= std::max<std::int64_t>(1, values_.second) &&
                     today - *number("firstDay") >= values_.first &&
                     (!later || today - *later >= values_.third);
    if (!due) return;
    if (!s_.device_.networkActive()) return s_.emit(listeners_, {"notdisplayed", "", 0});
    // The count starts again each time it shows.
    store_->set("launches", 0);
    // Saved before the prompt appears, so a game that is killed while it is open does not show it
    // again at the very next launch.
    store_->flush();
    s_.showModal("rate", true);
    s_.emit(listeners_, {"displayed", "", 0});
  }
  void openRatingPage() override {
    if (s_.openRatingPage_) s_.openRatingPage_();
  }
  // The choice is also the type of the event sent. load() passes "rated", "later" or "never";
  // whatever is not "later" ends the prompt for good.
  void answered(const std::string& choice) {
    s_.showModal("rate", false);
    if (choice == "later") {
      store_->set("laterDay", s_.today_());
      store_->set("launches", 0);
    } else {
      store_->set("done", true);
    }
    // Comes before the rating page is opened, so the answer is on disk even if the player does not
    // return to the game.
    store_->flush();
    if (choice == "rated") openRatingPage();
    s_.emit(listeners_, {choice, "", 0});
  }
  void onEvent(platform::ServiceListener fn) override { listeners_.push_back(std::move(fn)); }

 private:
  // A value of another type reads as absent, so callers need only one fallback.
  std::optional<std::int64_t> number(const char* key) const {
    const auto v = store_->get(key);
    if (!v || !v->is_number_integer()) return std::nullopt;
    return v->get<std::int64_t>();
  }
  bool flag(const char* key) const {
    const auto v = store_->get(key);
    return v && v->is_boolean() && v->get<bool>();
  }

  LocalServices& s_;
  std::vector<platform::ServiceListener> listeners_;
  platform::RatePromptValues values_;
  bool created_ = false;
  // Null until create(); launched() tests created_ before touching it.
  std::shared_ptr<platform::Store> store_;
};

// ---- the provider ----

LocalServices::LocalServices(platform::AssetSource& assets, platform::StoreProvider& stores,
                             platform::Device& device, std::function<void()> openRatingPage,
                             std::function<void(const std::string&)> log, std::function<std::int64_t()> today,
                             LocalTimings timings)
    : assets_(assets),
      stores_(stores),
      device_(device),
      openRatingPage_(std::move(openRatingPage)),
      log_(std::move(log)),
      today_(today ? std::move(today) : systemToday),
      timings_(timings),
      ads_(std::make_unique<Ads>(*this)),
      video_(std::make_unique<Video>(*this)),
      rating_(std::make_unique<Rating>(*this)) {
  // Calling an empty std::function throws, so a do-nothing one takes its place and log calls need
  // no test.
  if (!log_) log_ = [](const std::string&) {};
}

LocalServices::~LocalServices() {
  // Timers hold the services: the clips and timers go first.
  runtime_.reset();
}

// Builds the clip tree, checks it and then connects its buttons. If the check fails the runtime is
// dropped again, and clip() gives null from then on.
bool LocalServices::load(std::string* error) {
  SdkAssets sdk(assets_);
  auto art = rt::loadArtLibrary(sdk, error);
  if (!art) return false;
  // The runtime is built on the members art_ and scripts_, so the loaded art moves into its member
  // first; the local result ends with this function.
  art_ = std::move(*art);
  runtime_ = std::make_unique<rt::Runtime>(art_, scripts_);
  if (!runtime_->createRoot("LocalSdk")) {
    *error = sdk.describe("manifest.json") + ": no class LocalSdk";
    runtime_.reset();
    return false;
  }
  // Checked up front so that arm() can use its clips without a null test, and so that art lacking
  // a part is reported by name at loading and not at the first use.
  for (const char* name :
       {"banner", "interstitial", "video", "rate", "interstitial/close", "video/close", "video/count",
        "video/bar", "rate/veil", "rate/rateNow", "rate/later", "rate/never"}) {
    if (!clip(name)) {
      *error = sdk.describe("manifest.json") + ": LocalSdk has no " + name;
      runtime_.reset();
      return false;
    }
  }
  auto arm = [this](const char* path, std::function<void()> fn) {
    rt::Clip* c = clip(path);
    c->buttonMode = true;
    c->onTap("local", [fn = std::move(fn)](rt::Clip&) { fn(); });
  };
  arm("interstitial/close", [this] { ads_->closed(); });
  arm("video/close", [this] { video_->closed(); });
  arm("rate/rateNow", [this] { rating_->answered("rated"); });
  arm("rate/later", [this] { rating_->answered("later"); });
  // The veil is no button (no hand over it), but a tap on it closes the prompt.
  clip("rate/veil")->onTap("local", [this](rt::Clip&) { rating_->answered("later"); });
  arm("rate/never", [this] { rating_->answered("never"); });
  return true;
}

platform::AdService& LocalServices::ads() {
  return *ads_;
}
platform::VideoAdService& LocalServices::video() {
  return *video_;
}
platform::RatingService& LocalServices::rating() {
  return *rating_;
}

// Follows the path one name at a time: "rate/later/label" asks the root for rate, that for later,
// and that for label. A step that is not found gives null, as does a call before load(), so
// callers test the result.
rt::Clip* LocalServices::clip(const std::string& path) const {
  if (!runtime_ || !runtime_->root()) return nullptr;
  rt::Clip* c = runtime_->root();
  std::size_t from = 0;
  while (c && from <= path.size()) {
    const std::size_t slash = path.find('/', from);
    c = c->child(
        std::string_view(path).substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
  return c;
}

// Logs the type and subject, such as "failed banner", then calls the listeners in the order they
// registered. One added during the calls hears only later events.
void LocalServices::emit(std::vector<platform::ServiceListener>& to, const platform::ServiceEvent& e) {
  log(e.type + (e.about.empty() ? "" : " " + e.about));
  const auto copy = to;  // a listener may register another
  for (const auto& f : copy)
    if (f) f(e);
}

// The clip's visibility is the only record that a modal is open: the Shown() queries read it back,
// and takesPointer() decides by them.
void LocalServices::showModal(const std::string& name, bool on) {
  if (rt::Clip* c = clip(name)) c->visible = on;
}

void LocalServices::advanceTo(std::int64_t timeUs) {
  // A time equal to or before the runtime's clock is ignored, so the clock never runs backwards.
  if (runtime_ && timeUs > runtime_->nowUs()) runtime_->advanceTo(timeUs);
}

bool LocalServices::bannerShown() const {
  const rt::Clip* c = clip("banner");
  return c && c->visible;
}
bool LocalServices::interstitialShown() const {
  const rt::Clip* c = clip("interstitial");
  return c && c->visible;
}
bool LocalServices::videoShown() const {
  const rt::Clip* c = clip("video");
  return c && c->visible;
}
bool LocalServices::promptShown() const {
  const rt::Clip* c = clip("rate");
  return c && c->visible;
}

// The owner is settled when the pointer goes down and holds until it is released or cancelled. A
// drag that leaves the banner is therefore not split with the game, and a gesture begun in the
// game stays there even if an advertisement opens under it.
bool LocalServices::takesPointer(const rt::PointerEvent& e) {
  if (!runtime_) return false;
  using Kind = rt::PointerEvent::Kind;
  if (e.kind == Kind::Down) {
    const bool modal = interstitialShown() || videoShown() || promptShown();
    // An open modal claims the whole screen, including places without a control; the banner claims
    // only points where something is hit, so the game beside it stays playable.
    pointerOwner_ = modal || (bannerShown() && runtime_->hitTarget(e.stage) != nullptr);
    return *pointerOwner_;
  }
  // Events without a press before them, such as a hovering mouse, go to the game. The answer is
  // taken before the reset below, so the release still reaches the owner of the press.
  const bool mine = pointerOwner_.value_or(false);
  if (e.kind == Kind::Up || e.kind == Kind::Cancel) pointerOwner_.reset();
  return mine;
}

// Does not ask who owns the event: callers check takesPointer() first, as tap() does. The input is
// processed at once, so tap handlers run inside this call.
void LocalServices::pointer(const rt::PointerEvent& e) {
  if (!runtime_) return;
  runtime_->pushPointer(e);
  runtime_->processInput();
}

// Sends a press and a release at the centre of the clip through the same path as real input, so a
// clip lying over that point may receive them instead. True says only that the clip exists and is
// itself marked visible, not that a handler ran.
bool LocalServices::tap(const std::string& path) {
  rt::Clip* c = clip(path);
  if (!c || !c->visible) return false;
  const rt::Vec2 p = c->stageBounds().centre();
  for (auto kind : {rt::PointerEvent::Kind::Down, rt::PointerEvent::Kind::Up}) {
    const rt::PointerEvent e{kind, p};
    if (takesPointer(e)) pointer(e);
  }
  return true;
}

// Null has two meanings: nothing was chosen, in which case *error is left untouched, or load()
// failed and was given error for the reason.
std::unique_ptr<LocalServices> loadLocalServices(platform::AssetSource& assets,
                                                 platform::StoreProvider& stores, platform::Device& device,
                                                 const LocalProviderChoice& choice,
                                                 std::function<void(const std::string&)> log,
                                                 std::string* error) {
  if (!choice.any()) return nullptr;
  auto local = std::make_unique<LocalServices>(assets, stores, device, choice.openRatingPage, std::move(log));
  if (!local->load(error)) return nullptr;
  return local;
}

}  // namespace native
