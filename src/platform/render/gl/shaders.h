#pragma once
// The renderer's GLSL ES 3.00 programs (they compile unchanged under WebGL 2) and the one
// helper that builds them. Internal to the GL back end.

#include <string>

namespace render::gl {

// Lit meshes: one directional light, hemisphere ambient, "_Color" with alpha, "_EmissionColor",
// linear fog, and the water and ground surfaces.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// The sky behind everything: a gradient from the fog colour at the horizon up to the camera's
// background colour, with a soft glow round the sun.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Camera-facing ribbons, lines and particles: vertex colours, soft edges, fog.
extern const char* const kUnlitVertex;
extern const char* const kUnlitFragment;
// The 3D scene drawn at a reduced resolution, stretched over the whole screen.
extern const char* const kStretchVertex;
extern const char* const kStretchFragment;
// Screen controls: plain fills, rounded rectangles, sprites and distance-field text in one pass.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

// Compiles and links a program; 0 with `error` holding the compiler's log on failure.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace render::gl
