#pragma once
// The rate-us dialog's buttons: components without fields whose click handlers (wired by name
// from a Button's onClick) call the dialog's static operations; and DebugVectorPrinter, which logs
// a two-component vector (for a scroll view's onValueChanged, say).

#include "platform/math/vector.h"
#include "platform/object/component.h"

namespace game {

// Opens OpenLinkUrl.
class OpenLinkButton : public engine::Script {
 public:
  ENGINE_COMPONENT(OpenLinkButton)
  void OnClick();
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

// Both handlers hide the dialog.
class RatePopupToggleButton : public engine::Script {
 public:
  ENGINE_COMPONENT(RatePopupToggleButton)
  void OnClick();
  void OnClose();
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

// Opens the store's rate link.
class RateStoreButton : public engine::Script {
 public:
  ENGINE_COMPONENT(RateStoreButton)
  void OnClick();
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

// Opens the feedback mail.
class FeedbackMailButton : public engine::Script {
 public:
  ENGINE_COMPONENT(FeedbackMailButton)
  void OnClick();
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

// Shows the dialog when hidden, hides it when shown.
class RatePopupVisibilityButton : public engine::Script {
 public:
  ENGINE_COMPONENT(RatePopupVisibilityButton)
  void OnClick();
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

// Logs VectorLogPrefix + the vector's text ("(x, y)", one decimal).
class DebugVectorPrinter : public engine::Script {
 public:
  ENGINE_COMPONENT(DebugVectorPrinter)
  void PrintVector(engine::Vector2 vector);
  static const engine::MethodTable& Table();
  const engine::MethodTable& Methods() const override { return Table(); }
};

}  // namespace game
