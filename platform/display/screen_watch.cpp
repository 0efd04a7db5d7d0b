#include "platform/display/screen_watch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <tuple>

#include "platform/animation/animator.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/tap_rule.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

bool UnderCanvas(const GameObject& object) {
  for (const Transform* t = object.transform().parentPtr(); t; t = t->parentPtr())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

// A button is reported as the button it is, also one with parts of its own and an animator.
bool IsPanel(const GameObject& object) {
  if (object.transform().childCount() == 0 || !UnderCanvas(object) || object.GetComponent<Button>())
    return false;
  const Transform* parent = object.transform().parentPtr();
  return static_cast<bool>(parent->gameObject().GetComponent<Canvas>()) ||
         static_cast<bool>(object.GetComponent<Animator>());
}

bool DrawsText(GuiDrawKind kind) {
  return kind != GuiDrawKind::DrawTexture && kind != GuiDrawKind::HorizontalSlider &&
         kind != GuiDrawKind::VerticalSlider;
}

bool IsGuiButton(GuiDrawKind kind) {
  return kind == GuiDrawKind::Button || kind == GuiDrawKind::RepeatButton || kind == GuiDrawKind::Toggle;
}

// The bits of a number, every NaN of one sign made one: numbers print alike exactly when these
// are equal (shortest round-trip printing, "-0" apart from "0", "nan" and "-nan").
std::uint32_t PrintedBits(float value) {
  if (std::isnan(value)) return std::signbit(value) ? 0xFFC00000u : 0x7FC00000u;
  return std::bit_cast<std::uint32_t>(value);
}

ScreenId GuiPlace(const GuiDrawCommand& command) {
  const Rect& r = command.screenRect;
  ScreenId id;
  id.gui = true;
  id.kind = command.kind;
  id.x = PrintedBits(r.x);
  id.y = PrintedBits(r.y);
  id.width = PrintedBits(r.width);
  id.height = PrintedBits(r.height);
  return id;
}

auto Place(const ScreenId& id) { return std::tie(id.kind, id.x, id.y, id.width, id.height); }

template <class View>  // ScreenView, const or not
auto& ItemsOf(View& view, std::size_t list) {
  return list == 0 ? view.panels : list == 1 ? view.texts : view.buttons;
}

const std::string kNone;

}  // namespace

bool ScreenWatch::Prepare() {
  const auto* world = detail::TryCurrentWorld();
  if (!world) {
    world_ = nullptr;
    return false;
  }
  // Objects created since the last walk can show nothing until a component is added to them or
  // a child put under them (both hierarchy changes); their count is compared all the same.
  const bool stale = world != world_ || hierarchyVersion_ != detail::HierarchyVersion() ||
                     objectCount_ != world->GameObjects().size();
  if (stale) Rebuild(*world);
  if (stale || activityVersion_ != detail::ActivityVersion()) {
    active_.clear();
    for (const Candidate& c : candidates_)
      if (c.object->activeInHierarchy()) active_.push_back(&c);
    activeTargets_.clear();
    for (const Target& t : targets_)
      if (t.object->activeInHierarchy()) activeTargets_.push_back(&t);
    activityVersion_ = detail::ActivityVersion();
  }
  FindLiveTargets();
  PlaceGui();
  return true;
}

// The active targets a tap can hit now (the hit test of ui_raycast.h over the kept facts).
void ScreenWatch::FindLiveTargets() {
  std::swap(live_, liveBefore_);
  live_.clear();
  for (const Target* target : activeTargets_) {
    bool drawn = false;
    for (std::uint32_t i = target->graphics.begin; i < target->graphics.end && !drawn; ++i)
      drawn = graphics_[i]->raycastTarget && graphics_[i]->enabled();
    if (drawn && GroupsAllow(target->groups, &CanvasGroup::blocksRaycasts))
      live_.push_back({target->rect->ScreenRect(), {SortingOrder(target->canvases), target->object}});
  }
  const auto same = [](const LiveTarget& a, const LiveTarget& b) {
    return BitsOf(a.screenRect) == BitsOf(b.screenRect) && a.place.sortingOrder == b.place.sortingOrder &&
           a.place.object == b.place.object;
  };
  if (liveSets_ == 0 || !std::equal(live_.begin(), live_.end(), liveBefore_.begin(), liveBefore_.end(), same))
    ++liveSets_;
}

