/*
 * Collects requests under a mutex and hands them over by swapping the list out, so the sort and
 * the emission cap run on a local vector while other threads go on posting.
 */
#include "effects/core/particle_inbox.h"

#include <algorithm>
#include <tuple>

namespace effects {

void ParticleInbox::Post(const EmitRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
}

InboxBatch ParticleInbox::TakeAll(std::size_t mostEmissions) {
  std::vector<EmitRequest> posted;
  {
    std::lock_guard lock(mutex_);
    posted.swap(requests_);
  }
  std::stable_sort(posted.begin(), posted.end(), [](const EmitRequest& a, const EmitRequest& b) {
    return std::tie(a.sender, a.sequence) < std::tie(b.sender, b.sequence);
  });
  InboxBatch batch;
  batch.requests.reserve(std::min(posted.size(), mostEmissions));
  std::size_t emissions = 0;
  for (const EmitRequest& r : posted) {
    // With mostEmissions 2 and the sorted kinds Emit, SetEmit, Emit, Emit, the first three pass
    // and the last raises dropped to 1.
    if (r.kind == EmitRequestKind::SetEmit)
      batch.requests.push_back(r);
    else if (emissions < mostEmissions) {
      batch.requests.push_back(r);
      ++emissions;
    } else
      ++batch.dropped;
  }
  return batch;
}

bool ParticleInbox::empty() const {
  std::lock_guard lock(mutex_);
  return requests_.empty();
}

}  // namespace effects
