#pragma once
// ScreenFader: tints a full-screen user-interface graphic between clear white (progress 0) and
// black (progress 1); every channel, alpha included, is blended. A left mouse press starts a fade
// from black over 5 s, a right press one to black over 7 s (a right press in the same frame
// wins); StartFade starts one from code. A press during a fade restarts it from its starting end.
// A fade moves the progress by frame time / duration toward the far end and ends there (the
// colour is then exactly that end); a fade of no duration reaches the far end in its first frame.
// The last fader that woke is the process-wide instance.

#include "platform/object/component.h"
#include "platform/ui/graphic.h"

namespace tasks {

class ScreenFader : public engine::Script {
 public:
  ENGINE_COMPONENT(ScreenFader)

  static constexpr float kClickFadeFromBlackSeconds = 5.0f;
  static constexpr float kClickFadeToBlackSeconds = 7.0f;

  engine::Ref<engine::Graphic> fadeGraphic;  // the full-screen graphic whose colour is set
  bool fading = false;
  float progress = 0.0f;  // 0 clear, 1 black
  bool toBlack = false;   // the direction
  float duration = 0.0f;  // seconds of a whole fade

  [[nodiscard]] static engine::Ref<ScreenFader> GetInstance();
  static void SetInstance(engine::Ref<ScreenFader> fader);

  void StartFade(bool toBlackScreen, float seconds);

  void Awake() override;
  void Update() override;

  static engine::Ref<ScreenFader> instance;
};

inline engine::Ref<ScreenFader> ScreenFader::instance;
inline engine::Ref<ScreenFader> ScreenFader::GetInstance() { return instance; }
inline void ScreenFader::SetInstance(engine::Ref<ScreenFader> fader) { instance = fader; }

}  // namespace tasks
