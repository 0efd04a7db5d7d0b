/*
 * Holds the single context that GUI calls work on for a pass. BeginPass records the event and
 * clears per-pass data, StartShare resets what one script may change, and EndPass closes leftovers
 * and publishes the layout measures. In between, SetMatrix derives the forward and inverse maps
 * that hit tests, Record and LocalScreenSize depend on. Ids hash the scope, kind, label and repeat
 * count, so passes that make the same calls in the same order get equal ids.
 */
#include "platform/gui/gui_context.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/input/screen.h"
#include "platform/loop/time.h"
#include "platform/runtime/exceptions.h"
#include "platform/runtime/log.h"

namespace engine::detail {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::uint64_t Mix(std::uint64_t hash, std::string_view bytes) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= kFnvPrime;
  }
  return hash;
}

// Feeds all eight bytes, lowest first, so the hash does not depend on the machine's byte order.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xFFu;
    hash *= kFnvPrime;
  }
  return hash;
}

}  // namespace

GuiAffine GuiAffine::Of(const Matrix4x4& m) {
  GuiAffine a;
  a.xx = m.m(0, 0), a.xy = m.m(0, 1), a.tx = m.m(0, 3);
  a.yx = m.m(1, 0), a.yy = m.m(1, 1), a.ty = m.m(1, 3);
  return a;
}

// Inverts the 2x2 part, then sends the translation back through it. With scale 2 and tx 10, xx
// becomes 0.5 and tx -5, so x = 30 maps back to 10.
GuiAffine GuiAffine::Inverse() const {
  const float det = determinant();
  GuiAffine r;
  r.xx = yy / det, r.xy = -xy / det;
  r.yx = -yx / det, r.yy = xx / det;
  r.tx = -(r.xx * tx + r.xy * ty);
  r.ty = -(r.yx * tx + r.yy * ty);
  return r;
}

GuiContext& Gui() {
  static GuiContext context;
  return context;
}

GuiContext& GuiInPass(std::string_view what) {
  GuiContext& g = Gui();
  if (!g.inPass) throw ArgumentError(fmt::format("{} can only be called during a GUI pass (OnGUI)", what));
  return g;
}

// Assigns over the same static object, so references obtained from Gui() remain valid.
void ResetGuiContext() { Gui() = GuiContext{}; }

// ---------------------------------------------------------------------------------------------
// Passes and shares

void GuiContext::BeginPass(EventType type) {
  inPass = true;
  event = GuiEvent{};
  event.type = event.rawType = type;
  // Counts restart per pass, not per share: equal controls in two scripts continue one count, so
  // their ids differ.
  occurrences.clear();
  measureCounter = 0;
  // Only the list being filled is emptied; `measured` keeps the last Layout result for the passes
  // that follow.
  if (type == EventType::Layout) measuring.clear();
  if (type == EventType::Repaint) {
    draw.clear();
    drawFrame = Time::frameCount();
  }
  // Emptied before StartShare, whose CloseShare would otherwise warn about these leftovers and
  // store their measures in the new pass.
  groups.clear();
  idStack.clear();
  StartShare();
}

void GuiContext::EndPass() {
  // Must come before the move below: closing the remaining groups adds their measures to
  // `measuring`.
  CloseShare();
  if (event.rawType == EventType::Layout) measured = std::move(measuring), measuring.clear();
  inPass = false;
}

void GuiContext::CloseShare() {
  std::size_t open = 0;
  // Goes from the innermost group outwards. A top-level group is finished too but not counted,
  // since no script call has to end it.
  while (!groups.empty()) {
    if (groups.back().kind != LayoutGroup::Kind::TopLevel) ++open;
    FinishGroup(groups.back());
    groups.pop_back();
  }
  if (open > 0)
    Debug::LogWarning(
        fmt::format("GUILayout: {} group(s) left open at the end of a script's GUI; closed", open));
  if (!idStack.empty()) {
    Debug::LogWarning(fmt::format(
        "GUI::PushID: {} id scope(s) left open at the end of a script's GUI; dropped", idStack.size()));
    idStack.clear();
  }
  offset = {};
}

// The skin, the pointer hold, the event and the id counts are left alone, so they carry over from
// one script to the next.
void GuiContext::StartShare() {
  CloseShare();
  SetMatrix(Matrix4x4::identity);
  depth = 0;
  color = contentColor = backgroundColor = Color::white;
  enabled = true;
}

// ---------------------------------------------------------------------------------------------
// Coordinates

