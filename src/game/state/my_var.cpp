// The state record MyVar: reset to defaults and the dump of every field.
#include "game/state/my_var.h"

#include "game/state/field_json.h"

namespace state {

void MyVar::reset_fun() {
  // The member initialisers are the defaults: a fresh record carries them all.
  MyVar fresh(std::move(so));
  *this = std::move(fresh);
}

List* MyVar::hotspots(int scene) {
  List* lists[] = {&MArr1, &MArr2, &MArr3, &MArr4, &MArr5, &MArr6, &MArr7};
  return scene >= 1 && scene <= 7 ? lists[scene - 1] : nullptr;
}

const List* MyVar::hotspots(int scene) const {
  return const_cast<MyVar*>(this)->hotspots(scene);
}

nlohmann::json MyVar::toJson() const {
  nlohmann::json j = nlohmann::json::object();
  forEachField([&j](const char* name, const auto& field) { j[name] = fieldJson(field); });
  return j;
}

}  // namespace state
