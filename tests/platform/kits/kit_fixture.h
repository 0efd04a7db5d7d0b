#pragma once
// A headless world with the kits installed and reset, and a recorder of kit events by frame.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kits/kits.h"
#include "platform/loop/time.h"
#include "platform/testing/headless_world.h"

namespace engine::testing {

class KitTest : public ::testing::Test {
 protected:
  KitTest() {
    ResetKitsForTests();
    InstallKits(world.engine());
  }
  ~KitTest() override { ResetKitsForTests(); }

  HeadlessWorld world;
};

// Notes what happened with the frame it happened in, counted from the last Restart
// ("AdReceived@1": in the first frame after it).
struct EventRecorder {
  std::vector<std::string> seen;
  int base = 0;
  void Restart() {
    seen.clear();
    base = Time::frameCount();
  }
  void Note(const std::string& what) {
    seen.push_back(fmt::format("{}@{}", what, Time::frameCount() - base));
  }
};

}  // namespace engine::testing
