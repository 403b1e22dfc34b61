// Look-ups in the loaded art library.
#include "runtime/art/library.h"

#include "runtime/font.h"

namespace rt {

const Font* ArtLibrary::font(const std::string& key) const {
  auto it = fonts.find(key);
  return it == fonts.end() ? nullptr : it->second.get();
}

}  // namespace rt
