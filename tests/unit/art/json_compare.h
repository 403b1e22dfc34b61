// Compares a document of the art's one-pass JSON reader with the general JSON
// reader's tree of the same text: the same kinds of values (whole numbers signed or
// not, other numbers), the same strings, items and members in the same order.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/art/json_reader.h"

namespace arttest {

inline bool sameTree(const rt::artjson::Value& v, const nlohmann::json& t) {
  using K = rt::artjson::Value::Kind;
  switch (v.kind()) {
    case K::Null:
      return t.is_null();
    case K::Boolean:
      return t.is_boolean() && t.get<bool>() == v.boolean();
    case K::Integer:
      return t.is_number_integer() && !t.is_number_unsigned() && t.get<std::int64_t>() == v.integer();
    case K::Unsigned:
      return t.is_number_unsigned() && t.get<std::uint64_t>() == v.unsignedInteger();
    case K::Float:
      return t.is_number_float() && t.get<double>() == v.number();
    case K::String:
      return t.is_string() && t.get_ref<const std::string&>() == v.str();
    case K::Array: {
      if (!t.is_array() || t.size() != v.size()) return false;
      for (std::size_t i = 0; i < v.size(); ++i)
        if (!sameTree(v[i], t[i])) return false;
      return true;
    }
    case K::Object: {
      if (!t.is_object() || t.size() != v.size()) return false;
      auto it = t.begin();
      for (const auto& m : v.items()) {
        if (it.key() != m.key() || !sameTree(m.value(), it.value())) return false;
        ++it;
      }
      return true;
    }
  }
  return false;
}

}  // namespace arttest
