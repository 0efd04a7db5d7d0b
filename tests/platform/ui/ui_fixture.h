#pragma once
// A headless world with the user-interface services installed, helpers that build screen-space
// elements, and a script that journals every pointer event it takes.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/object/transform.h"
#include "platform/testing/headless_world.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/install.h"
#include "platform/ui/rect_transform.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

// Journals "<object>.<event>" for every pointer event; keeps the drag deltas and the last data.
class PointerLog : public Script,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  ENGINE_COMPONENT(PointerLog)

  explicit PointerLog(Journal* j) : journal(j) {}

  Journal* journal;
  std::vector<Vector2> dragDeltas;
  PointerEventData last;

  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("beginDrag", e); }
  void OnDrag(PointerEventData& e) override {
    dragDeltas.push_back(e.delta);
    Note("drag", e);
  }
  void OnEndDrag(PointerEventData& e) override { Note("endDrag", e); }

 private:
  void Note(const std::string& event, const PointerEventData& e) {
    last = e;
    journal->push_back(name() + "." + event);
  }
};

// Journals only pointer down, up and click: an object that takes no drags.
class TapLog : public Script,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  ENGINE_COMPONENT(TapLog)

  explicit TapLog(Journal* j) : journal(j) {}

  Journal* journal;

  void OnPointerDown(PointerEventData&) override { journal->push_back(name() + ".down"); }
  void OnPointerUp(PointerEventData&) override { journal->push_back(name() + ".up"); }
  void OnPointerClick(PointerEventData&) override { journal->push_back(name() + ".click"); }
};

// One frame of a table: what is fed before it, and the events expected in it.
struct FrameRow {
  std::function<void()> feed;
  Journal events;
};

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    ResetUiForTests();
    InstallUi(world.engine());
  }
  ~UiTest() override { ResetUiForTests(); }

  // An active element with an Image (a raycast target) of `size` pixels centred at `center`.
  GameObject& Element(std::string name, Vector2 center, Vector2 size = {100, 100},
                      GameObject* parent = nullptr) {
    GameObject& o = world.Create(std::move(name), parent);
    o.transform().set_position({center.x, center.y, 0});
    o.AddComponent<RectTransform>().sizeDelta = size;
    o.AddComponent<Image>();
    return o;
  }
  EventSystem& AddEventSystem(std::string name = "EventSystem") {
    return world.Create(std::move(name)).AddComponent<EventSystem>();
  }
  PointerLog& Log(GameObject& o) { return o.AddComponent<PointerLog>(&journal); }
  TapLog& Taps(GameObject& o) { return o.AddComponent<TapLog>(&journal); }

  // Feeds `feed`, steps one frame and returns the events journaled in it.
  template <class F>
  Journal Frame(F&& feed) {
    journal.clear();
    feed();
    world.Step();
    return journal;
  }
  Journal Frame() {
    return Frame([] {});
  }
  void ExpectFrames(const std::vector<FrameRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
      EXPECT_EQ(rows[i].feed ? Frame(rows[i].feed) : Frame(), rows[i].events);
    }
  }

  Journal journal;
  HeadlessWorld world;
};

}  // namespace engine::testing
