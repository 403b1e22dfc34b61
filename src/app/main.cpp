// clockmaker: plays the game in a window, or runs a play script headless.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/headless_host.h"
#include "app/open_settings_address.h"
#include "backends/native/disk_assets.h"
#include "backends/native/ogg_sound.h"
#include "backends/native/regular_file.h"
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
    "                                                     --quit-after quits after MS ms (0 to 86400000)\n"
    "                                                     --show-damage outlines each repainted area;\n"
    "                                                     --record writes what you did as a play script\n"
    "  clockmaker --headless --script FILE [--assets DIR] [--store-dir DIR]\n"
    "                                                     run a play script (FILE - reads standard input),\n"
    "                                                     a regular file of at most 1 MiB\n"
    "  clockmaker --check-assets [--assets DIR]           load and check the art library, then exit\n"
    "                                                     (it reads no store and writes nothing)\n"
    "  clockmaker --version                               print the game's version, then exit\n";

// The longest --quit-after: a day of play.
constexpr long kLongestQuitAfterMs = 86'400'000;
// The largest play script read (the whole game's playthrough is under 40 KB).
constexpr std::size_t kLongestScriptBytes = 1 << 20;

// An empty optional means the option was not given, so the code that reads it falls back or skips
// that step.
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
  // A given folder is not probed for a manifest, so a mistyped path shows up as a loading error
  // instead of quietly using other assets.
  if (o.assets) return *o.assets;
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto bin = exe.parent_path();
    // For /usr/bin/clockmaker this tries /usr/bin/assets, then /usr/share/clockmaker/assets. A
    // folder counts only if it holds manifest.json, so an unrelated "assets" folder is passed
    // over.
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
      long ms = 0;
      const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), ms);
      if (ec == std::errc::invalid_argument || end != v.data() + v.size()) {
        std::cerr << "clockmaker: --quit-after '" << v << "' is not a whole number of milliseconds\n";
        return false;
      }
      if (ec == std::errc::result_out_of_range || ms < 0 || ms > kLongestQuitAfterMs) {
        std::cerr << "clockmaker: --quit-after " << v << " is out of range (0 to " << kLongestQuitAfterMs
                  << " ms)\n";
        return false;
      }
      o.quitAfterMs = ms;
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
  if (o.checkAssets && o.storeDir) {
    std::cerr << "clockmaker: --check-assets reads no store and writes nothing: leave out --store-dir\n";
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
  // The game is built on stores in memory: a check changes nothing on disk.
  if (!app::HeadlessHost::create(assetDir(o), std::nullopt, &error)) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  std::cout << "assets ok: " << art->classes.size() << " clip classes, " << art->sounds.size()
            << " sounds in " << assetDir(o).string() << "\n";
  return 0;
}

// Reads a whole play script: a regular file (not a folder, a device or a pipe)
// of at most kLongestScriptBytes; standard input ("-") under the same limit.
bool readScript(const std::string& path, std::string* text, std::string* error) {
  const bool stdIn = path == "-";
  const int fd = stdIn ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = "cannot read script " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (!ok) {
    *error = "cannot read script " + path + ": " + std::strerror(errno);
  } else if (!stdIn && !S_ISREG(st.st_mode)) {
    *error = "script " + path + " is not a regular file (" +
             (S_ISDIR(st.st_mode)    ? "a folder"
              : S_ISFIFO(st.st_mode) ? "a named pipe"
              : S_ISSOCK(st.st_mode) ? "a socket"
                                     : "a device") +
             ")";
    ok = false;
  } else if (!stdIn && static_cast<std::uintmax_t>(st.st_size) > kLongestScriptBytes) {
    *error = "script " + path + " is too large (" + std::to_string(st.st_size) + " bytes, the limit is " +
             std::to_string(kLongestScriptBytes) + ")";
    ok = false;
  }
  if (ok && !stdIn) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  text->clear();
  char buf[65536];
  while (ok) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = "cannot read script " + path + ": " + std::strerror(errno);
      ok = false;
    } else if (n == 0) {
      break;
    } else if (text->size() + static_cast<std::size_t>(n) > kLongestScriptBytes) {
      *error =
          "script " + path + " is too large (more than " + std::to_string(kLongestScriptBytes) + " bytes)";
      ok = false;
    } else {
      text->append(buf, static_cast<std::size_t>(n));
    }
  }
  if (!stdIn) ::close(fd);
  return ok;
}

int runHeadless(const Options& o) {
  if (!o.script) {
    std::cerr << "clockmaker: --headless needs --script FILE\n";
    return 2;
  }
  // The script is read whole before the game starts: a bad one runs nothing.
  std::string error, text;
  if (!readScript(*o.script, &text, &error)) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  auto host = app::HeadlessHost::create(assetDir(o), o.storeDir, &error);
  if (!host) {
    std::cerr << "clockmaker: " << error << "\n";
    return 2;
  }
  std::istringstream in(text);
  return driver::runScript(in, *o.script == "-" ? "stdin" : *o.script, *host, std::cout, std::cerr);
}

int runDesktop(const Options& o) {
#ifdef CLOCKMAKER_HAVE_DESKTOP
  // A recording goes into a regular file only; anything else there is refused
  // now, before the player plays for nothing.
  if (struct stat st{}; o.record && ::stat(o.record->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    std::cerr << "clockmaker: cannot write the recording to " << *o.record << ": it is not a regular file\n";
    return 2;
  }
  desktop::DesktopOptions options;
  if (o.storeDir) options.storeDir = *o.storeDir;
  options.showDamage = o.showDamage;
  // CLOCKMAKER_PRESENT=renderer shows the picture through SDL's renderer (GL)
  // rather than the window's own surface; =surface insists on the surface.
  if (const char* present = std::getenv("CLOCKMAKER_PRESENT"); present && *present) {
    const std::string_view p = present;
    if (p == "renderer") {
      options.presenter = desktop::Presenter::Renderer;
    } else if (p == "surface") {
      options.presenter = desktop::Presenter::Surface;
    } else if (p != "auto") {
      std::cerr << "clockmaker: CLOCKMAKER_PRESENT '" << p << "' is none of auto, surface, renderer\n";
      return 2;
    }
  }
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
  // Progress is written once the frame that made it is on the screen.
  device::Lifecycle& lifecycle = game->parts().lifecycle();
  lifecycle.writeProgressAfterFrames();
  app.afterEachFrame([&lifecycle] { lifecycle.saveProgress(); });
  driver::Recorder recorder;
  if (o.record) app.watchPlayer(app::recordInto(recorder));
  const int code = app.run(game->runtime());
  if (o.record) {
    const std::string recording =
        recorder.finish(game->runtime().tickCount(), game->dump(), driver::platformFields());
    std::string why;
    if (!native::writeRegularFile(*o.record, recording, &why)) {
      std::cerr << "clockmaker: the recording was not written: " << why << "\n";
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
  // Comes first, so --check-assets wins over --headless and then needs no script.
  if (o.checkAssets) return checkAssets(o);
  if (o.headless) return runHeadless(o);
  return runDesktop(o);
}
