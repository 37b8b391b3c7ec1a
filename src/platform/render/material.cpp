/*
 * Keeps colours in a small vector searched front to back by exact name. The constructor seeds the
 * two standard entries and nothing here removes one, so color() and isTransparent() always find a
 * stored "_Color".
 */
#include "platform/render/material.h"

namespace render {

Material::Material(std::string name, engine::Color mainColor) : name_(std::move(name)) {
  properties_.push_back({std::string(kMainColor), mainColor});
  properties_.push_back({std::string(kEmissionColor), engine::Color::black()});
}

std::shared_ptr<Material> Material::create(std::string name, engine::Color mainColor) {
  return std::make_shared<Material>(std::move(name), mainColor);
}

void Material::setColor(std::string_view property, engine::Color value) {
  // Overwriting the match and returning keeps each name in the vector once, so lookups can stop at
  // the first hit.
  for (auto& p : properties_)
    if (p.name == property) {
      p.value = value;
      return;
    }
  properties_.push_back({std::string(property), value});
}

engine::Color Material::getColor(std::string_view property) const {
  for (const auto& p : properties_)
    if (p.name == property) return p.value;
  return {0, 0, 0, 0};
}

bool Material::hasProperty(std::string_view property) const {
  for (const auto& p : properties_)
    if (p.name == property) return true;
  return false;
}

}  // namespace render