void GuiContext::SetMatrix(const Matrix4x4& value) {
  matrix = value;
  // Compares bits, so 0.0 and -0.0 count as different; that costs only a recomputation.
  const auto same = [&](const std::optional<DerivedMatrix>& d) {
    return d && std::memcmp(&d->matrix, &value, sizeof value) == 0;
  };
  // A hit on the older entry moves it to the front, so alternating between identity and one scaled
  // matrix keeps both cached.
  if (same(recentMatrices[1])) std::swap(recentMatrices[0], recentMatrices[1]);
  if (same(recentMatrices[0])) {
    forward = recentMatrices[0]->forward;
    inverse = recentMatrices[0]->inverse;
    // Only regular matrices enter the cache, so a hit can clear the flag without testing the
    // determinant.
    singular = false;
    RefreshEventMouse();
    return;
  }
  forward = GuiAffine::Of(value);
  const float det = forward.determinant();
  singular = !(std::isfinite(det) && det != 0.0f);
  if (singular) {
    // Once per matrix value: scripts set their matrix again in every pass.
    if (!(value == warnedSingular))
      Debug::LogWarning("GUI::matrix is singular: the pointer hits no control until it is replaced");
    warnedSingular = value;
  } else {
    inverse = forward.Inverse();
    recentMatrices[1] = std::move(recentMatrices[0]);
    recentMatrices[0] = DerivedMatrix{value, forward, inverse};
  }
  RefreshEventMouse();
}

Vector2 GuiContext::LocalPointer() const {
  // `inverse` still belongs to an earlier matrix here. NaN fails every comparison, so no rectangle
  // contains the point.
  if (singular) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    return {nan, nan};
  }
  return inverse.Apply(pointer) - offset;
}

void GuiContext::RefreshEventMouse() { event.mousePosition = LocalPointer(); }

Rect GuiContext::ToGui(const Rect& local) const {
  return {local.x + offset.x, local.y + offset.y, local.width, local.height};
}

Rect GuiContext::ToScreen(const Rect& gui) const {
  // All four corners are needed because rotation or a negative scale can make any of them the
  // extreme: under x scale -1, the span 10 to 30 becomes -30 to -10.
  const Vector2 corners[4] = {
      forward.Apply({gui.xMin(), gui.yMin()}), forward.Apply({gui.xMax(), gui.yMin()}),
      forward.Apply({gui.xMin(), gui.yMax()}), forward.Apply({gui.xMax(), gui.yMax()})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (const Vector2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

Vector2 GuiContext::LocalScreenSize() const {
  const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
  if (singular) return screen;
  // Subtracting two mapped points cancels the translation. A 1920x1080 screen under scale 2 gives
  // 960x540.
  const Vector2 a = inverse.Apply({0.0f, 0.0f});
  const Vector2 b = inverse.Apply(screen);
  return {std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// ---------------------------------------------------------------------------------------------
// Ids, drawing, layout measures

std::uint64_t GuiContext::NextId(GuiDrawKind kind, std::string_view label) {
  const std::uint64_t seed = idStack.empty() ? kFnvOffset : idStack.back();
  const std::uint64_t base = Mix(Mix(Mix(seed, static_cast<std::uint64_t>(kind)), label), label.size());
  // The first control with this base hashes count 0, the next one 1, which separates two equal
  // labels in one scope.
  const std::uint64_t id = Mix(base, static_cast<std::uint64_t>(occurrences[base]++));
  // 0 means "no control" in hotControl, so it is never handed out as an id.
  return id == 0 ? 1 : id;
}

void GuiContext::PushId(std::uint64_t salt, std::string_view bytes) {
  const std::uint64_t seed = idStack.empty() ? kFnvOffset : idStack.back();
  // Each entry already includes its parent's hash, so the top alone stands for the whole scope
  // path. The length marks where the bytes end.
  idStack.push_back(Mix(Mix(Mix(seed, salt), bytes), bytes.size()));
}

GuiDrawCommand& GuiContext::Record(GuiDrawKind kind, const Rect& local, std::string_view text,
                                   const GUIStyle* style) {
  // The returned reference lets the caller fill in further fields, but it is valid only until the
  // next Record, which may reallocate the list.
  GuiDrawCommand& c = draw.emplace_back();
  c.kind = kind;
  c.rect = ToGui(local);
  c.screenRect = ToScreen(c.rect);
  c.text = std::string(text);
  if (style) c.styleName = style->name;
  c.color = color;
  c.contentColor = contentColor;
  c.backgroundColor = backgroundColor;
  c.depth = depth;
  c.enabled = enabled;
  return c;
}

void GuiContext::FinishGroup(const LayoutGroup& group) {
  // Tests rawType because Use() changes `type` but leaves rawType as the pass began.
  if (event.rawType != EventType::Layout) return;
  if (measuring.size() <= static_cast<std::size_t>(group.measureIndex))
    measuring.resize(static_cast<std::size_t>(group.measureIndex) + 1);
  // Groups may close out of index order: if index 1 closes first, the list grows to two entries
  // and index 0 is filled later.
  measuring[static_cast<std::size_t>(group.measureIndex)] = {group.fixed, group.flexCount};
}

}  // namespace engine::detail
