// Creating a system's paint and projection sources, and the static interface of painting.
#include "effects/core/particle_engine_api.h"

namespace effects {

using Api = ParticleEngineApi;
using System = ParticleEngineSystem;

namespace {

// Painting, erasing and counting by system all pass through here. None of them creates a source,
// so CreatePaint or an assignment to system.paint has to come first.
PaintSource& PaintOf(const System& system) {
  if (!system.paint) throw engine::MissingReferenceError("the system has no paint source");
  return *system.paint;
}

}  // namespace

// Both replace the system's source at once: a running pass reads its own copy of the points.
std::shared_ptr<PaintSource> System::CreatePaint(System& system) {
  auto paint = std::make_shared<PaintSource>();
  // Initialised before it is attached, so an exception here leaves the system with its earlier
  // source.
  paint->Initialize();
  system.paint = paint;
  return paint;
}

std::shared_ptr<ProjectionSource> System::CreateProjection(System& system) {
  auto projection = std::make_shared<ProjectionSource>();
  system.projection = projection;
  // A new projection has no texture, so this call returns at once and the source stays not
  // initialised. The caller sets the texture and the projector on the returned object, and the
  // next preparation builds the grid.
  projection->Initialize();
  return projection;
}

std::shared_ptr<PaintSource> Api::CreatePaint(System& system) { return System::CreatePaint(system); }
std::shared_ptr<ProjectionSource> Api::CreateProjection(System& system) {
  return System::CreateProjection(system);
}

// Looks up the system's source and then takes the same route as a caller who holds a PaintSource;
// the result is what AddPaintPosition returns.
int Api::Paint(System& system, engine::Ref<engine::Transform> parent, engine::Color32 color,
               engine::Vector3 position, engine::Vector3 normal) {
  return PaintWithSource(PaintOf(system), std::move(parent), color, position, normal);
}

int Api::PaintWithSource(PaintSource& paint, engine::Ref<engine::Transform> parent, engine::Color32 color,
                         engine::Vector3 position, engine::Vector3 normal) {
  return paint.AddPaintPosition(std::move(parent), color, position, normal);
}

// The overload for a system just finds its source; the one for a PaintSource does the erasing.
bool Api::Erase(System& system, engine::Vector3 position, float radius) {
  return Erase(PaintOf(system), position, radius);
}

bool Api::Erase(PaintSource& paint, engine::Vector3 position, float radius) {
  return paint.EraseInSphere(position, radius);
}

bool Api::RemovePaintPosition(System& system, int index) { return PaintOf(system).RemoveAt(index); }

// Empties the source but leaves it attached, so painting can go on without another CreatePaint.
void Api::ClearPaint(System& system) { PaintOf(system).ClearPositions(); }

int Api::GetPaintPositionCount(System& system) { return PaintOf(system).paintPositionCount; }

}  // namespace effects
