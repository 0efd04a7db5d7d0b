/*
 * Polls the reset button each frame and reloads, by name, the scene at index 0 of the loaded ones.
 */
#include "stock/ball/scene_reset_on_button.h"

#include "platform/scene/scene_manager.h"
#include "stock/ball/ball_names.h"
#include "stock/virtual_input/virtual_input_hub.h"

namespace stock {

void SceneResetOnButton::Update() {
  if (VirtualInputHub::GetButtonDown(ResetButtonName))
    engine::SceneManager::LoadScene(engine::SceneManager::GetSceneAt(0).name);
}

}  // namespace stock