void ScreenWatch::Rebuild(const detail::World& world) {
  active_.clear();
  activeTargets_.clear();
  candidates_.clear();
  groups_.clear();
  canvases_.clear();
  graphics_.clear();
  targets_.clear();
  for (const GameObject* object : world.GameObjects()) {
    if (!object) continue;
    const RectTransform* rect = object->GetComponent<RectTransform>().Get();
    if (rect && object->GetComponent<Graphic>()) {
      Target t{object, rect, {}, {}, {}};
      t.graphics.begin = static_cast<std::uint32_t>(graphics_.size());
      for (const auto& graphic : object->GetComponents<Graphic>())
        if (graphic) graphics_.push_back(graphic.Get());
      t.graphics.end = static_cast<std::uint32_t>(graphics_.size());
      t.groups = AddGroups(*object);
      t.canvases = AddCanvases(*object);
      targets_.push_back(t);
    }
    Candidate c;
    c.object = object;
    c.id.object = object->GetInstanceID();
    c.text = object->GetComponent<Text>().Get();
    c.button = object->GetComponent<Button>().Get();
    c.rect = rect;
    c.panel = IsPanel(*object);
    if (!c.text && !c.button && !c.panel) continue;
    if (c.text || c.button) c.groups = AddGroups(*object);
    if (c.button) c.canvases = AddCanvases(*object);
    candidates_.push_back(c);
  }
  hierarchyVersion_ = detail::HierarchyVersion();
  objectCount_ = world.GameObjects().size();
  world_ = &world;
}

ScreenWatch::Range ScreenWatch::AddGroups(const GameObject& object) {
  Range range{static_cast<std::uint32_t>(groups_.size()), 0};
  for (const Transform* t = &object.transform(); t; t = t->parentPtr()) {
    bool first = true;
    for (const auto& group : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!group) continue;
      groups_.push_back({group.Get(), first});
      first = false;
    }
  }
  range.end = static_cast<std::uint32_t>(groups_.size());
  return range;
}

ScreenWatch::Range ScreenWatch::AddCanvases(const GameObject& object) {
  Range range{static_cast<std::uint32_t>(canvases_.size()), 0};
  for (const Transform* t = &object.transform(); t; t = t->parentPtr()) {
    bool first = true;
    for (const auto& canvas : t->gameObject().GetComponents<Canvas>()) {
      if (!canvas) continue;
      canvases_.push_back({canvas.Get(), first});
      first = false;
    }
  }
  range.end = static_cast<std::uint32_t>(canvases_.size());
  return range;
}

// Whether an enabled canvas group fades the object out entirely: the first group of the object
// and of each parent counts, upward, until one ignores the groups above it. The groups sit on the
// object or its parents, all active when this is asked, so enabled means active and enabled.
bool ScreenWatch::FadedOut(const Candidate& candidate) const {
  for (std::uint32_t i = candidate.groups.begin; i < candidate.groups.end; ++i) {
    if (!groups_[i].firstOfObject) continue;
    const CanvasGroup& group = *groups_[i].group;
    if (!group.enabled()) continue;
    if (group.alpha() <= 0.0f) return true;
    if (group.ignoreParentGroups) return false;
  }
  return false;
}

// Inline: read for every candidate at every look, where a call costs as much as the kept read.
inline Vector2 ScreenWatch::Centre(const Candidate& candidate) {
  if (candidate.rect) return candidate.rect->ScreenRect().center();
  const Transform& transform = candidate.object->transform();
  if (const std::uint64_t stamp = transform.placementStamp(); candidate.placedAt != stamp) {
    const Vector3 position = transform.position();
    candidate.placed = {position.x, position.y};
    candidate.placedAt = stamp;
  }
  return candidate.placed;
}

