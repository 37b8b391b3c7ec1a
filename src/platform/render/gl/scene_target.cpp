/*
 * Gives the scene a texture and a depth buffer to be drawn into, then covers the window with that
 * texture using a single triangle. init makes the GL objects without storage, and bind supplies
 * it, so a frame runs bind, the scene's drawing, then stretchOnto. All of it, the destructor
 * included, needs the GL context current.
 */
#include "platform/render/gl/scene_target.h"

#include <GLES3/gl3.h>

#include "platform/render/gl/shaders.h"

namespace render::gl {

// Names still zero after an init that stopped early are skipped.
SceneTarget::~SceneTarget() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_) glDeleteTextures(1, &colour_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

bool SceneTarget::init(std::string& error) {
  program_ = buildProgram(kStretchVertex, kStretchFragment, error);
  if (!program_) return false;
  glGenVertexArrays(1, &vao_);
  glGenFramebuffers(1, &framebuffer_);
  glGenTextures(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  // Smoothed when stretched: the reduced picture reads as soft rather than blocky.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(program_);
  // A sampler's unit is kept by the program, so setting it once is enough; stretchOnto binds the
  // texture to the same unit 0.
  glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
  return true;
}

bool SceneTarget::bind(int width, int height) {
  // The stored size starts at 0 × 0, so the first real size allocates both attachments.
  if (width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The verdict is kept with the size: a refused size fails again at once, without another
    // allocation, until a different one is asked for.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (!complete_) return false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  return true;
}

void SceneTarget::stretchOnto(int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  // These states are switched off so the triangle overwrites every pixel, and are not restored;
  // whatever draws next must set its own.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace render::gl
