#pragma once
// The props a game builds in code, by name: a MeshRenderer whose mesh is Custom names one in
// `customMesh`, and the back end builds it the first time it is drawn. The game fills the
// library when it registers its scenes (rt.service<render::MeshLibrary>().define(...)); the
// platform itself names no prop.
//
//   rt.service<render::MeshLibrary>().define("lamp", lamp);   // lamp() returns a MeshData
//
// An unknown name builds a box, so a typo shows up as a box instead of nothing.

#include <map>
#include <string>
#include <string_view>

#include "platform/render/mesh_builder.h"
#include "platform/runtime/runtime.h"

namespace render {

using PropBuilder = MeshData (*)();

class MeshLibrary : public engine::Service {
 public:
  explicit MeshLibrary(engine::Runtime&) {}

  // Names a prop; a later definition of the same name replaces the earlier one.
  void define(std::string name, PropBuilder build);
  bool has(std::string_view name) const;
  // The prop of that name, finished; a box for an unknown name.
  MeshData build(std::string_view name) const;

 private:
  std::map<std::string, PropBuilder, std::less<>> props_;
};

}  // namespace render
