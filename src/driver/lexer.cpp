// Splits one line of a play script into words and quoted texts.
#include "driver/lexer.h"

namespace driver {

namespace {

// Walks a line once from left to right with a single index, skipping blanks and cutting one token
// per round of the outer loop. Bad quoting stops the walk at once, with a 1-based column or the
// offending escape in the message, and the tokens cut before it stay in the output.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

}  // namespace

bool tokenize(std::string_view line, std::vector<Token>* out, std::string* error) {
  out->clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (isBlank(c)) {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '"') {
      t.quoted = true;
      const std::size_t open = i++;
      bool closed = false;
      while (i < n) {
        const char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        if (d == '\\') {
          if (i >= n) break;
          const char e = line[i++];
          if (e != '"' && e != '\\') {
            *error = std::string("unknown escape \\") + e + " in a text (only \\\" and \\\\)";
            return false;
          }
          t.text += e;
          continue;
        }
        t.text += d;
      }
      if (!closed) {
        *error = "unterminated text starting at column " + std::to_string(open + 1);
        return false;
      }
      // Refuses "a"b, which would otherwise split into two tokens without a blank between them;
      // "a"#note passes.
      if (i < n && !isBlank(line[i]) && line[i] != '#') {
        *error = "a text must be followed by a blank (column " + std::to_string(i + 1) + ")";
        return false;
      }
    } else {
      while (i < n && !isBlank(line[i]) && line[i] != '#') {
        if (line[i] == '"') {
          *error = "a quote inside a word (column " + std::to_string(i + 1) + ")";
          return false;
        }
        t.text += line[i++];
      }
    }
    // An empty "" still gives a token, with quoted set and no text.
    out->push_back(std::move(t));
  }
  return true;
}

}  // namespace driver
