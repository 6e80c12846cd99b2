#pragma once
// A component that records every call moment it receives into a shared log, so tests can
// compare the whole order of calls across an object tree.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace testing_support {

class Probe : public engine::Component {
  public:
    SR_COMPONENT(Probe)

    Probe() = default;
    Probe(std::vector<std::string>* log, std::string label) : log_(log), label_(std::move(label)) {}

    // Optional hooks run inside a call moment (to create or destroy objects there).
    std::function<void(Probe&)> onAwake, onStart, onUpdate, onFixedUpdate, onLateUpdate, onDestroy;

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", nullptr); }
    void Start() override { Record("Start", onStart); }
    void FixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", nullptr); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }
    void OnApplicationQuit() override { Record("OnApplicationQuit", nullptr); }
    void OnApplicationPause(bool paused) override { Record(paused ? "Pause" : "Resume", nullptr); }

    const std::string& label() const { return label_; }

  private:
    void Record(const char* what, const std::function<void(Probe&)>& hook) {
        if (log_) log_->push_back(label_ + "." + what);
        if (hook) hook(*this);
    }
    std::vector<std::string>* log_ = nullptr;
    std::string label_;
};

}  // namespace testing_support
