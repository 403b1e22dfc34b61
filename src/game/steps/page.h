// The walkthrough page written from the steps: a chapter for each visit to a
// room (the steps in a row that are done there), each step's how-line as its
// sentence, a walk between the chapters, and the pictures the steps carry.
#pragma once

#include <string>
#include <string_view>

#include "game/steps/steps.h"

namespace steps {

// Where the chapters go in the page's template.
inline constexpr std::string_view kChaptersMark = "<!-- chapters -->";

// The page: `templ` with its mark replaced by the chapters. Empty, and *error
// set, when the template has no mark or more than one.
std::string walkthroughPage(const Model& m, std::string_view templ, std::string* error);

}  // namespace steps
