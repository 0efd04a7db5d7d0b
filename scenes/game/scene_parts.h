#pragma once
// The areas of the game scene. Each builds its objects in hierarchy order (scripts address many
// of them by child index) and sets the controller fields that point into it. BuildGameScene
// calls them in this order, which is also the order the objects wake and start in.

#include "game/controller/main_game_controller.h"
#include "platform/object/game_object.h"

namespace scenes::game_scene {

// Main camera (tag MainCamera, music source), task cameras, camera points and area targets.
void BuildCameras(game::CameraRefs& c);
// Pet and companion prefabs, the pets' parent and spawn points, the guest arrival's points and
// the arrival gate and door.
void BuildPets(game::PetRefs& c);
// Per-slot sets (home spot, care-item places, spots), the slots' extras and day routes.
void BuildSlots(game::SlotRefs& c);
// Care items, placed-item prefabs, bath tools, markers, the training course and the stage sets.
void BuildWorldItems(game::WorldItemRefs& c);
// The interface canvas: HUD bars and labels, the in-game interface, popups and the loading
// overlay.
void BuildInterface(game::MainGameController& c);
// Interface sounds.
void BuildSounds(game::SoundRefs& c);
// Task content: task buttons and panels, course roots, markers (built after the areas above; may
// look up and extend their objects).
void BuildTaskContent(game::MainGameController& c);
// Tutorial prompts, hints and the pet-switching content.
void BuildTutorialContent(game::MainGameController& c);
// Care items' drag wiring, bath tools and zones.
void BuildCareItemContent(game::MainGameController& c);
// The pet shop and coin shop, the stage menu, the found items and the daily reward.
void BuildShopContent(game::MainGameController& c);
// The animation task's legacy-animated dog and its waypoints.
void BuildLegacyDog();
// The task scripts' content: the training course (route, hurdles, dog, command buttons, results),
// the pick areas and the task scene controller, the walk route, the tracking task and the
// collectibles with their receptacles.
void BuildCourse(game::MainGameController& c);
void BuildTaskPicks(game::MainGameController& c);
void BuildWalkRoute(game::MainGameController& c);
void BuildTrackingTask(game::MainGameController& c);
void BuildCollectibles(game::MainGameController& c);
// Names the pets' pick areas and the care items' spots for the headless screen; after the rest.
void LabelWorldObjects(game::MainGameController& c);

}  // namespace scenes::game_scene
