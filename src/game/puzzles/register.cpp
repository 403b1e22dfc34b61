// One module per kind of puzzle, joined to the shared life here.
#include <string>

#include "game/puzzles/dial_lock.h"
#include "game/puzzles/life.h"
#include "game/puzzles/linked_wheels.h"
#include "game/puzzles/path_grid.h"
#include "game/puzzles/press_sequence.h"
#include "game/puzzles/puzzles.h"
#include "game/puzzles/rotating_tiles.h"
#include "game/puzzles/turntable.h"
#include "game/state/rooms.h"

namespace puzzles {

namespace {

ViewSetUp viewOf(Kind kind) {
  switch (kind) {
    case Kind::DialLock:
      return dialLockView;
    case Kind::PressSequence:
      return pressSequenceView;
    case Kind::SocketsAndDials:
      return dialLockView;  // after its socket stage
    case Kind::RotatingTiles:
      return rotatingTilesView;
    case Kind::PathGrid:
      return pathGridView;
    case Kind::TurntableSwap:
      return turntableView;
    case Kind::SocketsAndWheels:
      return linkedWheelsView;  // after its socket stage
    default:
      return nullptr;
  }
}

// Class of child `name` of class `cls` in the library, or "".
std::string childClass(const rt::ArtLibrary& lib, const std::string& cls, const std::string& name) {
  const rt::ClipClass* c = lib.find(cls);
  if (!c) return "";
  for (const rt::ChildDecl& d : c->children)
    if (d.name == name) return d.cls;
  return "";
}

// The class of the close-up m<K> of the puzzle's room, or "".
std::string closeupClass(const rt::ArtLibrary& lib, const PuzzleRow& row) {
  const state::Room* room = state::roomByScene(row.scene);
  return room ? childClass(lib, std::string(room->controller), "m" + std::to_string(row.closeup)) : "";
}

// The places m1..m4 and the carriers with a picture for every cup and an empty
// one; the tray's sensors, each carrier's own; the turn button.
void addTurntable(rt::ArtRequirements& req, const rt::ArtLibrary& lib, const PuzzleRow& row) {
  const std::string cls(row.cls);
  req.cls(kTrayClass);
  req.child(cls, kTrayChild);
  req.child(cls, kTurnChild);
  for (int n = 1; n <= kPlaces; ++n) {
    const std::string name = "m" + std::to_string(n);
    req.child(cls, name);
    if (const std::string piece = childClass(lib, cls, name); !piece.empty()) req.frame(piece, kEmpty);
  }
  for (const char* sensor : {"s1", "s2"}) req.child(kTrayClass, sensor);
  for (int n = 1; n <= kCarriers; ++n) {
    const std::string name = "m" + std::to_string(n);
    req.child(kTrayClass, name + "/s1");
    if (const std::string piece = childClass(lib, kTrayClass, name); !piece.empty()) req.frame(piece, kEmpty);
  }
}

void addControls(rt::ArtRequirements& req, const rt::ArtLibrary& lib, const PuzzleRow& row) {
  const std::string cls(row.cls);
  if (row.kind == Kind::PressSequence) {
    for (const char* name : {"d1", "d2"}) {
      req.child(cls, name);
      // Up and pressed.
      if (const std::string button = childClass(lib, cls, name); !button.empty()) req.frame(button, 2);
    }
    return;
  }
  if (row.kind == Kind::RotatingTiles || row.kind == Kind::PathGrid) {
    for (int i = 1; i <= kTiles; ++i) {
      const std::string name = "m" + std::to_string(i);
      req.child(cls, name);
      // A node is lit on its frame 2.
      if (row.kind == Kind::PathGrid)
        if (const std::string node = childClass(lib, cls, name); !node.empty()) req.frame(node, 2);
    }
    if (row.kind == Kind::PathGrid) {
      req.child(cls, kPathLayerChild);
      req.cls(kPathLayerClass);
    }
    return;
  }
  if (row.kind == Kind::TurntableSwap) {
    addTurntable(req, lib, row);
    return;
  }
  if (row.kind == Kind::SocketsAndWheels) {
    for (int n = 1; n <= kWheels; ++n) req.child(cls, "r" + std::to_string(n));
    return;
  }
  for (std::size_t i = 0; i < row.faces.size(); ++i) {
    const std::string name = "d" + std::to_string(i + 1);
    req.child(cls, name);
    // Every dial has at least as many faces as its target.
    if (const std::string dial = childClass(lib, cls, name); !dial.empty()) req.frame(dial, row.faces[i]);
  }
  if (row.hint) req.child(cls, kHintChild);
}

}  // namespace

bool kindBuilt(Kind kind) {
  return viewOf(kind) != nullptr;
}

void registerPuzzles(rt::ScriptRegistry& scripts, const Env& env) {
  for (const PuzzleRow& row : catalogue()) {
    if (row.kind == Kind::TurntableSwap) {
      registerTurntable(scripts, row, env);  // with its tray's own behaviour
    } else if (row.kind == Kind::SocketsAndWheels) {
      registerLinkedWheels(scripts, row, env);
    } else if (ViewSetUp setUp = viewOf(row.kind)) {
      registerLife(scripts, row, env, setUp);
    }
  }
}

void addRequirements(rt::ArtRequirements& req, const rt::ArtLibrary& lib) {
  for (const PuzzleRow& row : catalogue()) {
    if (!kindBuilt(row.kind)) continue;
    const std::string cls(row.cls);
    req.cls(cls);
    req.frame(cls, row.frames.reward);
    req.child(cls, std::string(row.opener));
    req.child(cls, kBackChild);
    for (const Reward& r : row.rewards) req.child(cls, r.pt);
    addControls(req, lib, row);
    for (std::size_t i = 0; i < row.sockets.size(); ++i) {
      req.child(cls, "s" + std::to_string(i + 1));
      req.child("Ads", "pannals/content/md" + std::to_string(row.sockets[i].item));
    }
    if (!row.sockets.empty()) req.child(cls, "mc1");  // the socket stage's target area
    for (const Effect& e : row.effects)
      if (e.item > 0) req.child("Ads", "pannals/content/md" + std::to_string(e.item));
    if (const std::string closeup = closeupClass(lib, row); !closeup.empty()) req.child(closeup, kBackChild);
  }
}

}  // namespace puzzles
