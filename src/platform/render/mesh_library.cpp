/*
 * Maps names to builder functions and runs the builder again on each build() call; no mesh is kept
 * here for reuse.
 */
#include "platform/render/mesh_library.h"

namespace render {

void MeshLibrary::define(std::string name, PropBuilder build) { props_[std::move(name)] = build; }

bool MeshLibrary::has(std::string_view name) const { return props_.find(name) != props_.end(); }

MeshData MeshLibrary::build(std::string_view name) const {
  auto found = props_.find(name);
  return found == props_.end() ? buildShape(MeshKind::Box) : finished(found->second());
}

}  // namespace render
