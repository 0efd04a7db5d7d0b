#pragma once
// Internal: the one GUI context behind the static GUI, GUILayout, GuiEvent and GuiDrawList
// functions. ResetGuiForTests() (gui_driver.h) puts it back to its start state.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gui/gui_draw_list.h"
#include "platform/gui/gui_event.h"
#include "platform/gui/gui_style.h"
#include "platform/math/color.h"
#include "platform/math/geometry.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/vector.h"

namespace engine::detail {

// One open GUILayout group. Positions are in the coordinates of the innermost open area.
struct LayoutGroup {
  enum class Kind { TopLevel, Area, Vertical, Horizontal };
  Kind kind = Kind::TopLevel;
  bool horizontal = false;
  Vector2 origin{};
  Vector2 cursor{};      // where the next item goes
  float width = -1.0f;   // known width, pixels; -1: the content's
  float height = -1.0f;  // known height, pixels; -1: the content's
  float used = 0.0f;     // along the direction: items, spaces and flexible room
  float fixed = 0.0f;    // `used` without the flexible room
  float cross = 0.0f;    // the largest item across the direction
  int flexCount = 0;
  float flexEach = 0.0f;  // pixels each FlexibleSpace takes in this pass
  int measureIndex = 0;
  Vector2 savedOffset{};  // Area: the offset to restore at EndArea
};

// What a Layout pass measured of one group, for the passes after it.
struct LayoutMeasure {
  float fixed = 0.0f;
  int flexCount = 0;
};

// The 2-D affine part of GUI::matrix: p' = (xx * x + xy * y + tx, yx * x + yy * y + ty).
struct GuiAffine {
  float xx = 1.0f, xy = 0.0f, tx = 0.0f;
  float yx = 0.0f, yy = 1.0f, ty = 0.0f;

  [[nodiscard]] static GuiAffine Of(const Matrix4x4& m);
  [[nodiscard]] Vector2 Apply(const Vector2& p) const {
    return {xx * p.x + xy * p.y + tx, yx * p.x + yy * p.y + ty};
  }
  [[nodiscard]] float determinant() const { return xx * yy - xy * yx; }
  // Only for a non-zero determinant.
  [[nodiscard]] GuiAffine Inverse() const;
};

struct GuiContext {
  // The pass and the pointer.
  bool inPass = false;
  GuiEvent event;
  Vector2 pointer{};  // screen GUI coordinates
  Vector2 lastPointer{};
  bool hasLastPointer = false;
  std::uint64_t hotControl = 0;  // the control holding the pointer; 0: none

  // State of the script's share, reset by StartShare.
  Matrix4x4 matrix = Matrix4x4::identity;
  GuiAffine forward;  // the matrix's 2-D part
  GuiAffine inverse;
  bool singular = false;
  // The 2-D parts of the last two distinct non-singular matrices set, newest first: every share
  // starts at the identity and scripts set the same scaled matrix pass after pass, so SetMatrix
  // mostly finds its values here (they are a function of the matrix's bits alone).
  struct DerivedMatrix {
    Matrix4x4 matrix;
    GuiAffine forward;
    GuiAffine inverse;
  };
  std::array<std::optional<DerivedMatrix>, 2> recentMatrices;
  Matrix4x4 warnedSingular = Matrix4x4::identity;  // the last singular matrix warned about
  int depth = 0;
  Color color = Color::white;
  Color contentColor = Color::white;
  Color backgroundColor = Color::white;
  bool enabled = true;
  GUISkin skin = GUISkin::Default();

  std::vector<std::uint64_t> idStack;
  std::unordered_map<std::uint64_t, int> occurrences;  // per pass

  Vector2 offset{};  // the open areas' corners, summed
  std::vector<LayoutGroup> groups;
  int measureCounter = 0;                // groups begun in this pass
  std::vector<LayoutMeasure> measuring;  // filled by a Layout pass
  std::vector<LayoutMeasure> measured;   // the last Layout pass's

  std::vector<GuiDrawCommand> draw;
  int drawFrame = -1;

  // Starts a pass of `type`; EndPass closes it.
  void BeginPass(EventType type);
  void EndPass();
  // Closes what the previous share left open (with warnings) and resets the share's state.
  void StartShare();

  void SetMatrix(const Matrix4x4& value);
  void RefreshEventMouse();
  // The pointer in the coordinates controls are given in; NaN while the matrix is singular.
  [[nodiscard]] Vector2 LocalPointer() const;
  [[nodiscard]] bool PointerIn(const Rect& local) const { return local.Contains(LocalPointer()); }
  // Areas applied / then the matrix too (the bounding box of the mapped corners).
  [[nodiscard]] Rect ToGui(const Rect& local) const;
  [[nodiscard]] Rect ToScreen(const Rect& gui) const;
  // The screen's size in the coordinates of the matrix (the screen mapped back through it).
  [[nodiscard]] Vector2 LocalScreenSize() const;

  [[nodiscard]] std::uint64_t NextId(GuiDrawKind kind, std::string_view label);
  void PushId(std::uint64_t salt, std::string_view bytes);

  // Records a draw command for a control at `local` (Repaint passes only).
  GuiDrawCommand& Record(GuiDrawKind kind, const Rect& local, std::string_view text, const GUIStyle* style);

  // Closes one layout group: stores its measure when measuring.
  void FinishGroup(const LayoutGroup& group);

 private:
  void CloseShare();
};

[[nodiscard]] GuiContext& Gui();
// The context, or ArgumentError naming `what` when no GUI pass runs.
[[nodiscard]] GuiContext& GuiInPass(std::string_view what);
void ResetGuiContext();

}  // namespace engine::detail
