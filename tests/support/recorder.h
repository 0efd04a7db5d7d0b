#pragma once
// A script that records every engine message it gets as "<name>.<Message>" into a shared list,
// so tests can state the expected order of messages as a table.

#include <string>
#include <vector>

#include "platform/object/game_object.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class Recorder : public Script {
 public:
  ENGINE_COMPONENT(Recorder)

  explicit Recorder(Journal* j = nullptr) : journal(j) {}

  Journal* journal = nullptr;
  std::string label;  // defaults to the object's name

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  void Ping() { Note("Ping"); }
  void Take(int value) { Note("Take " + std::to_string(value)); }
  void Say(std::string text) { Note("Say " + text); }

  static const MethodTable& Table() {
    static const MethodTable table = MethodTable::Of<Recorder>()
                                         .Add("Ping", &Recorder::Ping)
                                         .Add("Take", &Recorder::Take)
                                         .Add("Say", &Recorder::Say);
    return table;
  }
  const MethodTable& Methods() const override { return Table(); }

  void Note(const std::string& message) {
    if (journal) journal->push_back((label.empty() ? name() : label) + "." + message);
  }
};

// Adds a recorder writing to `journal`.
inline Recorder& AddRecorder(GameObject& object, Journal& journal) {
  return object.AddComponent<Recorder>(&journal);
}

}  // namespace engine::testing
