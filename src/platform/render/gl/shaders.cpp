/*
 * Holds the GLSL ES sources as vertex and fragment pairs, and turns a pair into a linked program.
 * buildProgram compiles the two sources in turn, links them, and hands back either a program or
 * zero with the driver's log. The outputs of a vertex source must match its partner's inputs by
 * name and type. Attribute locations are fixed in the sources, so vertex buffers have to follow
 * the same numbering.
 */
#include "platform/render/gl/shaders.h"

#include <GLES3/gl3.h>

#include <vector>

namespace render::gl {

// The source starts right after the opening bracket because the version directive must come before
// everything but blanks and comments. The normal has its own matrix, since under uneven scaling
// the model matrix would tilt it off the surface. It is left at any length here; the fragment
// shader normalizes it after interpolation.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in float aShade;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out float vShade;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vShade = aShade;
  gl_Position = uViewProjection * world;
}
)";

// Back faces flip the normal, so both sides of a flat shape are lit. Water scales its base colour
// by 0.9 to 1.06 and ground by 0.82 to 1.04. Ambient light is weighted by the normal's height,
// from 0.4 facing down to 1.0 facing up. Fog grows linearly: with start 100 and end 300, a point
// 200 away is half fog. The 0.001 floor avoids dividing by zero when start equals end. Fog changes
// only the colour; alpha stays that of uColor.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in float vShade;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;  // towards the light
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on (0 or 1)
uniform int uSurface;  // 0 plain, 1 water, 2 ground
uniform float uTime;
out vec4 fragColor;

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 base = uColor.rgb * vShade;
  float shininess = 24.0;
  float specular = 0.18;
  if (uSurface == 1) {
    // Crossing swells tilt the normal, so the sun's glints travel as on open water, and their
    // crests and troughs shade the colour in bands that roll along with them.
    vec2 p = vWorld.xz;
    float t = uTime;
    float a = sin(p.x * 0.21 + p.y * 0.05 + t * 1.1);
    float b = sin((p.x + p.y) * 0.37 - t * 1.7);
    float c = cos(p.y * 0.18 - t * 0.8);
    float d = cos((p.y - p.x) * 0.33 + t * 1.3);
    vec2 slope = vec2(a + 0.6 * b, c + 0.6 * d);
    n = normalize(n + vec3(slope.x, 0.0, slope.y) * 0.14);
    float crest = 0.5 + 0.25 * (a + c);
    base *= 0.9 + 0.16 * crest;
    shininess = 70.0;
    specular = 0.9;
  } else if (uSurface == 2) {
    // Broad patches keep a huge flat ground from reading as plastic; nothing finer than tens of
    // meters, which would shimmer in the distance.
    float patches = sin(vWorld.x * 0.045) * sin(vWorld.z * 0.032);
    float smaller = sin(vWorld.x * 0.13 + vWorld.z * 0.09) * sin(vWorld.z * 0.11 - vWorld.x * 0.05);
    base *= 0.93 + 0.07 * patches + 0.04 * smaller;
    specular = 0.04;
  }
  float diffuse = max(dot(n, uLightDirection), 0.0);
  float hemisphere = 0.7 + 0.3 * n.y;
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(uLightDirection + toEye);
  float glint = pow(max(dot(n, halfway), 0.0), shininess) * specular;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
  vec3 color = base * (uAmbient * hemisphere + uLightColor * diffuse) + uLightColor * glint + rim * uAmbient + uEmission;
  float distanceToEye = length(uCameraPosition - vWorld);
  float fog = uFog.z * clamp((distanceToEye - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(color, uFogColor, fog), uColor.a);
}
)";

// Vertex ids 0, 1 and 2 give the corners (0,0), (2,0) and (0,2), which land at (-1,-1), (3,-1) and
// (-1,3), so the screen's square lies inside the triangle and no vertex buffer is needed. Depth
// 0.999 is just inside the far plane, so the sky is not clipped.
const char* const kSkyVertex = R"(#version 300 es
out vec2 vScreen;
void main() {
  // One triangle that covers the screen.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vScreen = corner * 2.0 - 1.0;
  gl_Position = vec4(vScreen, 0.999, 1.0);
}
)";

