// The stroke recogniser on any stroke (NaN, infinite, huge and repeated positions, any brush):
// the image and the mask agree, a stroke scores 0..1 against any template, and 1 against itself.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>

#include "input/stroke_recognizer/stroke_recognizer.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

float Coordinate(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0: return in.ConsumeFloatingPoint<float>();  // any float, the non-finite ones included
    case 1: return std::nanf("");
    default: return in.ConsumeFloatingPointInRange(-50.0f, 1100.0f);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  input::StrokeRecognizer recognizer;
  recognizer.brushWidth = in.ConsumeIntegralInRange(-3, 40);
  const int count = in.ConsumeIntegralInRange(0, 200);
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i)
    recognizer.points.Add(engine::Vector3(Coordinate(in), Coordinate(in), 0.0f));

  const auto mask = recognizer.CreateStrokeMask();
  const auto image = recognizer.CreateStrokeTexture();
  FUZZ_CHECK(mask.has_value() == static_cast<bool>(image));
  if (!mask) return 0;
  FUZZ_CHECK(input::StrokeRecognizer::MaskOf(*image) == *mask);
  input::StrokeRecognizer::Mask other;
  for (std::size_t bit = 0; bit < other.size() && in.remaining_bytes() > 0; bit += 8)
    for (std::uint8_t byte = in.ConsumeIntegral<std::uint8_t>(), k = 0; k < 8; ++k)
      other[bit + k] = (byte >> k & 1) != 0;
  for (const float score :
       {input::StrokeRecognizer::Compare(*mask, other), input::StrokeRecognizer::Compare(other, *mask)})
    FUZZ_CHECK(score >= 0.0f && score <= 1.0f);
  if (mask->any()) FUZZ_CHECK(input::StrokeRecognizer::Compare(*mask, *mask) == 1.0f);
  FUZZ_CHECK(input::StrokeRecognizer::Compare(image, image) ==
             input::StrokeRecognizer::Compare(*mask, *mask));
  return 0;
}
