// Writes the walkthrough page from the game's steps into its template, or
// checks that a page is what the steps write.
//   cm_walkthrough_page TEMPLATE OUT           writes OUT
//   cm_walkthrough_page --check TEMPLATE PAGE  fails, naming the first line that differs
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/steps/page.h"

namespace {

bool readFile(const std::string& path, std::string* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 4 && std::string(argv[1]) == "--check";
  if (argc != 3 && !check) {
    std::cerr << "usage: cm_walkthrough_page TEMPLATE OUT | --check TEMPLATE PAGE\n";
    return 2;
  }
  const std::string templPath = argv[check ? 2 : 1], pagePath = argv[check ? 3 : 2];
  std::string templ, error;
  if (!readFile(templPath, &templ)) {
    std::cerr << templPath << ": cannot be read\n";
    return 1;
  }
  const std::string page = steps::walkthroughPage(steps::model(), templ, &error);
  if (page.empty()) {
    std::cerr << templPath << ": " << error << "\n";
    return 1;
  }
  if (check) {
    std::string have;
    if (!readFile(pagePath, &have)) {
      std::cerr << pagePath << ": cannot be read\n";
      return 1;
    }
    if (have == page) return 0;
    std::istringstream a(have), b(page);
    std::string la, lb;
    int line = 1;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
    std::cerr << pagePath << ":" << line
              << ": the page is not what the steps write (tools/walkthrough_page.sh writes it again)\n";
    return 1;
  }
  const std::string tmp = pagePath + ".new";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << page;
    if (!out.flush()) {
      std::cerr << tmp << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), pagePath.c_str()) != 0) {
    std::cerr << pagePath << ": cannot be replaced\n";
    std::remove(tmp.c_str());
    return 1;
  }
  return 0;
}
