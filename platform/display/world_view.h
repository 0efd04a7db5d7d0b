#pragma once
// The world as the headless screen shows it, beside the user interface (screen_view.h): where the
// labelled objects (world_label.h) stand on the screen, their colour, and the 3-D text labels.
//
//   items   every WorldLabel of an active object with a name now, whose object stands in front
//           of the main camera and inside the screen: where its collider's (or its own) centre
//           shows, and its renderer's colour
//   texts   every TextMesh on an active object, with a non-empty text
// Each list is in the order of the objects' creation.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/screen_view.h"
#include "platform/math/vector.h"
#include "platform/physics/shape_field_bits.h"
#include "platform/runtime/kept.h"

namespace engine {

class Camera;
class Collider;
struct Color;
class GameObject;
class Renderer;
class TextMesh;
class WorldLabel;

namespace detail {
class World;
}

struct WorldItem {
  int id = 0;             // the label's instance id (an object may carry several)
  std::string label;      // the name a player reads (raw)
  ScreenPoint at;         // where it shows
  std::string colour;     // its renderer's colour, named when it is a plain one; empty without a renderer
  bool followed = false;  // reported also while it moves (WorldLabel::followed)
  friend bool operator==(const WorldItem&, const WorldItem&) = default;
};

struct WorldText {
  int id = 0;
  std::string name;  // the object's name (raw)
  std::string text;  // raw
  friend bool operator==(const WorldText&, const WorldText&) = default;
};

struct WorldView {
  std::vector<WorldItem> items;
  std::vector<WorldText> texts;
  friend bool operator==(const WorldView&, const WorldView&) = default;
};

// Reads the world view frame after frame: which objects carry a label or a text mesh, each
// one's colliders and renderer, are found by one walk over the world, kept while the hierarchy
// version and the object count hold (as ScreenWatch does); the rest is read at each Capture. What
// is worked out from what was read (an object's centre, where a point shows, a colour's name) is
// kept and worked out again only when what it comes from changed: the collider chosen, its
// transform's placement stamp and its shape fields' bits (or the object's own stamp); the
// camera's matrices and pixel rectangle, the point; the colour. The labels, which the game
// decides at each look, are read at each Capture, and only for the objects that show.
class WorldWatch {
 public:
  // Makes `view` hold the world view now, in place; true when that changed it.
  bool Capture(WorldView& view);

 private:
  // What an object's place on the screen was worked out from: what its centre was read from
  // (the collider chosen; none: the object's own position), the placement stamp of that one's
  // transform, the collider's shape fields' bits, and which of the camera's views it was seen in.
  // The collider names the transform, whose stamp alone would not: stamps of two transforms can
  // be equal.
  struct PlacedKey {
    const Collider* collider = nullptr;
    std::uint64_t placement = 0;
    detail::ShapeFieldBits fields;
    std::uint64_t view = 0;
    friend bool operator==(const PlacedKey&, const PlacedKey&) = default;
  };
  // An object with labels: its place on the screen and its colour are worked out once for all
  // of them.
  struct Labelled {
    const GameObject* object = nullptr;
    std::vector<const WorldLabel*> labels;   // in component order
    std::vector<const Collider*> colliders;  // its own, then its children's
    const Renderer* renderer = nullptr;      // the object's first, if any
    // Where its centre showed, and the last colour's name, keyed on the colour's bits.
    Kept<Vector3, PlacedKey> screen;
    Kept<std::string, Bits<4>> colourName;
  };
  struct Labelling {
    const GameObject* object = nullptr;
    const TextMesh* mesh = nullptr;
  };
  // What the main camera's conversion of a world point to the screen depends on, as bits: its
  // pixel rectangle, projection and world-to-camera matrices. The views are counted, so that a
  // point's key names the view it was placed in with one number.
  using CameraView = Bits<4 + 16 + 16>;

  void Rebuild(const detail::World& world);
  // Where the entry's centre (its first enabled active collider's, else its own position) shows,
  // in the camera's view `views_`.
  [[nodiscard]] const Vector3& ScreenPointOf(Labelled& entry, const Camera& camera) const;
  // The entry's renderer's colour named, kept while the colour's bits hold; empty without one.
  [[nodiscard]] static const std::string& ColourOf(Labelled& entry);

  const void* world_ = nullptr;
  std::uint64_t hierarchyVersion_ = 0;
  std::size_t objectCount_ = 0;
  std::vector<Labelled> labelled_;
  std::vector<Labelling> texts_;
  CameraView cameraView_;
  std::uint64_t views_ = 0;  // the views seen; 0: none yet
};

// A colour as the screen lines name it: "white", "blue", ... for a plain one, else
// "(r, g, b, a)" with two decimals.
[[nodiscard]] std::string ColourName(const Color& c);

// The labelled objects and text labels of the current world now.
[[nodiscard]] WorldView CaptureWorld();

// Where a tap reaches `object` through the engine's own picking: a point of the screen whose ray
// from the main camera meets the object's collider (its own, else one of its children's) first,
// with no user-interface element over it, nearest that collider's centre; failing that, a point
// whose ray meets another collider of the object or its children first. For a user-interface
// element, the centre of its rectangle when that is on the screen and the element is the topmost
// there. None when nothing reaches it.
[[nodiscard]] std::optional<ScreenPoint> TouchPointOf(const GameObject& object);

// What the player can touch in the world now, as the input-script commands that do it:
//   tap X Y   # LABEL                  an object that takes a tap
//   drag X1 Y1 X2 Y2 1   # LABEL       a drop spot, from the element dragged onto it
//   mouse X Y down   # LABEL           a place to press and hold (`mouse X Y up` lets go)
// in the order of the objects' creation; objects nothing reaches, and those only watched, are
// left out.
[[nodiscard]] std::vector<std::string> ListTouchables();

}  // namespace engine
