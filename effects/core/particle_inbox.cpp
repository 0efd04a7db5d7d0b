#include "effects/core/particle_inbox.h"

#include <algorithm>
#include <tuple>

namespace effects {

void ParticleInbox::Post(const EmitRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
}

std::vector<EmitRequest> ParticleInbox::TakeAll() {
  std::vector<EmitRequest> out;
  {
    std::lock_guard lock(mutex_);
    out.swap(requests_);
  }
  std::stable_sort(out.begin(), out.end(), [](const EmitRequest& a, const EmitRequest& b) {
    return std::tie(a.sender, a.sequence) < std::tie(b.sender, b.sequence);
  });
  return out;
}

bool ParticleInbox::empty() const {
  std::lock_guard lock(mutex_);
  return requests_.empty();
}

}  // namespace effects
