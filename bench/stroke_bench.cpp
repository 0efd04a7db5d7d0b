// Stroke recogniser costs, ns per call: the stroke image of a 200-point stroke, and the score of
// one 32 x 32 image against another.

#include <benchmark/benchmark.h>

#include <bitset>
#include <cmath>

#include "input/stroke_recognizer/stroke_recognizer.h"

namespace {

// A 200-point loop of a spiral across a 600 x 400 pixel area, as a finger might draw it.
input::StrokeRecognizer SpiralStroke() {
  input::StrokeRecognizer r;
  constexpr int kPoints = 200;
  for (int i = 0; i < kPoints; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(kPoints - 1);
    const float angle = t * 4.0f * 3.14159265f;
    const float radius = 40.0f + 160.0f * t;
    r.points.Add({500.0f + 1.5f * radius * std::cos(angle), 380.0f + radius * std::sin(angle), 0.0f});
  }
  return r;
}

void BM_CreateStrokeTexture200Points(benchmark::State& state) {
  const input::StrokeRecognizer r = SpiralStroke();
  for (auto _ : state) {
    auto image = r.CreateStrokeTexture();
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(BM_CreateStrokeTexture200Points);

void BM_Compare32x32(benchmark::State& state) {
  const input::StrokeRecognizer r = SpiralStroke();
  const auto stroke = r.CreateStrokeTexture();
  input::StrokeRecognizer other = SpiralStroke();
  other.set_BrushWidth(1);
  const auto templ = other.CreateStrokeTexture();
  for (auto _ : state) {
    float score = input::StrokeRecognizer::Compare(stroke, templ);
    benchmark::DoNotOptimize(score);
  }
}
BENCHMARK(BM_Compare32x32);

// The player's compare: the masks made when the stroke was drawn and the template set.
void BM_CompareMasks(benchmark::State& state) {
  const input::StrokeRecognizer r = SpiralStroke();
  input::StrokeRecognizer other = SpiralStroke();
  other.set_BrushWidth(1);
  const auto stroke = *r.CreateStrokeMask();
  const auto templ = *other.CreateStrokeMask();
  for (auto _ : state) {
    benchmark::DoNotOptimize(stroke);
    benchmark::DoNotOptimize(templ);
    float score = input::StrokeRecognizer::Compare(stroke, templ);
    benchmark::DoNotOptimize(score);
  }
}
BENCHMARK(BM_CompareMasks);

// The floor: a bare compare of two 32 x 32 bit images (the overlap's bit count).
void BM_BareBitsetCompare(benchmark::State& state) {
  const input::StrokeRecognizer r = SpiralStroke();
  input::StrokeRecognizer other = SpiralStroke();
  other.set_BrushWidth(1);
  const std::bitset<1024> stroke = *r.CreateStrokeMask();
  const std::bitset<1024> templ = *other.CreateStrokeMask();
  for (auto _ : state) {
    benchmark::DoNotOptimize(stroke);
    benchmark::DoNotOptimize(templ);
    std::size_t overlap = (stroke & templ).count();
    benchmark::DoNotOptimize(overlap);
  }
}
BENCHMARK(BM_BareBitsetCompare);

}  // namespace
