// Writes the fuzzers' seed corpora from the real assets:
//   OUT/art/   the manifest listing one class file, and that file, for each class file
//   OUT/path/  every distinct path of the art
//   OUT/font/  the fonts the manifest names (from FONT_DIR: the build copies them into
//              the asset folder it makes) and the small test font, kerned both ways
//   OUT/settings/  the settings file, and a variant with web addresses
// usage: cm_fuzz_seeds ASSET_DIR FONT_DIR OUT_DIR
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "art/tiny_font.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& data) {
  std::ofstream(p, std::ios::binary) << data;
}

void collectPaths(const Json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (const auto& item : j.items()) {
      if (item.key() == "path" && item.value().is_string()) out.insert(item.value().get<std::string>());
      collectPaths(item.value(), out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collectPaths(v, out);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: cm_fuzz_seeds ASSET_DIR FONT_DIR OUT_DIR\n";
    return 2;
  }
  const fs::path assets = argv[1], fontDir = argv[2], out = argv[3];
  for (const char* sub : {"art", "path", "font", "settings"}) fs::create_directories(out / sub);

  Json manifest = Json::parse(readAll(assets / "manifest.json"), nullptr, false);
  if (!manifest.is_object() || !manifest.contains("art")) {
    std::cerr << "cm_fuzz_seeds: no manifest with art in " << assets << "\n";
    return 1;
  }
  std::set<std::string> paths;
  std::size_t files = 0;
  for (const auto& listed : manifest["art"]) {
    const fs::path file = assets / listed.get<std::string>();
    const std::string text = readAll(file);
    Json one = manifest;
    one["art"] = Json::array({"art/1.json"});
    writeAll(out / "art" / file.filename(), one.dump(1) + std::string(1, '\0') + text);
    collectPaths(Json::parse(text, nullptr, false), paths);
    ++files;
  }
  std::size_t n = 0;
  for (const auto& d : paths) writeAll(out / "path" / ("p" + std::to_string(n++)), d);

  std::size_t fonts = 0;
  const Json fontList = manifest.value("fonts", Json::object());
  for (const auto& item : fontList.items()) {
    if (!item.value().is_string()) continue;
    const fs::path font = fontDir / fs::path(item.value().get<std::string>()).filename();
    std::error_code ec;
    if (fs::copy_file(font, out / "font" / font.filename(), fs::copy_options::overwrite_existing, ec))
      ++fonts;
  }
  writeAll(out / "font" / "tiny_kern.ttf", arttest::TinyFont(arttest::TinyFont::Kerning::Kern).bytes());
  writeAll(out / "font" / "tiny_gpos.ttf", arttest::TinyFont(arttest::TinyFont::Kerning::Gpos).bytes());
  // The settings: the shipped file, and the same with a page of the web for each address.
  const std::string settings = readAll(assets / "settings.json");
  writeAll(out / "settings" / "settings.json", settings);
  Json web = Json::parse(settings, nullptr, false);
  if (web.is_object()) {
    for (const char* key : {"walkthroughAddress", "privacyAddress", "ratingPageAddress"})
      web[key] = "https://example.org/clockmaker/" + std::string(key) + "?lang=en#top";
    web["adsProvider"] = "local";
    writeAll(out / "settings" / "settings_web.json", web.dump(2));
  }
  std::cout << "seeds: " << files << " class files, " << paths.size() << " paths, " << fonts + 2
            << " fonts\n";
  return 0;
}
