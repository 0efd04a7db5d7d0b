#pragma once
// Reads what the screen shows (screen_view.h), frame after frame, at a cost that follows what is
// on the screen rather than the size of the scene.
//
// Which objects can show anything (those with a Text or a Button, and the panels) or cover a
// button (those with a Graphic and a rectangle) and what only the hierarchy decides about them
// (their first Text and Button, whether they are a panel, their graphics, the canvas groups and
// canvases on them and above them) are found by one walk over the world and kept while
// detail::HierarchyVersion() holds: it grows with every component added or removed, every parent
// change and every destroy, which are the only ways those facts change. Whether each is active in
// the hierarchy is kept while detail::ActivityVersion() holds. The rest is read at every Read:
// enabled flags, texts, names, canvas group alpha and flags, `interactable`, the GUI draw list,
// and where the elements a tap can hit stand (a button counts only while a tap at its centre
// reaches it, see ui_raycast.h). Whether a tap reaches a button past those elements is kept while
// its centre, the elements a tap hits and where, the hierarchy and the button's sorting order
// hold, and the siblings whose order decided it stand where they stood.
//
// A watch keeps pointers into the world it read: it must not outlive that world's objects
// without a hierarchy change in between (the display service lives in the engine it watches).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/screen_view.h"
#include "platform/math/geometry.h"
#include "platform/runtime/kept.h"
#include "platform/ui/tap_rule.h"

namespace engine {

class Button;
class GameObject;
class Graphic;
class RectTransform;
class Text;
class Transform;

namespace detail {
class World;
}  // namespace detail

class ScreenWatch {
 public:
  // Whether `view` holds exactly what the screen shows now.
  [[nodiscard]] bool Shows(const ScreenView& view);
  // Makes `view` hold what the screen shows now, reusing the storage it has.
  void Capture(ScreenView& view);

 private:
  // A run of kept entries, [begin, end).
  struct Range {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
  };
  // What a tap's verdict over the live targets is worked out from: where the tap lands, which
  // targets are live and where (`liveSets_` numbers each list of them), the hierarchy and the
  // element's sorting order.
  struct ReachKey {
    Bits<2> at;
    std::uint64_t liveSet = 0;
    std::uint64_t hierarchy = 0;
    int sortingOrder = 0;
    std::uint64_t siblingMoves = 0;
    friend bool operator==(const ReachKey&, const ReachKey&) = default;
  };
  // A sibling's place among its parent's children, as a verdict found it.
  struct SiblingAt {
    const Transform* sibling = nullptr;
    int index = 0;
  };
  static constexpr std::size_t kSiblingsKept = 6;
  struct Reach {
    bool reaches = false;
    // The siblings whose order the verdict rests on, which no version follows: looked up in place
    // at each use. With more than kept, the verdict is made again each time.
    std::array<SiblingAt, kSiblingsKept> siblings{};
    std::uint8_t siblingCount = 0;
    bool everyTime = false;
  };
  struct Candidate {
    const GameObject* object = nullptr;
    ScreenId id;                     // the object's instance id
    const Text* text = nullptr;      // the object's first Text, if any
    const Button* button = nullptr;  // its first Button, if any
    const RectTransform* rect = nullptr;
    bool panel = false;
    Range groups;    // its canvas groups, in groups_
    Range canvases;  // the canvases on it and above it, in canvases_
    // Without a rectangle: the x, y of its position, as of its transform's placement stamp.
    mutable std::uint64_t placedAt = 0;
    mutable Vector2 placed;
    // A button: whether a tap at its centre reaches it, past its own groups; and how often the
    // siblings a verdict rested on were found moved (part of its key).
    mutable Kept<Reach, ReachKey> reach;
    mutable std::uint64_t siblingMoves = 0;
  };
  // The canvas groups on an object and each of its parents, upward, each object's in component
  // order; firstOfObject marks where the next object's groups start.
  struct GroupEntry {
    const CanvasGroup* group = nullptr;
    bool firstOfObject = false;
  };
  // The same for the canvases.
  struct CanvasEntry {
    const Canvas* canvas = nullptr;
    bool firstOfObject = false;
  };
  // An object with a Graphic and a rectangle: one a tap may hit.
  struct Target {
    const GameObject* object = nullptr;
    const RectTransform* rect = nullptr;
    Range graphics;  // its graphics, in graphics_
    Range groups;
    Range canvases;
  };
  // A target a tap hits now: where it stands, and where it is drawn.
  struct LiveTarget {
    Rect screenRect;
    detail::DrawPlace place;
  };
  enum class List : std::uint8_t { Panels, Texts, Buttons };
  static constexpr std::size_t kLists = 3;

  // Brings the kept facts up to date; false when no world runs (the screen shows nothing).
  bool Prepare();
  void Rebuild(const detail::World& world);
  [[nodiscard]] Range AddGroups(const GameObject& object);
  [[nodiscard]] Range AddCanvases(const GameObject& object);
  void PlaceGui();
  void FindLiveTargets();
  [[nodiscard]] bool FadedOut(const Candidate& candidate) const;
  // Whether an object's centre lies outside the screen (a popup slid away): a tap cannot reach
  // it, and a player does not see it. `screen`: the screen's width and height in pixels.
  [[nodiscard]] static bool OffScreen(Vector2 centre, Vector2 screen);
  // Where a tap at the object lands: its rectangle's centre, else its position's x, y.
  [[nodiscard]] static Vector2 Centre(const Candidate& candidate);
  // The rules of tap_rule.h fed the kept groups and canvases.
  [[nodiscard]] bool GroupsAllow(Range groups, bool CanvasGroup::*flag) const;
  [[nodiscard]] int SortingOrder(Range canvases) const;
  // Whether a tap at the object's centre, `at` (Centre), reaches it (detail::CoverAt over the
  // kept facts).
  [[nodiscard]] bool TapReaches(const Candidate& candidate, Vector2 at) const;
  // The same past the candidate's groups, over the live targets now.
  [[nodiscard]] Reach ReachOver(const Candidate& candidate, Vector2 at, int sortingOrder) const;
  // Whether the siblings a verdict rests on still stand where it found them.
  [[nodiscard]] static bool SiblingsInPlace(const Reach& reach);
  // Calls visit(list, id, name, text, tap) for every item on the screen now, in order.
  template <class Visit>
  void ForEachItem(Visit&& visit) const;

  const detail::World* world_ = nullptr;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t activityVersion_ = 0;
  std::size_t objectCount_ = 0;
  std::vector<Candidate> candidates_;
  std::vector<GroupEntry> groups_;
  std::vector<CanvasEntry> canvases_;
  std::vector<const Graphic*> graphics_;
  std::vector<Target> targets_;
  std::vector<const Candidate*> active_;      // the candidates active in the hierarchy, in order
  std::vector<const Target*> activeTargets_;  // the same for the targets
  std::vector<LiveTarget> live_;
  std::vector<LiveTarget> liveBefore_;  // the last frame's, to tell whether live_ changed
  std::uint64_t liveSets_ = 0;          // the lists of live targets seen, one after another
  std::vector<ScreenId> guiIds_;        // per command of the GUI draw list
  std::vector<std::size_t> guiOrder_;
};

}  // namespace engine
