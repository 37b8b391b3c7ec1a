#pragma once
// A behaviour that writes every hook it receives into a shared journal, so a test can compare the
// whole sequence of callbacks at once.

#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace testing_support {

struct Journal {
  std::vector<std::string> entries;
  void add(const std::string& who, const char* hook) { entries.push_back(who + "." + hook); }
  void clear() { entries.clear(); }
};

class Recorder : public engine::Behaviour {
 public:
  Recorder(Journal& j, std::string who, int order = 0) : journal(j), name(std::move(who)), order_(order) {}
  void Awake() override { journal.add(name, "Awake"); }
  void OnEnable() override { journal.add(name, "OnEnable"); }
  void Start() override { journal.add(name, "Start"); }
  void FixedUpdate() override { journal.add(name, "FixedUpdate"); }
  void Update() override { journal.add(name, "Update"); }
  void LateUpdate() override { journal.add(name, "LateUpdate"); }
  void OnDisable() override { journal.add(name, "OnDisable"); }
  void OnDestroy() override { journal.add(name, "OnDestroy"); }
  int executionOrder() const override { return order_; }

  Journal& journal;
  std::string name;

 private:
  int order_;
};

}  // namespace testing_support
