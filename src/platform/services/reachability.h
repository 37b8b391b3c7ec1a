#pragma once
// Whether the device can reach the internet, and how. Desktops are taken to be on a local
// network; tests and the headless host set it to try the offline paths.

namespace services {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

class DeviceNetwork {
 public:
  // The reachability last set; ViaLocalArea until then.
  Reachability reachability() const { return reachability_; }
  void setReachability(Reachability value) { reachability_ = value; }

 private:
  Reachability reachability_ = Reachability::ViaLocalArea;
};

}  // namespace services
