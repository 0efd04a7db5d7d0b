#pragma once
// WorldLabel: what a player calls a world object (a pet, a care item's spot, a demonstration's
// ball), for the headless screen. The display reports where labelled objects show and the
// program's touchable listing names them; neither needs a table of positions, since both read
// the cameras and colliders as they are (world_view.h).

#include <functional>
#include <string>

#include "platform/object/component.h"
#include "platform/object/game_object.h"

namespace engine {

class WorldLabel final : public Component {
 public:
  ENGINE_COMPONENT(WorldLabel)

  // How a player touches what carries no drag source: a tap, a press held on it, or not at all
  // (something only watched, as an object the player follows).
  enum class Touch { Tap, Hold, None };

  // The name a player reads, as in "pet Bella"; `textFor`, when set, decides it at each look
  // instead. An empty name leaves the object out for now (an empty pet slot, a spot not in use).
  std::string text;
  std::function<std::string()> textFor;
  // A drop spot: the user-interface element dragged onto it; `dragFromFor`, when set, decides it
  // at each look instead (a spot that takes one tool after another). None for the other touches.
  Ref<GameObject> dragFrom;
  std::function<Ref<GameObject>()> dragFromFor;
  Touch touch = Touch::Tap;
  // When set, decides the touch at each look instead: a tap that acts only in some states (a pet
  // that a tap picks only while no area is focused) is only watched in the others.
  std::function<Touch()> touchFor;
  // The screen reports it also while it moves (at WorldChanges' pace), not only where it comes to
  // rest: an object the player has to keep up with.
  bool followed = false;

  [[nodiscard]] std::string Current() const { return textFor ? textFor() : text; }
  [[nodiscard]] Ref<GameObject> DragFrom() const { return dragFromFor ? dragFromFor() : dragFrom; }
  [[nodiscard]] Touch Touching() const { return touchFor ? touchFor() : touch; }
};

}  // namespace engine
