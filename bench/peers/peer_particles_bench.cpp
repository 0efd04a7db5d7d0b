// Our calculation pass beside two CPU particle engines a user could pick instead, Irrlicht's and
// osgParticle's (each built in when its package is installed): the same fountain in each
// (fountain_cases.h) at 10k, 100k and 1M particles and at 100k with four attractors, on one
// thread. After a warm-up of 2.5 s of frames (the peers start empty and fill up to their steady
// count within a life), rounds run every engine in turn on each case, the order turning from
// round to round, each sample about 4M particle updates; it prints the median particles per
// second of each engine and the median of the rounds' ratios ours / the round's fastest peer, with
// the lowest and highest of those ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/peers/fountain_cases.h"

namespace peers {
namespace {

constexpr int kWarmUpFrames = 150;
constexpr int kRounds = 9;
constexpr std::int64_t kUpdatesPerSample = 4'000'000;
constexpr double kCountTolerance = 0.05;  // a peer's steady count within 5% of the case's

struct Engine {
  std::string_view name;
  MakeFountains make;
};

const std::vector<Engine>& Engines() {
  static const std::vector<Engine> engines = {
      {"ours", OurFountains},
#ifdef PETCARE_PEER_IRRLICHT
      {"Irrlicht", IrrlichtFountains},
#endif
#ifdef PETCARE_PEER_OSGPARTICLE
      {"osgParticle", OsgParticleFountains},
#endif
  };
  return engines;
}

const std::vector<FountainCase>& Cases() {
  static const std::vector<FountainCase> cases = {
      {"10k", 10'000, 0}, {"100k", 100'000, 0}, {"1M", 1'000'000, 0}, {"100k, 4 attractors", 100'000, 4}};
  return cases;
}

int FramesPerSample(const FountainCase& c) {
  return static_cast<int>(std::max<std::int64_t>(3, kUpdatesPerSample / c.particles));
}

// Particles per second over `frames` frames of one fountain.
double Sample(EngineFountains& engine, std::size_t index, int frames) {
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) engine.Step(index);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  return static_cast<double>(engine.Particles(index)) * frames / seconds.count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// samples[case][engine][round], particles per second; engine 0 is ours.
using Samples = std::vector<std::vector<std::vector<double>>>;

Samples Run(const std::vector<std::unique_ptr<EngineFountains>>& engines) {
  const std::vector<FountainCase>& cases = Cases();
  Samples samples(cases.size(), std::vector<std::vector<double>>(engines.size()));
  for (int round = 0; round < kRounds; ++round)
    for (std::size_t c = 0; c < cases.size(); ++c)
      for (std::size_t k = 0; k < engines.size(); ++k) {
        const std::size_t e = (k + static_cast<std::size_t>(round)) % engines.size();
        samples[c][e].push_back(Sample(*engines[e], c, FramesPerSample(cases[c])));
      }
  return samples;
}

// A left-aligned label column, then right-aligned columns.
void Label(std::string_view text) { std::printf("%-20.*s", static_cast<int>(text.size()), text.data()); }
void Column(std::string_view text) { std::printf("%14.*s", static_cast<int>(text.size()), text.data()); }

void Heading(std::string_view label) {
  Label(label);
  for (const Engine& e : Engines()) Column(e.name);
}

void PrintCounts(const std::vector<std::unique_ptr<EngineFountains>>& engines) {
  Heading("particles a frame");
  std::printf("\n");
  for (std::size_t c = 0; c < Cases().size(); ++c) {
    const FountainCase& fountain = Cases()[c];
    Label(fountain.label);
    for (const auto& engine : engines) std::printf("%14lld", static_cast<long long>(engine->Particles(c)));
    std::printf("\n");
    for (std::size_t e = 1; e < engines.size(); ++e) {
      const double off = static_cast<double>(engines[e]->Particles(c)) / fountain.particles - 1;
      if (off > kCountTolerance || off < -kCountTolerance) {
        std::printf("  note: ");
        std::printf("%.*s", static_cast<int>(Engines()[e].name.size()), Engines()[e].name.data());
        std::printf(" holds %+.0f%% of the case's particles\n", off * 100);
      }
    }
  }
}

void PrintRates(const Samples& samples) {
  std::printf("\n");
  Heading("million particles/s");
  std::printf("   ours / best peer\n");
  for (std::size_t c = 0; c < Cases().size(); ++c) {
    Label(Cases()[c].label);
    std::size_t best = 1;
    for (std::size_t e = 0; e < samples[c].size(); ++e) {
      std::printf("%14.1f", Median(samples[c][e]) / 1e6);
      if (e > 0 && Median(samples[c][e]) > Median(samples[c][best])) best = e;
    }
    std::vector<double> ratios;
    for (std::size_t round = 0; round < samples[c][0].size(); ++round) {
      double fastest = 0;
      for (std::size_t e = 1; e < samples[c].size(); ++e) fastest = std::max(fastest, samples[c][e][round]);
      ratios.push_back(samples[c][0][round] / fastest);
    }
    const std::string_view peer = Engines()[best].name;
    const auto [lowest, highest] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("   %.2f (%.*s; rounds %.2f to %.2f)\n", Median(ratios), static_cast<int>(peer.size()),
                peer.data(), *lowest, *highest);
  }
  std::printf("\nmedians of %d interleaved rounds; a frame is 1/60 s on one thread\n", kRounds);
}

}  // namespace
}  // namespace peers

int main() {
  using namespace peers;
  std::vector<std::unique_ptr<EngineFountains>> engines;
  for (const Engine& e : Engines()) engines.push_back(e.make(Cases()));
  for (std::size_t c = 0; c < Cases().size(); ++c)
    for (const auto& engine : engines)
      for (int frame = 0; frame < kWarmUpFrames; ++frame) engine->Step(c);
  PrintCounts(engines);
  PrintRates(Run(engines));
  return EXIT_SUCCESS;
}
