#pragma once
// The settings of one particle system: what scenes and scripts set, with the defaults of a new
// system. The system component carries them as its own fields; each calculation takes a copy
// (with its own copies of the curves and gradients), so that a script changing a setting during a
// pass changes the next pass, never the running one.

#include <memory>
#include <vector>

#include "effects/core/particle_types.h"
#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace effects {

// The first group of settings (source, emission, size, rotation, velocity).
struct ParticleMotionSettings {
  ParticleSourceMode sourceMode = ParticleSourceMode::State;
  int activeState = 0;
  bool emit = true;
  bool loop = true;
  bool deactivateWhenFinished = false;
  int updateRate = 1;
  bool calculate = true;
  bool inheritSourceVelocity = true;
  float sourceVelocityFactor = 10.0f;
  bool refreshSourceMesh = false;
  bool sourceNormals = false;
  int orderingOrigin = 0;
  int particleCount = 0;
  float emissionFraction = 1.0f;
  LayerOffsetMode layerOffsetMode = LayerOffsetMode::Local;
  engine::Vector3 layerOffset;
  bool applySourceScatter = false;
  engine::Vector3 sourceScatterMin;
  engine::Vector3 sourceScatterMax;
  LifetimeOrdering lifetimeOrdering = LifetimeOrdering::Random;
  std::shared_ptr<engine::AnimationCurve> lifetimeOrderingCurve;
  float sizeMin = 1.0f;
  float sizeMax = 1.0f;
  float sizeMultiplier = 1.0f;
  float initialRotationMin = 0;
  float initialRotationMax = 0;
  float rotationSpeedMin = 0;
  float rotationSpeedMax = 0;
  bool alignRotationToMovement = false;
  engine::Vector3 alignmentAxis{0, 0, -1};
  float lifetime = 0;  // engine seconds
  float startDelay = 0;
  bool useSizeOverLifetime = true;
  std::shared_ptr<engine::AnimationCurve> sizeOverLifetime;
  bool skipVelocityEffects = false;
  bool applyVelocityOverLifetime = false;
  std::shared_ptr<AxisCurveSet> velocityOverLifetime;
  bool applyInitialVelocity = false;
  engine::Vector3 initialVelocityMin;
  engine::Vector3 initialVelocityMax;
  bool applyInitialLocalVelocity = false;
  engine::Vector3 initialLocalVelocityMin;
  engine::Vector3 initialLocalVelocityMax;
  bool applyVelocityShape = false;
  std::shared_ptr<AxisCurveSet> velocityShape;
  bool applyReflection = false;
  engine::Vector3 reflectionFactors;
  int reflectionReference = 0;
  engine::Vector3 gravity;  // a positive y pulls downward
  float maxVelocity = 100.0f;
  AxisFlags velocityAxisLock;
  float damping = 0;
};

// The second group (colour, birth switches, overrides, fading, emission state, collisions,
// turbulence, time scale).
struct ParticleLookSettings {
  std::shared_ptr<engine::Gradient> lifetimeColor;
  std::vector<GradientHolder> lifetimeColors;
  ColorSource colorSource = ColorSource::Source;
  bool limitAlphaByGradient = false;
  bool followSourceMotion = true;
  bool randomizeSizeOnBirth = true;
  bool randomizeVelocityOnBirth = true;
  bool randomizeRotationOnBirth = true;
  bool randomizeScatterOnBirth = false;
  bool useBirthColor = false;
  bool pauseCalculationWhenInvisible = false;
  bool keepPlayingWhenInvisible = true;
  bool copyPositionsBeforeCalculation = false;
  bool positionOverride = false;
  bool rotationOverride = false;
  bool scaleOverride = false;
  bool positionOverrideLocal = false;
  bool rotationOverrideLocal = false;
  engine::Vector3 overridePosition;
  engine::Vector3 overrideEulerAngles;
  engine::Vector3 overrideScale{1, 1, 1};
  bool useFollowCurve = false;
  std::shared_ptr<engine::AnimationCurve> followCurve;
  int hiddenCount = 0;
  float fadeTime = 0;
  float velocityAlignRate = 1.0f;
  engine::Vector3 stretchStartDirection;
  bool useStretchCurve = false;
  std::shared_ptr<engine::AnimationCurve> stretchOverLifetime;
  int scriptEmitIndex = 0;
  engine::Vector3 scriptEmitPosition;
  engine::Vector3 scriptEmitVelocity;
  engine::Color scriptEmitColor = engine::Color::white;
  bool collisionEnabled = false;
  bool affectRigidbodies = true;
  float rigidbodyForce = 0.01f;
  float collisionRadius = 1.0f;
  int collisionMask = 0;
  float lifetimeLoss = 0;
  float bounciness = 0.5f;
  engine::Vector3 bounceRandomMin;
  engine::Vector3 bounceRandomMax;
  int collisionType = 0;
  float minCollisionDepth = 0;
  float maxCollisionDepth = 0;
  int turbulenceKind = 0;  // 0 none, 1 simplex, 2 Perlin
  float turbulenceStrength = 10.0f;
  float turbulenceScale = 1.0f;
  float turbulenceTimeScale = 1.0f;
  bool applyTurbulenceCurve = false;
  std::shared_ptr<engine::AnimationCurve> turbulenceCurve;
  float systemTimeScale = 1.0f;
};

struct ParticleSettings : ParticleMotionSettings, ParticleLookSettings {
  // Replaces every shared curve and gradient by a copy of its own (for a calculation's snapshot).
  void DetachShared();
};

}  // namespace effects
