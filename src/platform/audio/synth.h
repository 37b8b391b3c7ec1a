#pragma once
// Sound effects made in code at start-up, so the game ships no audio files. Each recipe is a
// few oscillators under envelopes, named by the moment it suits; the scene picks which recipe
// plays for which effect. Clips are made once per process and shared, so a scene reload or a
// headless test pays nothing, and a headless run hears nothing but knows the same durations.
//
//   auto bounce = audio::synth::clip("bounce");   // mono floats at kSampleRate, peak below 1
//   float len = audio::synth::duration("coin");   // seconds, without making the clip

#include <span>
#include <string_view>

#include "platform/audio/clip.h"

namespace audio::synth {

inline constexpr int kSampleRate = 44100;

// Every recipe name, in a fixed order: "explosion", "hit", "ring", "push", "bounce", "splash",
// "whoosh", "coin", "boost", "double", "potion", "powerup", "unlock", "select", "menu", "tap",
// "thud", "tick", "creak", "jingle".
std::span<const std::string_view> names();

// The recipe's clip (named after the recipe), made on first use; null for an unknown name.
ClipRef clip(std::string_view name);

// The recipe's length in seconds; 0 for an unknown name.
float duration(std::string_view name);

}  // namespace audio::synth
