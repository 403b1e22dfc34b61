// Loads the art library (manifest, class files, fonts, sound list) from the assets.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "runtime/art/library.h"

namespace rt {

// Reads assets/manifest.json and everything it names. On failure returns
// nullopt and sets *error to one clear line naming the file, the place in it
// and what is wrong.
std::optional<ArtLibrary> loadArtLibrary(platform::AssetSource& assets, std::string* error);

// The steps of loadArtLibrary, for a caller that spreads them over several
// tasks (the browser, so the page never freezes for the whole library):
// loadArtManifest reads the manifest with its fonts and sound list and returns
// the class files it lists; loadArtFile adds one of them; resolveArtLibrary
// comes last. The messages are those of loadArtLibrary.
struct ArtFile {
  std::string path;      // in the assets
  std::string listedAt;  // where the manifest lists it, for messages
};
std::optional<std::vector<ArtFile>> loadArtManifest(platform::AssetSource& assets, ArtLibrary& lib,
                                                    std::string* error);
bool loadArtFile(platform::AssetSource& assets, ArtLibrary& lib, const ArtFile& file, std::string* error);

// Adds the classes of one class file (JSON text) to `lib`; fonts used by static
// text must already be in lib.fonts. `fileName` is used in messages.
bool loadClassFile(ArtLibrary& lib, const std::string& fileName, const std::string& json, std::string* error);

// The checks across files, once every class file is in: each child's class
// exists and no class holds itself. Done by loadArtLibrary; callers of
// loadClassFile run it after their last file.
bool resolveArtLibrary(const ArtLibrary& lib, std::string* error);

}  // namespace rt
