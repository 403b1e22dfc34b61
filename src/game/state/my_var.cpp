// The state record MyVar: reset to defaults and the dump of every field.
#include "game/state/my_var.h"

#include "game/state/field_json.h"

namespace state {

void MyVar::reset_fun() {
  // The member initialisers are the defaults: a fresh record carries them all.
  MyVar fresh(std::move(so));
  *this = std::move(fresh);
}

nlohmann::json MyVar::toJson() const {
  nlohmann::json j = nlohmann::json::object();
  forEachField([&j](const char* name, const auto& field) { j[name] = fieldJson(field); });
  return j;
}

}  // namespace state
