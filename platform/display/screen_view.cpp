#include "platform/display/screen_view.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/animation/animator.h"
#include "platform/gui/gui_draw_list.h"
#include "platform/input/screen.h"
#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/runtime/printable.h"
#include "platform/runtime/text.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

std::string ObjectId(const GameObject& object) { return std::to_string(object.GetInstanceID()); }

// Whether an enabled canvas group on the object or above it fades it out entirely.
bool FadedOut(const GameObject& object) {
  for (const Transform* t = &object.transform(); t; t = t->parentPtr()) {
    const auto group = t->gameObject().GetComponent<CanvasGroup>();
    if (!group || !group->isActiveAndEnabled()) continue;
    if (group->alpha() <= 0.0f) return true;
    if (group->ignoreParentGroups) return false;
  }
  return false;
}

bool UnderCanvas(const GameObject& object) {
  for (const Transform* t = object.transform().parentPtr(); t; t = t->parentPtr())
    if (t->gameObject().GetComponent<Canvas>()) return true;
  return false;
}

bool IsPanel(const GameObject& object) {
  if (object.transform().childCount() == 0 || !UnderCanvas(object)) return false;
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

std::string Quoted(std::string_view text) {
  return fmt::format("\"{}\"", ReplaceAll(Printable(text), "\"", "\\\""));
}

void AddGui(ScreenView& view) {
  // Two controls of one kind and place are told apart by their count there.
  std::unordered_map<std::string, int> seen;
  for (const GuiDrawCommand& command : GuiDrawList::Frame()) {
    const Rect& r = command.screenRect;
    std::string place = fmt::format("gui:{}:{}:{}:{}:{}", ToText(command.kind), r.x, r.y, r.width, r.height);
    place += fmt::format(":{}", seen[place]++);
    const std::string name = fmt::format("GUI {}", ToText(command.kind));
    if (DrawsText(command.kind) && !command.text.empty()) view.texts.push_back({place, name, command.text});
    if (IsGuiButton(command.kind) && command.enabled) {
      view.buttons.push_back({place, name + " " + Quoted(command.text), command.text});
      const float x = r.x + r.width / 2.0f;
      const float y = static_cast<float>(Screen::height()) - (r.y + r.height / 2.0f);
      view.tapPoints.push_back(fmt::format("{} {}", std::lround(x), std::lround(y)));
    }
  }
}

std::unordered_set<std::string_view> Ids(const std::vector<ScreenItem>& items) {
  std::unordered_set<std::string_view> ids;
  ids.reserve(items.size());
  for (const auto& item : items) ids.insert(item.id);
  return ids;
}

void Went(const std::vector<ScreenItem>& before, const std::vector<ScreenItem>& after, std::string_view what,
          std::vector<std::string>& lines) {
  const auto remaining = Ids(after);
  for (const auto& item : before)
    if (!remaining.contains(item.id)) lines.push_back(fmt::format("screen: {}{}", item.name, what));
}

void Came(const std::vector<ScreenItem>& before, const std::vector<ScreenItem>& after, std::string_view what,
          std::vector<std::string>& lines) {
  const auto present = Ids(before);
  for (const auto& item : after)
    if (!present.contains(item.id)) lines.push_back(fmt::format("screen: {}{}", item.name, what));
}

}  // namespace

ScreenView CaptureScreen() {
  ScreenView view;
  const auto* world = detail::TryCurrentWorld();
  if (!world) return view;
  for (const GameObject* object : world->GameObjects()) {
    if (!object) continue;
    // Most objects are neither texts, buttons nor parents: tell them by their parts before the
    // walk up the hierarchy.
    const auto text = object->GetComponent<Text>();
    const auto button = object->GetComponent<Button>();
    if (!text && !button && object->transform().childCount() == 0) continue;
    if (!object->activeInHierarchy()) continue;
    const bool panel = IsPanel(*object);
    const bool shown = text && text->isActiveAndEnabled() && !text->text.empty() && !FadedOut(*object);
    const bool clickable = button && button->TakesInput();
    if (!panel && !shown && !clickable) continue;
    const std::string id = ObjectId(*object);
    const std::string name = Printable(object->name);
    if (panel) view.panels.push_back({id, "panel " + name, {}});
    if (shown) view.texts.push_back({id, name, text->text});
    if (clickable) {
      view.buttons.push_back({id, "button " + name, {}});
      view.tapPoints.emplace_back();
    }
  }
  AddGui(view);
  return view;
}

std::vector<std::string> DescribeChanges(const ScreenView& before, const ScreenView& after) {
  std::vector<std::string> lines;
  Went(before.panels, after.panels, " closed", lines);
  Went(before.buttons, after.buttons, " gone", lines);
  Came(before.panels, after.panels, " opened", lines);
  std::unordered_map<std::string_view, const std::string*> shown;
  shown.reserve(before.texts.size());
  for (const auto& item : before.texts) shown[item.id] = &item.text;
  for (const auto& item : after.texts) {
    const auto it = shown.find(item.id);
    if (it == shown.end() || *it->second != item.text)
      lines.push_back(fmt::format("screen: {}: {}", item.name, Quoted(item.text)));
  }
  Came(before.buttons, after.buttons, " clickable", lines);
  return lines;
}

std::vector<std::string> ListButtons(const ScreenView& view) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < view.buttons.size(); ++i) {
    const ScreenItem& button = view.buttons[i];
    if (view.tapPoints[i].empty())
      lines.push_back("click " + button.name.substr(std::string_view("button ").size()));
    else
      lines.push_back(fmt::format("tap {}  # {}", view.tapPoints[i], button.name));
  }
  return lines;
}

}  // namespace engine