// Each pixel rebuilds its view ray from the camera's axes; the centre looks straight along
// uForward. The zenith colour is reached once the ray's y passes about 0.45, roughly 27 degrees
// up, and everything below the horizon keeps the horizon colour. The power of 300 draws the tight
// sun, the power of 12 the wide glow around it.
const char* const kSkyFragment = R"(#version 300 es
precision highp float;
in vec2 vScreen;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;  // tangent of half the field of view, across and up
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uLightDirection;
out vec4 fragColor;
void main() {
  vec3 ray = normalize(uForward + uRight * vScreen.x * uTanHalf.x + uUp * vScreen.y * uTanHalf.y);
  float height = clamp(ray.y * 2.2, 0.0, 1.0);
  vec3 color = mix(uHorizon, uZenith, sqrt(height));
  float sun = max(dot(ray, uLightDirection), 0.0);
  color += vec3(1.0, 0.95, 0.8) * (pow(sun, 300.0) * 0.8 + pow(sun, 12.0) * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

// Positions are already in world space, with no model matrix, so vertices of unrelated shapes can
// share one buffer and one draw.
const char* const kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aEdge;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vEdge;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vEdge = aEdge;
  vWorld = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Alpha is full up to an edge length of 0.55 and gone at 1.0; at 0.775, midway, it is halved. The
// fog formula is the lit shader's, so both kinds of surface fade alike with distance.
const char* const kUnlitFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vEdge;  // -1..1 across a ribbon or a particle; its length fades the border
in vec3 vWorld;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.55, 1.0, length(vEdge));
  float fog = uFog.z * clamp((length(uCameraPosition - vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(vColor.rgb, uFogColor, fog), vColor.a * soft);
}
)";

// The corner doubles as the texture coordinate: at the screen's right edge the corner's x is 1,
// exactly the end of the picture.
const char* const kStretchVertex = R"(#version 300 es
out vec2 vUv;
void main() {
  // One triangle that covers the screen; the picture spans the screen's part of it.
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is forced to 1, because blending in the scene can leave other values in the picture's
// alpha.
const char* const kStretchFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uScene, vUv).rgb, 1.0);
}
)";

// Pixels map to clip space by the screen size: on a screen 800 wide, x = 200 becomes -0.5. The
// kind in aShape.w is interpolated and then rounded, so all corners of a triangle must carry the
// same one.
const char* const kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;  // screen pixels, y up
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// vShape.w picks the kind: 0 fill, 1 sprite, 2 text, 3 rounded rectangle.
// Text: vShape.x is the outline's reach in distance units (0: none).
// Rounded rectangle: vUv is the pixel's offset from the centre, vShape.xy the half size and
// vShape.z the corner radius, all in pixels.
const char* const kUiFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
uniform sampler2D uSprites;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  int kind = int(vShape.w + 0.5);
  if (kind == 1) {
    fragColor = texture(uSprites, vUv) * vColor;
  } else if (kind == 2) {
    float d = texture(uFont, vUv).r;
    float w = max(fwidth(d) * 0.75, 0.004);
    float fill = smoothstep(0.5 - w, 0.5 + w, d);
    float outline = vShape.x > 0.0 ? smoothstep(0.5 - vShape.x - w, 0.5 - vShape.x + w, d) * 0.6 : 0.0;
    float alpha = fill + outline * (1.0 - fill);
    vec3 rgb = mix(vec3(0.06, 0.07, 0.12), vColor.rgb, alpha > 0.0 ? fill / alpha : 1.0);
    fragColor = vec4(rgb, alpha * vColor.a);
  } else if (kind == 3) {
    vec2 q = abs(vUv) - vShape.xy + vShape.z;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
    float cover = clamp(0.5 - d, 0.0, 1.0);
    // A faint light from above gives panels and buttons some body.
    float lift = 0.94 + 0.12 * clamp(vUv.y / max(vShape.y, 1.0) * 0.5 + 0.5, 0.0, 1.0);
    fragColor = vec4(vColor.rgb * lift, vColor.a * cover);
  } else {
    fragColor = vColor;
  }
}
)";

namespace {

// Returns zero with the error filled in when compiling fails, after deleting the shader, so the
// caller has nothing to free.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // At least one zeroed character, so the text below is terminated even when the driver reports an
  // empty log.
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// The caller owns the returned program. The error is written only on failure, and a failing vertex
// source stops the build before the fragment source is tried.
unsigned buildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // GL only marks an attached shader for deletion, so both live until the program is deleted,
  // whether or not the link succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("shader program: ") + log.data();
  glDeleteProgram(program);
  return 0;
}

}  // namespace render::gl
