// The app's lifecycle and connectivity. Pausing, saving and the offline pop-up
// are not built yet: these are the places where they come in.
#include "game/device/lifecycle.h"

namespace device {

void Lifecycle::isConnectionOn() {
  // The online verdict, the offline pop-up and the banner's return come with connectivity.
}

void Lifecycle::onResume() {
  // Resuming the clocks and the music comes with the lifecycle handling.
}

void Lifecycle::handleActivate() {}

void Lifecycle::handleDeactivate() {
  // Pausing and saving the game comes with the saved game.
}

void Lifecycle::handleKeys(const std::string& key) {
  ctx_.runtime.log("key " + key);
}

}  // namespace device
