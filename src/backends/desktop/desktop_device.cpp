// Desktop device facility: activation, keys, keep-awake and web addresses through SDL.
#include "backends/desktop/desktop_device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdio>
#include <vector>

extern char** environ;

namespace desktop {

std::string DesktopDevice::cpuArchitecture() const {
#if defined(__aarch64__) || defined(__arm__)
  return "ARM";
#elif defined(__x86_64__) || defined(__i386__)
  return "x86";
#else
  return "unknown";
#endif
}

void DesktopDevice::setKeepAwake(bool on) {
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

namespace {

// Percent-encodes everything of a file path but unreserved characters and '/'.
std::string fileUrl(const std::filesystem::path& p) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : p.string()) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

}  // namespace

void DesktopDevice::launch(const std::string& address) {
  // The opener gets the address as its one argument: nothing in it is ever
  // read by a shell. The game does not wait for it (a browser started by it
  // may keep it running); finished openers are collected at the next call.
  reap();
  std::vector<char*> argv;
  std::string opener = opener_;
  std::string arg = address;
  argv.push_back(opener.data());
  argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    if (log_) log_("cannot open " + address + ": " + opener_ + " cannot be started");
    return;
  }
  openers_.push_back(pid);
}

void DesktopDevice::reap() {
  std::erase_if(openers_, [this](int pid) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) != pid) return false;
    if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && log_)
      log_(opener_ + " could not open an address");
    return true;
  });
}

void DesktopDevice::waitForOpeners() {
  for (int pid : openers_) {
    int status = 0;
    waitpid(pid, &status, 0);
  }
  openers_.clear();
}

DesktopDevice::~DesktopDevice() {
  reap();
}

void DesktopDevice::openUrl(const std::string& url) {
  // The game hands over only web addresses; anything else (an option for the
  // opener, a local file, a script) stops here too.
  std::string scheme = url.substr(0, 8);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme.rfind("http://", 0) != 0 && scheme.rfind("https://", 0) != 0) {
    if (log_) log_("refused to open an address that is not http or https");
    return;
  }
  launch(url);
}

void DesktopDevice::openPage(const std::string& page) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(assetDir_, ec);
  const fs::path file = ec ? fs::path() : fs::weakly_canonical(assetDir_ / page, ec);
  // Only a regular file inside the asset folder, however links lead.
  const auto rel = file.lexically_relative(root);
  if (ec || rel.empty() || *rel.begin() == ".." || !fs::is_regular_file(file, ec)) {
    if (log_) log_("no page " + page + " in the asset folder");
    return;
  }
  launch(fileUrl(file));
}

}  // namespace desktop
