/*
 * Drives the volume and pitch of an object's AudioSource, adding a source when the object has
 * none. stab, audioTo and audioFrom hand a tween to the object's tweener; audioUpdate instead
 * moves the levels directly on each call and keeps no state in between. The tweens copy their
 * arguments and look the source up again at each use, since it may be removed while they wait or
 * run.
 */
#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tween.h"
#include "platform/tween/tweener.h"
#include "platform/tween/vector_tweens.h"

namespace tween {
namespace {

using audio::AudioSource;

// Volume and pitch of a source, the two values the audio tweens drive.
struct Level {
  float volume = 1;
  float pitch = 1;
};

Level levelOf(const AudioSource& source) { return {source.volume(), source.pitch()}; }

// The given "volume" and "pitch"; those left out keep `base`.
Level levelFrom(const Args& args, Level base) {
  return {args.getFloat(key::volume, base.volume), args.getFloat(key::pitch, base.pitch)};
}

void setLevel(AudioSource& source, Level level) {
  source.setVolume(level.volume);
  source.setPitch(level.pitch);
}

// An existing source keeps its settings; playOnAwake is cleared just on one added here.
AudioSource& sourceOf(engine::GameObject& target) {
  if (auto* source = target.getComponent<AudioSource>()) return *source;
  auto* added = target.addComponent<AudioSource>();
  added->playOnAwake = false;
  return *added;
}

class AudioTween : public Tween {
 public:
  AudioTween(const Args& args, AudioSource& source)
      : Tween(args, Channel::audio), source_(&source), args_(args) {}
  // An audioFrom: the source already plays at `from`.
  AudioTween(const Args& args, AudioSource& source, Level from, Level to)
      : Tween(args, Channel::audio), source_(&source), start_(from), end_(to), fixed_(true) {
    claimAtOnce();
  }

 private:
  void begin(engine::GameObject&) override {
    AudioSource* source = source_.get();
    // An audioFrom must not read its levels again: the source already stands at `from`, so start
    // and end would both come out as `from` and nothing would fade.
    if (fixed_ || !source) return;
    start_ = levelOf(*source);
    end_ = levelFrom(args_, start_);
  }
  void apply(engine::GameObject&, float t) override {
    AudioSource* source = source_.get();
    if (!source) return;  // removed meanwhile: nothing left to fade
    // Both levels are written on each step. One left out of the arguments starts and ends at the
    // same value, so a change made to it elsewhere during the fade is overwritten.
    setLevel(*source, {easeValue(ease(), start_.volume, end_.volume, t),
                       easeValue(ease(), start_.pitch, end_.pitch, t)});
  }

  engine::Ref<AudioSource> source_;
  Args args_;
  Level start_;
  Level end_;
  bool fixed_ = false;
};

// Plays once when it begins; takes no time of its own.
class StabTween : public Tween {
 public:
  StabTween(const Args& args, AudioSource& source)
      : Tween(args, Channel::none, Timing{0, args.getFloat(key::delay, 0), EaseType::linear, LoopType::none}),
        source_(&source),
        args_(args) {}

 private:
  void begin(engine::GameObject&) override {
    AudioSource* source = source_.get();
    if (!source) return;
    // Levels are set before the clip starts, so the shot begins with them. They change even when
    // no clip is given, and nothing here restores them afterwards.
    setLevel(*source, levelFrom(args_, levelOf(*source)));
    if (const auto* clip = args_.getObject<audio::ClipRef>(key::audioClip)) source->playOneShot(*clip);
  }
  void apply(engine::GameObject&, float) override {}

  engine::Ref<AudioSource> source_;
  Args args_;
};

}  // namespace

void stab(engine::GameObject& target, const Args& args) {
  tweenerOf(target).add(std::make_unique<StabTween>(args, sourceOf(target)));
}

void audioTo(engine::GameObject& target, const Args& args) {
  tweenerOf(target).add(std::make_unique<AudioTween>(args, sourceOf(target)));
}

void audioFrom(engine::GameObject& target, const Args& args) {
  AudioSource& source = sourceOf(target);
  // The original levels must be read before setLevel, as they are the fade's end. With the source
  // at volume 0.8 and "volume" 0, it drops to 0 at once, even if a delay is set, then returns to
  // 0.8.
  Level original = levelOf(source);
  Level from = levelFrom(args, original);
  setLevel(source, from);
  tweenerOf(target).add(std::make_unique<AudioTween>(args, source, from, original));
}

void audioUpdate(engine::GameObject& target, const Args& args) {
  AudioSource& source = sourceOf(target);
  float share = dampFraction(frameSeconds(target, args), args.getFloat(key::time, 1));
  // The share is the part of the remaining distance covered by this call: at 0.25, a volume of 0.4
  // with goal 0.8 moves to 0.5.
  if (share <= 0) return;
  Level now = levelOf(source);
  Level goal = levelFrom(args, now);
  setLevel(source,
           {engine::lerp(now.volume, goal.volume, share), engine::lerp(now.pitch, goal.pitch, share)});
}

}  // namespace tween
