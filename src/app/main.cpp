// clockmaker: plays the game in a window, or runs a play script headless.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/headless_host.h"
#include "app/open_settings_address.h"
#include "backends/native/disk_assets.h"
#include "backends/native/ogg_sound.h"
#include "driver/driver.h"
#include "game/game.h"
#include "runtime/art/loader.h"

#ifdef CLOCKMAKER_HAVE_DESKTOP
#include "app/record.h"
#include "backends/desktop/desktop_app.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  clockmaker [--assets DIR] [--store-dir DIR] [--quit-after MS] [--show-damage] [--record FILE]\n"
    "                                                     play in a window (closing it quits);\n"
    "                                                     --show-damage outlines each repainted area;\n"
    "                                                     --record writes what you did as a play script\n"
    "  clockmaker --headless --script FILE [--assets DIR] [--store-dir DIR]\n"
    "                                                     run a play script (FILE - reads standard input)\n"
    "  clockmaker --check-assets [--assets DIR]           load and check the art library, then exit\n"
    "  clockmaker --version                               print the game's version, then exit\n";

struct Options {
  bool headless = false;
  bool checkAssets = false;
  bool showDamage = false;
  std::optional<std::string> script;
  std::optional<std::filesystem::path> assets;
  std::optional<std::filesystem::path> storeDir;
  std::optional<long> quitAfterMs;    // desktop: quit after this much play time (smoke tests)
  std::optional<std::string> record;  // desktop: write what the player does as a play script
};

// The asset folder: given; next to the program (the build folder); under the
// share folder of the prefix the program is installed in (games/../share, as
// Debian keeps games, or bin/../share); or where the build put it (a release
// build: the installed folder).
std::filesystem::path assetDir(const Options& o) {
  if (o.assets) return *o.assets;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto bin = exe.parent_path();
    for (const auto& dir : {bin / "assets", bin.parent_path() / "share" / "clockmaker" / "assets"})
      if (std::filesystem::exists(dir / "manifest.json", ec)) return dir;
  }
  return CLOCKMAKER_ASSET_DIR;
}

bool parseArgs(int argc, char** argv, Options& o) {
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        std::cerr << "clockmaker: " << a << " needs a value\n";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--show-damage") {
      o.showDamage = true;
    } else if (a == "--check-assets") {
      o.checkAssets = true;
    } else if (a == "--script") {
      if (!value(v)) return false;
      o.script = v;
    } else if (a == "--assets") {
      if (!value(v)) return false;
      o.assets = v;
    } else if (a == "--store-dir") {
      if (!value(v)) return false;
      o.storeDir = v;
    } else if (a == "--quit-after") {
      if (!value(v)) return false;
      o.quitAfterMs = std::strtol(v.c_str(), nullptr, 10);
    } else if (a == "--record") {
      if (!value(v)) return false;
      o.record = v;
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a == "--version") {
      std::cout << "The Clockmaker's House " << CLOCKMAKER_VERSION << "\n";
      std::exit(0);
    } else {
      std::cerr << "clockmaker: unknown argument " << a << "\n" << kUsage;
      return false;
    }
  }
  if (o.record && o.headless) {
    std::cerr << "clockmaker: --record is for the desktop (a play script needs no recording)\n";
    return false;
  }
  if (o.script && !o.headless) {
    std::cerr << "clockmaker: --script needs --headless\n";
    return false;
  }
  return true;
}

// Loads the art library, decodes every sound with the decoder the desktop uses
// (the headless game keeps the sounds' bytes as they are), then builds the game
// on them, which checks the classes, children and frames its code uses. The first
// problem is reported in one line naming the file.
int checkAssets(const Options& o) {
  native::DiskAssets assets(assetDir(o));
  std::string error;
  const auto art = rt::loadArtLibrary(assets, &error);
  if (!art) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  for (const auto& [name, sound] : art->sounds) {
    std::string why;
    const auto bytes = assets.read(sound.file, &why);
    if (bytes && native::decodeOgg(*bytes, &why)) continue;
    std::cerr << "clockmaker: " << assets.describe(sound.file) << ": sound \"" << name << "\" "
              << (bytes ? "cannot be decoded: " : "") << why << "\n";
    return 2;
  }
  if (!app::HeadlessHost::create(assetDir(o), o.storeDir, &error)) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  std::cout << "assets ok: " << art->classes.size() << " clip classes, " << art->sounds.size()
            << " sounds in " << assetDir(o).string() << "\n";
  return 0;
}

int runHeadless(const Options& o) {
  std::string error;
  auto host = app::HeadlessHost::create(assetDir(o), o.storeDir, &error);
  if (!host) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  if (!o.script) {
    std::cerr << "clockmaker: --headless needs --script FILE\n";
    return 2;
  }
  if (*o.script == "-") return driver::runScript(std::cin, "stdin", *host, std::cout, std::cerr);
  std::ifstream in(*o.script);
  if (!in) {
    std::cerr << "clockmaker: cannot read script " << *o.script << "\n";
    return 2;
  }
  return driver::runScript(in, *o.script, *host, std::cout, std::cerr);
}

int runDesktop(const Options& o) {
#ifdef CLOCKMAKER_HAVE_DESKTOP
  desktop::DesktopOptions options;
  if (o.storeDir) options.storeDir = *o.storeDir;
  options.showDamage = o.showDamage;
  desktop::DesktopApp app(assetDir(o).string(), options);
  std::string error;
  // The settings choose who serves each outside service; the game checks them again as it starts.
  native::DiskAssets assets(assetDir(o));
  const auto settings = game::loadSettings(assets, &error);
  if (!settings) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  if (!app.useLocalProvider(app::localProviderChoice(*settings, app.device()), &error)) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  auto game = game::Game::create(app.facilities(), &error);
  if (!game) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  game->runtime().logSink = [](const std::string& line) { std::cerr << "[game] " << line << "\n"; };
  if (!app.open(game->art().stageWidth, game->art().stageHeight, &error)) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  app.device().fireInvoke();  // the app has been launched
  if (o.quitAfterMs) {
    auto& device = app.device();
    game->runtime().setTimeout(*o.quitAfterMs, [&device] { device.exitApp(); });
  }
  driver::Recorder recorder;
  if (o.record) app.watchPlayer(app::recordInto(recorder));
  const int code = app.run(game->runtime());
  if (o.record) {
    std::ofstream out(*o.record);
    out << recorder.finish(game->runtime().tickCount(), game->dump(), driver::platformFields());
    if (!out) {
      std::cerr << "clockmaker: cannot write the recording to " << *o.record << "\n";
      return 2;
    }
  }
  return code;
#else
  (void)o;
  std::cerr << "clockmaker: this build has no desktop front end; use --headless\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseArgs(argc, argv, o)) return 2;
  if (o.checkAssets) return checkAssets(o);
  if (o.headless) return runHeadless(o);
  return runDesktop(o);
}
