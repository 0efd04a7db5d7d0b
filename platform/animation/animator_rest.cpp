// The resting advance: most animators stand in a state whose keys have all acted, waiting for a
// parameter that scripts seldom set. Their full advance would move the clocks and the root
// motion and find nothing else to do; this one moves those alone, with the same arithmetic, while
// the rest made after the last full advance holds (animator.h, Rest).
#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/object/object.h"

namespace engine {

bool Animator::KeysAhead(const Layer& l) const {
  // Before its first advance a state still owes its keys at 0.
  if (!l.keysStarted) return true;
  const auto& clip = states_[static_cast<std::size_t>(l.current)].clip.shared();
  return clip && !clip->ActsOnNoKeyFrom(l.time);
}

bool Animator::AdvanceResting(double step) {
  // Set since: a parameter, a state entered, states or parameters added, a transition fired.
  if (!rest_.Holds(changes_.value())) return false;
  // Components came or went: the scripts told of the move are listed again in full.
  if (scriptsVersion_ != detail::HierarchyVersion()) return false;
  for (const Layer& l : layers_)
    if (l.current >= 0 && KeysAhead(l)) return false;
  if (run_ && !layers_.empty() && layers_[0].current >= 0) {
    const double exitTime = rest_.Get(changes_.value(), [] { return kNoExitTime; });
    const Layer& l = layers_[0];
    const double length = static_cast<double>(states_[static_cast<std::size_t>(l.current)].length);
    if (std::max(0.0, l.time + step) / length >= exitTime) {
      // The first exit time ahead is reached: a transition may fire, and the next one ahead is
      // another. The full advance sees to both.
      Changed();
      return false;
    }
  }
  for (Layer& l : layers_)
    if (l.current >= 0) l.time = std::max(0.0, l.time + step);
  MoveRoot(step);
  return true;
}

}  // namespace engine
