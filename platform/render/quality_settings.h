#pragma once
// Quality settings: a level chosen from a fixed list of names, and the global lighting settings
// scripts change. Headless, a level changes nothing else; the values are stored only.

#include <string>
#include <vector>

namespace engine {

struct QualitySettings {
  static constexpr int kDefaultLevel = 2;  // "Medium"
  static constexpr int kDefaultPixelLightCount = 4;
  static constexpr float kDefaultShadowDistance = 150.0f;  // world units

  // "Very Low", "Low", "Medium", "High", "Very High", "Ultra".
  [[nodiscard]] static const std::vector<std::string>& names();
  [[nodiscard]] static int GetQualityLevel();
  // A level outside the names is clamped to them, with a warning line.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);

  // Lights drawn per pixel at most.
  static inline int pixelLightCount = kDefaultPixelLightCount;
  // Distance from the camera up to which shadows are drawn.
  static inline float shadowDistance = kDefaultShadowDistance;

  static void ResetForTests();
};

}  // namespace engine
