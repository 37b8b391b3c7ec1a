#pragma once
// Materials: named colour properties shared by every renderer that holds the same material, so one
// write ("the trampoline colour of this world") changes every object drawn with it.
//
// A new material has the two properties the game writes: "_Color" (main colour, alpha included;
// alpha below 1 draws blended) white, and "_EmissionColor" (glow added on top) black.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/math.h"

namespace render {

inline constexpr std::string_view kMainColor = "_Color";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";

class Material {
 public:
  explicit Material(std::string name = {}, engine::Color mainColor = engine::Color::white());
  // A material to hand to several renderers; they all see its later changes.
  static std::shared_ptr<Material> create(std::string name, engine::Color mainColor = engine::Color::white());

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // Writes a colour property, adding it when the material does not have it yet.
  void setColor(std::string_view property, engine::Color value);
  // The property's colour, or transparent black (0, 0, 0, 0) when the material lacks it.
  engine::Color getColor(std::string_view property) const;
  bool hasProperty(std::string_view property) const;

  // Shortcuts for "_Color".
  engine::Color color() const { return getColor(kMainColor); }
  void setColor(engine::Color value) { setColor(kMainColor, value); }
  // True when the main colour's alpha asks for blending (drawn back to front).
  bool isTransparent() const { return color().a < 1.0f; }

 private:
  struct Property {
    std::string name;
    engine::Color value;
  };
  std::string name_;
  std::vector<Property> properties_;
};

}  // namespace render