bool ScreenWatch::OffScreen(Vector2 centre, Vector2 screen) {
  return centre.x < 0.0f || centre.y < 0.0f || centre.x > screen.x || centre.y > screen.y;
}

bool ScreenWatch::GroupsAllow(Range groups, bool CanvasGroup::*flag) const {
  detail::GroupsRule rule(flag);
  for (std::uint32_t i = groups.begin; i < groups.end; ++i)
    if (!rule.Take(*groups_[i].group, groups_[i].firstOfObject)) break;
  return rule.allows();
}

int ScreenWatch::SortingOrder(Range canvases) const {
  detail::SortingOrderRule rule;
  for (std::uint32_t i = canvases.begin; i < canvases.end; ++i)
    if (!rule.Take(*canvases_[i].canvas, canvases_[i].firstOfObject)) break;
  return rule.order();
}

// A tap at the centre of the button's rectangle reaches it: raycasts pass its groups, and the
// topmost target hit there does not cover it. The verdict over the targets is kept while where the
// tap lands, the live targets, the hierarchy and the button's sorting order hold, and the siblings
// whose order it rests on stand where they stood.
bool ScreenWatch::TapReaches(const Candidate& candidate, Vector2 at) const {
  if (!GroupsAllow(candidate.groups, &CanvasGroup::blocksRaycasts)) return false;
  if (live_.empty()) return true;  // nothing to cover it
  const int order = SortingOrder(candidate.canvases);
  const auto verdict = [&]() -> const Reach& {
    return candidate.reach.Get(
        {BitsOf(at), liveSets_, detail::HierarchyVersion(), order, candidate.siblingMoves},
        [&] { return ReachOver(candidate, at, order); });
  };
  const Reach* reach = &verdict();
  if (reach->everyTime) return ReachOver(candidate, at, order).reaches;
  if (!SiblingsInPlace(*reach)) {
    ++candidate.siblingMoves;
    reach = &verdict();
  }
  return reach->reaches;
}

bool ScreenWatch::SiblingsInPlace(const Reach& reach) {
  for (std::uint8_t i = 0; i < reach.siblingCount; ++i) {
    const SiblingAt& s = reach.siblings[i];
    const Transform* parent = s.sibling->parentPtr();
    if (!parent || s.index >= parent->childCount() || &parent->GetChild(s.index) != s.sibling) return false;
  }
  return true;
}

ScreenWatch::Reach ScreenWatch::ReachOver(const Candidate& candidate, Vector2 at, int sortingOrder) const {
  Reach reach;
  const auto note = [&reach](const Transform* sibling) {
    for (std::uint8_t i = 0; i < reach.siblingCount; ++i)
      if (reach.siblings[i].sibling == sibling) return;
    if (reach.siblingCount == kSiblingsKept) {
      reach.everyTime = true;
      return;
    }
    reach.siblings[reach.siblingCount++] = {sibling, sibling->GetSiblingIndex()};
  };
  // detail::DrawnAbove, noting the siblings whose order decided it.
  const auto above = [&note](const detail::DrawPlace& a, const detail::DrawPlace& b) {
    if (a.sortingOrder == b.sortingOrder) {
      const detail::DecidingSiblings deciding = detail::SiblingsDeciding(*a.object, *b.object);
      if (deciding.a) {
        note(deciding.a);
        note(deciding.b);
      }
    }
    return detail::DrawnAbove(a, b);
  };
  const LiveTarget* top = nullptr;
  for (const LiveTarget& target : live_)
    if (target.screenRect.Contains(at) && (!top || above(target.place, top->place))) top = &target;
  if (!top) {
    reach.reaches = true;
    return reach;
  }
  const GameObject& element = *candidate.object;
  if (!detail::IsWithin(*top->place.object, element))
    static_cast<void>(above(top->place, {sortingOrder, &element}));
  reach.reaches = !detail::Covers(top->place, element, [sortingOrder] { return sortingOrder; });
  return reach;
}

