#include "scene/sound_recipes.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/synth.h"

namespace scene {
namespace {

using namespace audio::synth;
using namespace audio::synth::notes;

// The ball is destroyed: a deep boom under a burst of noise that darkens as it dies.
std::vector<float> explosion() {
  Track tr(0.9f);
  tr.add(0, 0.9f, [n = Noise(7), lp = LowPass{}](float t) mutable {
    return pluck(t, 0.22f, 0.005f) * lp.next(n.next(), glide(3000, 150, t, 0.8f)) * 1.6f;
  });
  tr.add(0, 0.9f, [o = Osc{}](float t) mutable { return pluck(t, 0.3f) * o.sine(glide(80, 32, t, 0.8f)); });
  return tr.finish(0.8f);
}

// A hard knock against an obstacle.
std::vector<float> hit() {
  Track tr(0.3f);
  tr.add(0, 0.3f, [o = Osc{}](float t) mutable { return pluck(t, 0.07f, 0.002f) * o.sine(glide(180, 55, t, 0.2f)); });
  tr.add(0, 0.05f, [n = Noise(11), lp = LowPass{}](float t) mutable {
    return pluck(t, 0.012f, 0.001f) * lp.next(n.next(), 2500) * 1.5f;
  });
  return tr.finish(0.75f);
}

// Through a ring: two bell strokes a fifth apart.
std::vector<float> ring() {
  Track tr(0.7f);
  for (auto [start, semis] : {std::pair{0.0f, E6}, std::pair{0.08f, B6}})
    tr.add(start, 0.6f, [f = note(semis), a = Osc{}, b = Osc{}](float t) mutable {
      return pluck(t, 0.22f) * (a.sine(f) + 0.35f * b.sine(2.76f * f));
    });
  return tr.finish(0.6f);
}

// A push: a short rising breath of air.
std::vector<float> push() {
  Track tr(0.35f);
  tr.add(0, 0.35f, [n = Noise(13), lp = LowPass{}, hp = LowPass{}](float t) mutable {
    float x = lp.next(n.next(), glide(500, 3500, t, 0.35f));
    return swell(t, 0.35f) * (x - hp.next(x, 300)) * 2;
  });
  return tr.finish(0.6f);
}

// The trampoline: a springy boing that bends upward, with a soft thump under it.
std::vector<float> bounce() {
  Track tr(0.45f);
  tr.add(0, 0.45f, [o = Osc{}](float t) mutable {
    float f = glide(200, 520, t, 0.3f) * (1 + 0.04f * std::sin(kTau * 22 * t));
    return pluck(t, 0.14f) * o.sine(f);
  });
  tr.add(0, 0.1f, [o = Osc{}](float t) mutable { return pluck(t, 0.03f, 0.002f) * 0.8f * o.sine(90); });
  return tr.finish(0.75f);
}

// Into the water: a wash of noise and a few rising bubbles.
std::vector<float> splash() {
  Track tr(0.8f);
  tr.add(0, 0.8f, [n = Noise(17), lp = LowPass{}](float t) mutable {
    return pluck(t, 0.18f, 0.01f) * lp.next(n.next(), glide(5000, 700, t, 0.7f)) * 1.4f;
  });
  Noise pick(23);
  for (int i = 0; i < 7; ++i) {
    float start = 0.08f + 0.07f * static_cast<float>(i) + 0.02f * pick.next();
    float base = 500 + 300 * (pick.next() + 1);
    tr.add(start, 0.05f, [base, o = Osc{}](float t) mutable {
      return swell(t, 0.05f) * 0.35f * o.sine(glide(base, base * 1.8f, t, 0.05f));
    });
  }
  return tr.finish(0.65f);
}

// The ball is pushed down: air rushing past, falling in pitch.
std::vector<float> whoosh() {
  Track tr(0.45f);
  tr.add(0, 0.45f, [n = Noise(29), lp = LowPass{}](float t) mutable {
    return swell(t, 0.45f) * lp.next(n.next(), glide(3500, 300, t, 0.45f)) * 2;
  });
  return tr.finish(0.6f);
}

// A coin: the classic two-step ding.
std::vector<float> coin() {
  Track tr(0.4f);
  chipNote(tr, 0, B5, 0.5f, 0.07f);
  chipNote(tr, 0.07f, E6, 0.14f, 0.33f);
  return tr.finish(0.5f);
}

// Into a booster: an engine revving up.
std::vector<float> boost() {
  Track tr(0.6f);
  tr.add(0, 0.6f, [a = Osc{}, b = Osc{}, c = Osc{}](float t) mutable {
    float f = glide(140, 900, t, 0.55f);
    float tone = a.sine(f) + 0.5f * b.sine(2 * f) + 0.25f * c.sine(3 * f);
    float tremolo = 0.75f + 0.25f * std::sin(kTau * 18 * t);
    return std::min(t / 0.05f, 1.0f) * std::min((0.6f - t) / 0.1f, 1.0f) * tremolo * tone;
  });
  return tr.finish(0.55f);
}

// Coins doubled: the coin ding twice, the second time higher.
std::vector<float> coinDouble() {
  Track tr(0.55f);
  chipNote(tr, 0, B5, 0.5f, 0.06f);
  chipNote(tr, 0.06f, E6, 0.08f, 0.12f);
  chipNote(tr, 0.18f, E6, 0.5f, 0.06f);
  chipNote(tr, 0.24f, A6, 0.15f, 0.3f);
  return tr.finish(0.5f);
}

// A potion: bubbly notes climbing with a wobble.
std::vector<float> potion() {
  Track tr(0.75f);
  float steps[] = {C5, E5, G5, A5, C6 + 2};
  for (int i = 0; i < 5; ++i)
    tr.add(0.1f * static_cast<float>(i), 0.25f, [f = note(steps[i]), o = Osc{}](float t) mutable {
      return pluck(t, 0.08f) * o.sine(f * (1 + 0.03f * std::sin(kTau * 30 * t)));
    });
  return tr.finish(0.55f);
}

// A power-up: a quick major arpeggio.
std::vector<float> powerup() {
  Track tr(0.6f);
  float steps[] = {C5, E5, G5};
  for (int i = 0; i < 3; ++i) chipNote(tr, 0.07f * static_cast<float>(i), steps[i], 0.5f, 0.07f);
  chipNote(tr, 0.21f, C6, 0.18f, 0.39f);
  return tr.finish(0.5f);
}

// Unlocked: a small fanfare ending on a held chord.
std::vector<float> unlock() {
  Track tr(1.0f);
  chime(tr, 0, G5, 0.3f, 0.1f);
  chime(tr, 0.1f, C6, 0.3f, 0.1f);
  chime(tr, 0.2f, E6, 0.3f, 0.1f);
  for (float semis : {C6, E6, G6}) chime(tr, 0.3f, semis, 0.3f, 0.7f);
  return tr.finish(0.55f);
}

// A choice made: a round little pop.
std::vector<float> select() {
  Track tr(0.15f);
  tr.add(0, 0.15f, [o = Osc{}](float t) mutable { return pluck(t, 0.035f, 0.002f) * o.sine(glide(1200, 700, t, 0.1f)); });
  return tr.finish(0.55f);
}

// A menu opens: two soft notes going up.
std::vector<float> menu() {
  Track tr(0.5f);
  chime(tr, 0, E5, 0.12f, 0.2f);
  chime(tr, 0.12f, A5, 0.18f, 0.38f);
  return tr.finish(0.45f);
}

// A button tap: a short upward blip.
std::vector<float> tap() {
  Track tr(0.12f);
  tr.add(0, 0.12f, [o = Osc{}](float t) mutable { return pluck(t, 0.035f, 0.002f) * o.triangle(glide(660, 990, t, 0.06f)); });
  return tr.finish(0.5f);
}

// A landing on hard ground.
std::vector<float> thud() {
  Track tr(0.45f);
  tr.add(0, 0.45f, [o = Osc{}](float t) mutable { return pluck(t, 0.12f, 0.003f) * o.sine(glide(110, 40, t, 0.3f)); });
  tr.add(0, 0.15f, [n = Noise(31), lp = LowPass{}](float t) mutable {
    return pluck(t, 0.04f, 0.002f) * lp.next(n.next(), 700) * 2;
  });
  return tr.finish(0.75f);
}

// The quietest possible acknowledgement, for effects that have no moment of their own.
std::vector<float> tick() {
  Track tr(0.05f);
  tr.add(0, 0.05f, [o = Osc{}](float t) mutable { return pluck(t, 0.01f, 0.001f) * o.sine(1800); });
  return tr.finish(0.2f);
}

// The catapult's wooden arm under strain: uneven clicks ringing through a wooden body.
std::vector<float> creak() {
  Track tr(0.7f);
  tr.add(0, 0.7f, [n = Noise(37), body = Resonator{}, low = Resonator{}, next = 0.0f](float t) mutable {
    float impulse = 0;
    if (t >= next) {
      impulse = 1;
      float rate = glide(28, 60, t, 0.6f);
      next = t + (1 + 0.35f * n.next()) / rate;
    }
    float wood = body.next(impulse, 950, 12) + 0.6f * low.next(impulse, 420, 8);
    return swell(t, 0.7f) * wood;
  });
  return tr.finish(0.5f);
}

// The winter tune that loops while the christmas ball is chosen: a sleigh-bell melody.
std::vector<float> jingle() {
  constexpr float beat = 60.0f / 160.0f;
  struct Step {
    float semis;
    float beats;
  };
  // A well-known winter melody, eight bars; it ends on a full bar so the loop stays in time.
  static constexpr std::array<Step, 26> tune{{
      {E5, 1}, {E5, 1}, {E5, 2}, {E5, 1}, {E5, 1}, {E5, 2}, {E5, 1}, {G5, 1}, {C5, 1.5f},
      {D5, 0.5f}, {E5, 4}, {F5, 1}, {F5, 1}, {F5, 1.5f}, {F5, 0.5f}, {F5, 1}, {E5, 1},
      {E5, 1}, {E5, 0.5f}, {E5, 0.5f}, {E5, 1}, {D5, 1}, {D5, 1}, {E5, 1}, {D5, 2}, {G5, 2},
  }};
  float total = 0;
  for (const Step& s : tune) total += s.beats;
  Track tr(total * beat);
  float at = 0;
  for (const Step& s : tune) {
    float length = std::min(s.beats * beat, 1.2f);
    tr.add(at, length, [f = note(s.semis + 12), a = Osc{}, b = Osc{}](float t) mutable {
      return pluck(t, 0.25f) * (a.sine(f) + 0.25f * b.sine(3 * f)) * 0.8f;
    });
    at += s.beats * beat;
  }
  // Sleigh bells on every beat: short bright noise shimmers.
  for (int i = 0; i < static_cast<int>(total); ++i)
    tr.add(static_cast<float>(i) * beat, 0.12f, [n = Noise(41u + static_cast<std::uint32_t>(i)), lp = LowPass{}](float t) mutable {
      float x = n.next();
      return pluck(t, 0.03f, 0.002f) * (x - lp.next(x, 6000)) * 0.35f;
    });
  return tr.finish(0.4f);
}

// A loop's seam: a few milliseconds of fade at either end, so it repeats without a click.
std::vector<float> withSeam(std::vector<float> samples) {
  constexpr std::size_t fade = kSampleRate / 100;
  std::size_t n = samples.size();
  for (std::size_t i = 0; i < fade && i < n; ++i) {
    float k = static_cast<float>(i) / fade;
    samples[i] *= k;
    samples[n - 1 - i] *= k;
  }
  return samples;
}

// The wind of the flight, looped and turned up and brightened with the ball's speed: noise
// through a low-pass whose cutoff wanders slowly, so the loop gusts instead of hissing. The
// gusts complete whole cycles over the clip, so its end meets its start.
std::vector<float> wind() {
  constexpr float seconds = 4;
  Track tr(seconds);
  tr.add(0, seconds, [n = Noise(53), lp = LowPass{}, lp2 = LowPass{}](float t) mutable {
    float gust = 0.5f + 0.3f * std::sin(kTau * t / seconds) + 0.2f * std::sin(kTau * 3 * t / seconds);
    return lp2.next(lp.next(n.next(), 350 + 500 * gust), 900) * (0.6f + 0.4f * gust) * 3;
  });
  return withSeam(tr.finish(0.5f));
}

// The menus' tune: a light four-bar loop in C, a plucked melody over a soft bass on the beats.
std::vector<float> menuTune() {
  constexpr float beat = 60.0f / 112.0f;
  struct Step {
    float semis;
    float beats;
  };
  static constexpr std::array<Step, 14> melody{{
      {E5, 1}, {G5, 1}, {A5, 1.5f}, {G5, 0.5f}, {E5, 1}, {D5, 1}, {C5, 2},
      {D5, 1}, {E5, 1}, {G5, 1.5f}, {E5, 0.5f}, {D5, 2}, {C5, 1}, {D5, 1},
  }};
  static constexpr std::array<float, 4> bass{{C5 - 24, A5 - 36, F5 - 24, G5 - 24}};  // one a bar
  constexpr float bars = 4;
  Track tr(bars * 4 * beat);
  float at = 0;
  for (const Step& step : melody) {
    tr.add(at, std::min(step.beats * beat + 0.3f, 1.2f), [f = note(step.semis), a = Osc{}, b = Osc{}](float t) mutable {
      return pluck(t, 0.3f) * (a.triangle(f) + 0.2f * b.sine(2 * f)) * 0.6f;
    });
    at += step.beats * beat;
  }
  for (int beatNo = 0; beatNo < static_cast<int>(bars) * 4; ++beatNo)
    tr.add(static_cast<float>(beatNo) * beat, beat, [f = note(bass[static_cast<std::size_t>(beatNo / 4)]), o = Osc{}](float t) mutable {
      return pluck(t, 0.25f) * o.sine(f) * 0.5f;
    });
  return withSeam(tr.finish(0.35f));
}

// Lengths must match the tracks above; the test holds them to it.
constexpr std::array<Recipe, 22> kRecipes{{
    {"explosion", explosion, 0.9f}, {"hit", hit, 0.3f},         {"ring", ring, 0.7f},
    {"push", push, 0.35f},          {"bounce", bounce, 0.45f},   {"splash", splash, 0.8f},
    {"whoosh", whoosh, 0.45f},      {"coin", coin, 0.4f},        {"boost", boost, 0.6f},
    {"double", coinDouble, 0.55f},  {"potion", potion, 0.75f},   {"powerup", powerup, 0.6f},
    {"unlock", unlock, 1.0f},       {"select", select, 0.15f},   {"menu", menu, 0.5f},
    {"tap", tap, 0.12f},            {"thud", thud, 0.45f},       {"tick", tick, 0.05f},
    {"creak", creak, 0.7f},         {"jingle", jingle, 12.0f},   {"wind", wind, 4.0f},
    {"tune", menuTune, 16 * 60.0f / 112.0f},
}};

}  // namespace

std::span<const audio::synth::Recipe> soundRecipes() { return kRecipes; }

const audio::synth::Recipe* findSoundRecipe(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (r.name == name) return &r;
  return nullptr;
}

audio::ClipRef soundRecipeClip(std::string_view name) {
  const Recipe* recipe = findSoundRecipe(name);
  return recipe ? audio::synth::made(*recipe) : nullptr;
}

}  // namespace scene
