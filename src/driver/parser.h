// Reads a play script into commands; reports the first bad line.
#pragma once

#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/lexer.h"
#include "driver/script.h"

namespace driver {

struct ParseError {
  int line = 0;
  std::string message;
};

// Parses every line; false and *error (with its line number) at the first bad one.
bool parseScript(std::istream& in, std::vector<Command>* out, ParseError* error);

// One line: *out stays empty for a blank or comment-only line.
bool parseLine(std::string_view line, int lineNo, std::optional<Command>* out, std::string* error);

// The pieces, for tests and messages.
bool parseLeft(std::string_view text, Left* out, std::string* error);
bool parseOp(std::string_view text, Op* out);
bool parseValue(const Token& token, nlohmann::json* out, std::string* error);
// A clip path: names separated by '/', none empty.
bool checkPath(std::string_view path, std::string* error);

}  // namespace driver