// Two GUI controls of one kind and place are told apart by their count there: sorting by place,
// call order kept among equals, numbers each one within its run.
void ScreenWatch::PlaceGui() {
  const std::vector<GuiDrawCommand>& frame = GuiDrawList::Frame();
  guiIds_.resize(frame.size());
  for (std::size_t i = 0; i < frame.size(); ++i) guiIds_[i] = GuiPlace(frame[i]);
  if (frame.size() < 2) return;
  guiOrder_.resize(frame.size());
  std::iota(guiOrder_.begin(), guiOrder_.end(), std::size_t{0});
  std::stable_sort(guiOrder_.begin(), guiOrder_.end(),
                   [this](std::size_t a, std::size_t b) { return Place(guiIds_[a]) < Place(guiIds_[b]); });
  for (std::size_t k = 1; k < guiOrder_.size(); ++k) {
    const ScreenId& previous = guiIds_[guiOrder_[k - 1]];
    ScreenId& id = guiIds_[guiOrder_[k]];
    if (Place(id) == Place(previous)) id.repeat = previous.repeat + 1;
  }
}

template <class Visit>
void ScreenWatch::ForEachItem(Visit&& visit) const {
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  for (const Candidate* candidate : active_) {
    const Candidate& c = *candidate;
    const std::string& name = c.object->name;
    const Vector2 centre = Centre(c);
    if (OffScreen(centre, screen)) continue;
    if (c.panel && !FadedOut(c)) visit(List::Panels, c.id, name, kNone, std::nullopt);
    if (c.text && c.text->enabled() && !c.text->text.empty() && !FadedOut(c))
      visit(List::Texts, c.id, name, c.text->text, std::nullopt);
    // Selectable::TakesInput (enabled on an active object, interactable, groups allowing it),
    // and within a tap's reach.
    if (c.button && c.button->enabled() && c.button->interactable &&
        GroupsAllow(c.groups, &CanvasGroup::interactable) && TapReaches(c, centre))
      visit(List::Buttons, c.id, name, kNone, std::nullopt);
  }
  const std::vector<GuiDrawCommand>& frame = GuiDrawList::Frame();
  const float height = static_cast<float>(Screen::height());
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const GuiDrawCommand& command = frame[i];
    if (DrawsText(command.kind) && !command.text.empty())
      visit(List::Texts, guiIds_[i], kNone, command.text, std::nullopt);
    if (IsGuiButton(command.kind) && command.enabled) {
      const Rect& r = command.screenRect;
      const ScreenPoint tap{std::lround(r.x + r.width / 2.0f), std::lround(height - (r.y + r.height / 2.0f))};
      visit(List::Buttons, guiIds_[i], kNone, command.text, tap);
    }
  }
}

bool ScreenWatch::Shows(const ScreenView& view) {
  std::array<std::size_t, kLists> next{};
  bool same = true;
  if (Prepare())
    ForEachItem([&](List list, const ScreenId& id, const std::string& name, const std::string& text,
                    const std::optional<ScreenPoint>& tap) {
      const auto k = static_cast<std::size_t>(list);
      const std::vector<ScreenItem>& kept = ItemsOf(view, k);
      if (!same || next[k] >= kept.size()) {
        same = false;
        return;
      }
      const ScreenItem& item = kept[next[k]++];
      same = item.id == id && item.name == name && item.text == text && item.tap == tap;
    });
  for (std::size_t k = 0; k < kLists; ++k) same = same && next[k] == ItemsOf(view, k).size();
  return same;
}

void ScreenWatch::Capture(ScreenView& view) {
  std::array<std::size_t, kLists> next{};
  if (Prepare())
    ForEachItem([&](List list, const ScreenId& id, const std::string& name, const std::string& text,
                    const std::optional<ScreenPoint>& tap) {
      const auto k = static_cast<std::size_t>(list);
      std::vector<ScreenItem>& items = ItemsOf(view, k);
      if (next[k] == items.size()) items.emplace_back();
      ScreenItem& item = items[next[k]++];
      item.id = id;
      item.name.assign(name);
      item.text.assign(text);
      item.tap = tap;
    });
  for (std::size_t k = 0; k < kLists; ++k) ItemsOf(view, k).resize(next[k]);
}

}  // namespace engine
