// The driver's entry: parse the whole script, then run it command by command,
// stopping at the first failure.
#include "driver/driver.h"
#include "driver/parser.h"
#include "driver/session.h"

namespace driver {

int runScript(std::istream& script, const std::string& scriptName, Host& host, std::ostream& out,
              std::ostream& err) {
  std::vector<Command> commands;
  ParseError parseError;
  if (!parseScript(script, &commands, &parseError)) {
    err << scriptName << ':' << parseError.line << ": " << parseError.message << '\n';
    return 1;
  }
  Session session(host, out);
  for (const Command& c : commands) {
    std::string error;
    if (!session.run(c, &error)) {
      if (error.empty()) error = "failed";
      err << scriptName << ':' << c.line << ": " << error << '\n';
      return 1;
    }
  }
  return 0;
}

}  // namespace driver
