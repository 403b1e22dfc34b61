// Splits one line of a play script into words and quoted texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct Token {
  std::string text;     // the word, or the quoted text with its escapes undone
  bool quoted = false;  // written in double quotes
};

// Words are separated by blanks; "..." is one token with \" and \\ as the only
// escapes; '#' outside quotes ends the line. False and *error on bad quoting.
bool tokenize(std::string_view line, std::vector<Token>* out, std::string* error);

}  // namespace driver
