#pragma once
// The course segment: what a level designer lays out once and the course builder copies every
// 1450 m. Names the game looks up: "Skin0" (water world) and "Skin1" (ground world), both
// inactive until the course builder shows the current one; "Trampolines"; "Hurdles"; "RingsPath";
// the "cameraoff" volume that asks for the next segment. Layout values: segment_layout.h.

#include <memory>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine
namespace render {
class Material;
}

namespace scene {

// Template names the course builder and the ball refer to.
inline constexpr const char* kSegmentTemplate = "EnvoirmentTemplate";
inline constexpr const char* kRingPathTemplate = "RingPath";
inline constexpr const char* kRingBurstTemplate = "ringParticle";

// Builds one segment at the origin, as a root object named "Envoirment"; the caller places and
// renames it (the scene's first one is "enviromentFirst").
engine::GameObject* buildCourseSegment(engine::Runtime& rt);

// Registers the segment, the sky ring path and the ring burst as templates (replacing any
// earlier ones of those names).
void registerCourseTemplates(engine::Runtime& rt);

// The material every trampoline pad shares: hand it to the skin manager, which colours it.
std::shared_ptr<render::Material> courseTrampolineMaterial(engine::Runtime& rt);

}  // namespace scene
