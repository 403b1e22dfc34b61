// The path grid's puzzle view: the neighbour tables decide which tap extends
// the path; the check compares the recorded names with the solution after
// every tap, also a tap that changed nothing.
#include "game/puzzles/path_grid.h"

#include <string>

#include "game/puzzles/life.h"

namespace puzzles {

const std::array<NodeNeighbours, kNodes>& nodeNeighbours() {
  static const std::array<NodeNeighbours, kNodes> table = {{
      {1, 2, 1, 1, 5},
      {2, 3, 1, 2, 6},
      {3, 4, 2, 3, 7},
      {4, 4, 3, 4, 8},
      {5, 6, 5, 1, 9},
      {6, 7, 5, 2, 10},
      {7, 8, 6, 3, 11},
      {8, 8, 7, 4, 12},
      {9, 10, 9, 5, 13},
      {10, 11, 9, 6, 14},
      {11, 12, 10, 7, 15},
      {12, 12, 11, 8, 16},
      {13, 14, 13, 9, 13},
      {14, 15, 13, 10, 14},
      {15, 16, 14, 11, 15},
      {16, 16, 15, 12, 16},
  }};
  return table;
}

namespace {

// Node numbers are 1..16, read from the instance name ("m7").
int nodeNumber(const rt::Clip& node) {
  const std::string& n = node.name();
  if (n.size() < 2 || n[0] != 'm') return 0;
  int num = 0;
  for (std::size_t k = 1; k < n.size(); ++k) {
    if (n[k] < '0' || n[k] > '9') return 0;
    num = num * 10 + (n[k] - '0');
  }
  return num >= 1 && num <= kNodes ? num : 0;
}

// `num` is one of the four neighbours of node `end` (the node itself where the
// tables name it).
bool isNeighbour(int end, int num) {
  if (end < 1 || end > kNodes) return false;
  const NodeNeighbours& n = nodeNeighbours()[static_cast<std::size_t>(end - 1)];
  return num == n.next || num == n.previous || num == n.above || num == n.below;
}

void erasePath(PuzzleFields& f) {
  if (const auto con = f.con.lock(); con && !con->destroyed()) con->graphics().clear();
}

void freezeNodes(rt::Clip& puzzle) {
  for (int a = 1; a <= kNodes; ++a) {
    if (rt::Clip* node = numbered(puzzle, "m", a)) {
      node->buttonMode = false;
      node->removeTap(kNodeHandler);
    }
  }
}

// The accepted step from the path end to `temp`: recorded, drawn and glowing.
void drawStep(PuzzleFields& f, rt::Clip& end, rt::Clip& temp) {
  f.str += temp.name();
  if (const auto con = f.con.lock(); con && !con->destroyed()) {
    rt::Graphics& g = con->graphics();
    g.moveTo(end.x, end.y);
    g.lineTo(temp.x, temp.y);
    con->glow = rt::Glow{.color = rt::Color::rgb(kLineColour), .blur = kGlowBlur, .strength = kGlowStrength};
  }
}

// DiscountFunDone: the path grows by the tapped node where it may, then the check.
void DiscountFunDone(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  auto* f = puzzle.as<PuzzleFields>();
  if (!f || f->solved) return;
  const auto node = f->Dclip.lock();
  if (!node || node->destroyed()) return;
  if (node->currentFrame() == 1) {
    if (!f->secondclip.lock()) {  // the path's first node
      f->str += node->name();
      node->gotoAndStop(2);
      f->secondclip = node;
    }
    const auto end = f->secondclip.lock();
    if (end && isNeighbour(nodeNumber(*end), nodeNumber(*node))) {
      f->temp = node;
      node->gotoAndStop(2);
    }
    if (const auto temp = f->temp.lock(); temp && end) {
      drawStep(*f, *end, *temp);
      f->secondclip = node;
      f->temp.reset();
    }
  }
  if (f->str != f->str1 || !mayOpen(row, puzzle, env)) return;
  solve(row, puzzle, env, [&puzzle, &env, &row] {
    freezeNodes(puzzle);
    // The lines go as the opening run starts.
    const rt::ClipRef ref = puzzle.ref();
    env.ctx.runtime.setTimeout(
        row.frames.delayMs,
        [ref] {
          if (const auto p = ref.lock(); p && !p->destroyed())
            if (auto* fields = p->as<PuzzleFields>()) erasePath(*fields);
        },
        ref);
  });
}

// FunCall: a tap on a node.
void FunCall(const PuzzleRow& row, rt::Clip& puzzle, rt::Clip& node, const Env& env) {
  if (auto* f = puzzle.as<PuzzleFields>()) f->Dclip = node.ref();
  env.sound.playSound("click");
  DiscountFunDone(row, puzzle, env);
}

// dfun: the lines are erased at once, then back to the closed view.
void leaveGrid(rt::Clip& puzzle) {
  if (auto* f = puzzle.as<PuzzleFields>()) erasePath(*f);
  backToClosedView(puzzle);
}

}  // namespace

void pathGridView(const PuzzleRow& row, rt::Clip& puzzle, const Env& env) {
  auto* f = puzzle.as<PuzzleFields>();
  if (!f) return;
  // A new empty path layer in the container; no path end yet.
  if (rt::Clip* cont = puzzle.child(kPathLayerChild)) {
    rt::Clip* con = cont->addChild(kPathLayerClass, "con");
    if (con) {
      con->mouseEnabled = false;
      con->graphics().lineStyle(kLineWidth, rt::Color::rgb(kLineColour), 1.0);
      f->con = con->ref();
    }
  }
  f->secondclip.reset();
  f->temp.reset();
  f->str.clear();
  f->str1 = std::string(row.sequence);
  // The Down_btn erases the lines before it leads out.
  const rt::ClipRef ref = puzzle.ref();
  if (rt::Clip* b = puzzle.child(kBackChild)) {
    b->removeTap(kBackHandler);
    b->buttonMode = true;
    b->onTap(kBackHandler, [ref](rt::Clip&) {
      if (const auto p = ref.lock(); p && !p->destroyed()) leaveGrid(*p);
    });
  }
  // DiscountFun: every node armed.
  for (int i = 1; i <= kNodes; ++i) {
    rt::Clip* node = numbered(puzzle, "m", i);
    if (!node) continue;
    node->buttonMode = true;
    node->onTap(kNodeHandler, [&row, &env, ref](rt::Clip& self) {
      if (const auto p = ref.lock(); p && !p->destroyed()) FunCall(row, *p, self, env);
    });
  }
}

}  // namespace puzzles
