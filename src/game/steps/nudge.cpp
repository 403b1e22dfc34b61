// The nudge answer and its card.
#include "game/steps/nudge.h"

#include <algorithm>
#include <cstdlib>

#include "runtime/font.h"

namespace steps {

namespace {

constexpr const char* kAnswerClass = "NudgeButton";
constexpr const char* kCard = "nudgeCard";
constexpr const char* kCardClass = "NudgeCard";
constexpr const char* kCardText = "nudge";
// The card's text area, in the card's coordinates: its middle and its height,
// and the smallest size a long line may shrink to so that it fits.
constexpr double kTextMiddle = 272;
constexpr double kTextRoom = 250;
constexpr double kSmallestSize = 13;

// What the card says when no step is possible (the proof keeps it from happening).
constexpr const char* kNothing = "Look round the house again: something has been missed.";

// The text broken into lines no wider than the field's box.
std::string wrapped(const std::string& text, const rt::TextStyle& style, const rt::Font* font) {
  if (!font || style.width <= 0) return text;
  std::string out, line;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && font->measure(longer, style.size) > style.width) {
      out += line + "\n";
      line = word;
    } else {
      line = longer;
    }
    at = end + 1;
  }
  return out + line;
}

}  // namespace

bool GameView::done(int step) const {
  return state::isDone(v_, m_.steps[static_cast<std::size_t>(step)].done);
}

bool GameView::holds(int item) const {
  if (const auto it = m_.items.find(item); it != m_.items.end() && it->second.counted())
    return v_.BlackCount > 0;
  return std::find(v_.array.begin(), v_.array.end(), item) != v_.array.end();
}

bool GameView::live(Place p) const {
  if (p.closeup <= 0) return true;
  const state::List* list = v_.hotspots(p.scene);
  if (!list) return false;
  return std::any_of(list->begin(), list->end(),
                     [&](const state::Elem& e) { return state::isNumber(e, p.closeup); });
}

int nextStep(const Model& m, const View& v, int scene) {
  int best = -1, bestDistance = 0;
  for (std::size_t i = 0; i < m.steps.size(); ++i) {
    if (!possible(m, static_cast<int>(i), v)) continue;
    const Place p = m.steps[i].place;
    const int distance = p.closeup == kPanel ? 0 : std::abs(p.scene - scene);
    if (best < 0 || distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

Nudge::Nudge(context::Context& ctx, services::Walkthrough& walkthrough, const Model& model)
    : ctx_(ctx), walkthrough_(walkthrough), model_(model) {}

void Nudge::registerScripts(rt::ScriptRegistry& scripts) {
  scripts.on(kAnswerClass, 1, [this](rt::Clip& c) {
    c.buttonMode = true;
    c.onTap("nudge_fun", [this](rt::Clip&) { nudge(); });
  });
  scripts.on(kCardClass, 1,
             [this](rt::Clip& c) { c.onTap("nudgeClose_fun", [this](rt::Clip&) { close(); }); });
}

platform::Store* Nudge::store() const {
  if (!store_ && ctx_.platform.stores) store_ = ctx_.platform.stores->open(kNudgeStore);
  return store_.get();
}

int Nudge::used() const {
  platform::Store* s = store();
  if (!s) return 0;
  const auto v = s->get(kNudgesUsedKey);
  // A count the game did not write counts as none.
  if (!v || !v->is_number_integer()) return 0;
  const auto n = v->get<long long>();
  return n < 0 || n > 1'000'000 ? 0 : static_cast<int>(n);
}

void Nudge::newGame() {
  step_ = -1;
  tier_ = 0;
  if (platform::Store* s = store(); s && used() != 0) {
    s->set(kNudgesUsedKey, 0);
    s->flush();
  }
}

void Nudge::nudge() {
  // The dialog closes as on No: the clock runs again, the music comes back.
  walkthrough_.videoNo_Fun();
  const state::MyVar& v = ctx_.myVar;
  const state::Room* room = state::roomByFrame(v.lastFrame);
  const GameView view(model_, v);
  const int next = nextStep(model_, view, room ? room->scene : 1);
  if (next < 0) {
    step_ = -1;
    show(kNothing);
    return;
  }
  if (next == step_) {
    tier_ = std::min(tier_ + 1, 2);
  } else {
    step_ = next;
    tier_ = 0;
  }
  const StepRow& row = model_.steps[static_cast<std::size_t>(next)].row;
  show(std::string(tier_ == 0 ? row.where : tier_ == 1 ? row.what : row.how));
  if (platform::Store* s = store()) {
    s->set(kNudgesUsedKey, used() + 1);
    s->flush();
  }
  ctx_.runtime.log("nudge: " + describe(model_, next) + ", line " + std::to_string(tier_ + 1));
}

void Nudge::show(const std::string& text) {
  line_ = text;
  rt::Clip* card = ctx_.named(kCard);
  if (!card) return;
  rt::Clip* t = card->child(kCardText);
  rt::TextField* f = t ? t->textField() : nullptr;
  const rt::Font* font = f ? ctx_.runtime.art().font(f->style.font) : nullptr;
  if (f && font) {
    // The art's size, smaller only for a line too long for the card.
    if (artSize_ <= 0) artSize_ = f->style.size;
    f->style.size = artSize_;
    std::string lines = wrapped(text, f->style, font);
    while (font->blockHeight(lines, f->style) > kTextRoom && f->style.size > kSmallestSize) {
      f->style.size -= 1;
      lines = wrapped(text, f->style, font);
    }
    t->setText(std::string());  // the outlines are made again at the size now set
    t->setText(lines);
    t->y = kTextMiddle - font->blockHeight(lines, f->style) / 2;
  } else if (t) {
    t->setText(text);
  }
  card->visible = true;
}

void Nudge::close() {
  line_.clear();
  if (rt::Clip* card = ctx_.named(kCard)) card->visible = false;
}

}  // namespace steps
