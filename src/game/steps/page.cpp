// Writing the walkthrough page.
#include "game/steps/page.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/state/rooms.h"

namespace steps {

namespace {

// Works one character at a time, so the & of an entity it has just added is never escaped again.
// With the double quote covered, the result fits both element text and an attribute in double
// quotes.
std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A scene missing from the room table still gets a name: scene 42 would read "room 42".
std::string roomName(int scene) {
  const state::Room* r = state::roomByScene(scene);
  return r ? std::string(r->what) : "room " + std::to_string(scene);
}

std::string capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// "Walk right twice to the parlour." The arrows walk the rooms in their order.
std::string walk(int from, int to) {
  // Indexed by the number of rooms walked; the n < 7 test below keeps the index inside the table,
  // and longer walks say "on".
  static constexpr const char* kTimes[] = {
      "", "", " twice", " three times", " four times", " five times", " six times"};
  const int n = std::abs(to - from);
  return "Walk " + std::string(to > from ? "right" : "left") + (n < 7 ? kTimes[n] : " on") + " to " +
         roomName(to) + ".";
}

std::string figure(const Picture& p) {
  return "<figure><img src=\"walkthrough/" + std::string(p.name) + ".png\" data-step=\"" +
         std::to_string(p.shot) + "\" alt=\"" + escaped(p.alt) +
         "\" loading=\"lazy\" onerror=\"this.parentNode.hidden = true\">\n<figcaption>" + escaped(p.caption) +
         "</figcaption></figure>\n";
}

}  // namespace

// On failure *error is written without a null check, so callers must pass a string; on success it
// is left untouched.
std::string walkthroughPage(const Model& m, std::string_view templ, std::string* error) {
  const std::size_t mark = templ.find(kChaptersMark);
  if (mark == std::string_view::npos || templ.find(kChaptersMark, mark + 1) != std::string_view::npos) {
    *error = "the page's template must hold the mark " + std::string(kChaptersMark) + " once";
    return "";
  }
  std::string body;
  // Room 0 means no chapter is open yet; number counts the steps already listed in the current
  // chapter.
  int chapter = 0, room = 0, number = 0;
  bool listOpen = false;
  std::vector<int> visited;
  auto closeList = [&] {
    if (listOpen) body += "</ol>\n";
    listOpen = false;
  };
  auto openList = [&] {
    if (listOpen) return;
    // A list reopened after a picture carries on the count: with three steps written, it starts at
    // 4.
    body += number == 0 ? "<ol class=\"steps\">\n"
                        : "<ol class=\"steps\" start=\"" + std::to_string(number + 1) + "\">\n";
    listOpen = true;
  };
  for (std::size_t i = 0; i < m.steps.size(); ++i) {
    const Step& s = m.steps[i];
    // A step on the inspection panel is done wherever the player stands.
    const int here = s.place.closeup == kPanel ? (room ? room : s.place.scene) : s.place.scene;
    if (here != room) {
      closeList();
      // Looked up before this visit is added below, or every chapter would read "again".
      const bool again = std::find(visited.begin(), visited.end(), here) != visited.end();
      body += "\n<h2>" + std::to_string(++chapter) + ". " + capitalised(roomName(here)) +
              (again ? " again" : "") + "</h2>\n";
      if (room != 0) body += "<p class=\"walk\">" + walk(room, here) + "</p>\n";
      visited.push_back(here);
      room = here;
      number = 0;
    }
    // A figure stands between lists, not inside one, so the open list is closed first and openList
    // resumes it.
    if (s.row.picture && s.row.picture->before) {
      closeList();
      body += figure(*s.row.picture);
    }
    openList();
    // The id counts through the whole model, while the number shown restarts with each chapter.
    body += "<li id=\"step-" + std::to_string(i + 1) + "\">" + escaped(s.row.how) + "</li>\n";
    ++number;
    if (s.row.picture && !s.row.picture->before) {
      closeList();
      body += figure(*s.row.picture);
    }
  }
  closeList();
  std::string page(templ.substr(0, mark));
  page += body;
  page += templ.substr(mark + kChaptersMark.size());
  return page;
}

}  // namespace steps
