/*
 * Moves an object along a smooth curve and keeps the named paths a runtime has registered.
 * startPath copies the requested points into a PathTween and gives it to the object's tweener,
 * which calls begin once and then apply as the clock runs. The registry is a runtime service,
 * filled by registerPath and searched by findPath.
 */
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/path_tween.h"
#include "platform/tween/spline.h"
#include "platform/tween/tween.h"
#include "platform/tween/vector_tweens.h"

namespace tween {
namespace {

using engine::Vec3;

// The runtime's named paths; they stay until a name is registered again, across scene loads.
class PathRegistry : public engine::Service {
 public:
  explicit PathRegistry(engine::Runtime&) {}
  // The transparent comparator lets findPath search with a string_view without building a string.
  std::map<std::string, std::vector<Vec3>, std::less<>> paths;
};

class PathTween : public Tween {
 public:
  PathTween(const Args& args, VectorProperty property, std::vector<Vec3> points)
      : Tween(args, property.channel), property_(property) {
    points_.reserve(points.size() + 1);
    // A placeholder that begin overwrites, so a delayed tween starts from where the object is once
    // the delay ends. Three given points make four entries, and the first given point is reached
    // at eased progress 1/3.
    points_.push_back(Vec3{});  // where the object stands when the tween begins
    points_.insert(points_.end(), points.begin(), points.end());
  }

 private:
  void begin(engine::GameObject& target) override { points_.front() = property_.read(target); }
  // t comes from the tweener's linear clock, which is why the curve is applied here.
  void apply(engine::GameObject& target, float t) override {
    // Overshooting curves would leave the path at its ends, so the progress stays on it.
    property_.write(target, pathPoint(points_, engine::clamp01(tween::ease(ease(), 0, 1, t))));
  }

  VectorProperty property_;
  std::vector<Vec3> points_;
};

}  // namespace

void startPath(engine::GameObject& target, const Args& args) {
  std::span<const Vec3> points = args.getPoints(key::path);
  if (points.empty()) {
    target.runtime().log().warning("moveTo on \"" + target.name() + "\": the path has no points");
    return;
  }
  VectorProperty property = positionProperty(args.getBool(key::isLocal));
  // The tween owns a copy of the points, so registering the path again cannot disturb a running
  // move.
  tweenerOf(target).add(
      std::make_unique<PathTween>(args, property, std::vector<Vec3>(points.begin(), points.end())));
}

void registerPath(engine::Runtime& runtime, std::string name, std::vector<Vec3> points) {
  runtime.service<PathRegistry>().paths[std::move(name)] = std::move(points);
}

std::span<const Vec3> findPath(engine::Runtime& runtime, std::string_view name) {
  const PathRegistry* registry = runtime.findService<PathRegistry>();
  if (!registry) return {};
  auto it = registry->paths.find(name);
  if (it == registry->paths.end()) return {};
  return it->second;
}

}  // namespace tween
