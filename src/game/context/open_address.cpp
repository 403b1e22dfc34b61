// Opening addresses: only http and https, or a page shipped with the game.
#include "game/context/open_address.h"

namespace context {

void openAddress(const Context& ctx, const std::string& address) {
  const auto kind = addressKind(address);
  platform::Device* d = ctx.platform.device;
  if (!kind || !d) {
    // The address is not written out whole: it may hold anything.
    ctx.runtime.log(std::string(kServiceLog) +
                    "refused to open an address that is not http, https or a shipped page (" +
                    std::to_string(address.size()) + " characters)");
    return;
  }
  ctx.runtime.log(std::string(kServiceLog) + "opening " + address);
  if (*kind == AddressKind::Web) {
    d->openUrl(address);
  } else {
    d->openPage(address);
  }
}

}  // namespace context
