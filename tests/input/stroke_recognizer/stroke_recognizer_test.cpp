/*
 * Checks how a drawn stroke becomes a 32 x 32 black and white image and how such an image is
 * scored against a template. Most tests feed points through RecognizerOf, render them with
 * CreateStrokeTexture and turn the pixels into a set of (column, row) cells, so that expected
 * shapes can be written as plain sets. The scoring tests go the other way and paint chosen cells
 * with ImageOf before calling Compare. The last test ties the image route to the mask route by
 * demanding identical results from both. The fixture's headless world supplies the log in which
 * template errors are counted.
 */
#include "input/stroke_recognizer/stroke_recognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "platform/object/object.h"
#include "platform/runtime/exceptions.h"
#include "platform/testing/headless_world.h"

namespace input {
namespace {

using engine::AssetRef;
using engine::Color;
using engine::LogLevel;
using engine::Texture2D;
using engine::Vector3;
using Cell = std::pair<int, int>;  // (column, row)
using Cells = std::set<Cell>;

constexpr int kGrid = StrokeRecognizer::kGridSize;

StrokeRecognizer RecognizerOf(const std::vector<Vector3>& points, int brushWidth = 3) {
  StrokeRecognizer r;
  r.set_BrushWidth(brushWidth);
  for (const Vector3& p : points) r.points.Add(p);
  return r;
}

// `points` followed by copies of the last one up to `count` positions.
std::vector<Vector3> PaddedTo(std::vector<Vector3> points, int count) {
  while (static_cast<int>(points.size()) < count) points.push_back(points.back());
  // A list already at or above `count` comes back unchanged. An empty list needs a `count` of
  // zero, because back() requires an element.
  return points;
}

// The black cells of an image; fails the test on a cell that is neither black nor white.
Cells InkOf(const AssetRef<Texture2D>& image) {
  // The index arithmetic below assumes an image that is kGrid cells wide.
  Cells ink;
  const auto pixels = image->GetPixels();
  for (int i = 0; i < pixels.Length(); ++i) {
    if (pixels[i] == Color::black) {
      // Pixels are stored row by row: index 37 is column 37 % 32 = 5 of row 37 / 32 = 1.
      ink.insert({i % kGrid, i / kGrid});
    } else {
      // A non-fatal check is needed here, since GoogleTest's ASSERT macros work only in functions
      // returning void. The loop goes on and reports further bad cells too.
      EXPECT_EQ(pixels[i], Color::white) << "cell " << i;
    }
  }
  return ink;
}

// Keeps whole cells rather than bare columns, so the caller picks the coordinate it wants to
// examine.
Cells Row(const Cells& ink, int row) {
  Cells out;
  for (const Cell& c : ink)
    if (c.second == row) out.insert(c);
  return out;
}

Cells Column(const Cells& ink, int column) {
  Cells out;
  for (const Cell& c : ink)
    if (c.first == column) out.insert(c);
  return out;
}

// A 32 x 32 white image with `ink` cells set to `inkColor`.
AssetRef<Texture2D> ImageOf(const Cells& ink, const Color& inkColor = Color::black) {
  // The pixels are set without a call to Apply; the images made here are only handed to Compare.
  auto image = AssetRef<Texture2D>::Make(kGrid, kGrid);
  for (int y = 0; y < kGrid; ++y)
    for (int x = 0; x < kGrid; ++x) image->SetPixel(x, y, ink.count({x, y}) ? inkColor : Color::white);
  return image;
}

// `count` cells of row `row`, from column `first` on.
Cells RowRun(int row, int first, int count) {
  Cells out;
  // The end is exclusive: RowRun(5, 0, 10) gives columns 0 to 9 of row 5, and a count of 0 gives
  // an empty set.
  for (int x = first; x < first + count; ++x) out.insert({x, row});
  return out;
}

// GoogleTest constructs a new fixture for each test, so every test gets its own world.
class StrokeRecognizerTest : public ::testing::Test {
 protected:
  engine::testing::HeadlessWorld world;
};

TEST_F(StrokeRecognizerTest, StartsEmptyWithTheDefaultBrush) {
  const StrokeRecognizer r;
  EXPECT_EQ(r.points.Count(), 0);
  EXPECT_EQ(r.brushWidth, 3);
}

// `makesImage` tells whether CreateStrokeTexture must return a texture rather than an empty
// reference.
struct AcceptanceCase {
  const char* name;
  std::vector<Vector3> points;
  bool makesImage;
};

// Two limits are probed from both sides: at least ten points, and a bounding box diagonal of at
// least 20. The 12 x 16 box gives sqrt(144 + 256) = 20 and passes, so the limit is inclusive,
// while 12 x 15.99 gives about 19.992 and fails. Padding with copies of the last point raises the
// count without changing the box.
TEST_F(StrokeRecognizerTest, RejectsTooFewPointsAndTooShortDiagonals) {
  const std::vector<AcceptanceCase> cases = {
      {"empty stroke", {}, false},
      {"nine points, however long", PaddedTo({{0, 0, 0}, {1000, 800, 0}}, 9), false},
      {"ten points, diagonal exactly 20 (12 x 16 box)", PaddedTo({{5, 7, 0}, {17, 23, 0}}, 10), true},
      {"ten points, diagonal just below 20", PaddedTo({{0, 0, 0}, {12, 15.99f, 0}}, 10), false},
      {"ten identical points", PaddedTo({{40, 40, 0}}, 10), false},
      {"diagonal along z only counts too", PaddedTo({{0, 0, 0}, {0, 0, 25}}, 10), true},
  };
  for (const AcceptanceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StrokeRecognizer r = RecognizerOf(c.points);
    const AssetRef<Texture2D> image = r.CreateStrokeTexture();
    EXPECT_EQ(static_cast<bool>(image), c.makesImage);
    EXPECT_EQ(r.points.Count(), static_cast<int>(c.points.size())) << "the point list is left as it is";
  }
  EXPECT_TRUE(world.log().Entries().empty()) << "rejections are silent";
}

TEST_F(StrokeRecognizerTest, ImageIsAnAppliedThirtyTwoSquareOfWhiteAndBlack) {
  const StrokeRecognizer r = RecognizerOf(PaddedTo({{0, 0, 0}, {100, 100, 0}}, 10));
  const AssetRef<Texture2D> image = r.CreateStrokeTexture();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), kGrid);
  EXPECT_EQ(image->height(), kGrid);
  // Exactly one Apply is expected for the whole image, not one per painted cell or segment.
  EXPECT_EQ(image->applyCount(), 1);
  const Cells ink = InkOf(image);
  // The stroke's ends are the corners of its own bounding box, so they must land in the first and
  // the last cell of the grid.
  EXPECT_TRUE(ink.count({0, 0}));
  EXPECT_TRUE(ink.count({31, 31}));
}

// `offset` is the distance from the box's minimum along one axis, `extent` the box's size on that
// axis and `cell` the expected column or row.
struct CellCase {
  float offset;
  float extent;
  int cell;
};

// The expected cell is offset / extent * 32, truncated and then held within 0 to 31. An offset of
// 97 in 100 gives 31.04 and so cell 31; the full 100 gives 32 and needs the clamp. A stroke
// without height or width divides 0 by 0, so NaN has to end up in cell 0 instead of reaching an
// integer conversion.
TEST_F(StrokeRecognizerTest, CellMappingClampsToTheGridAndTruncates) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<CellCase> cases = {
      {0, 100, 0},       // minimum edge
      {100, 100, 31},    // maximum edge lands in the last cell, not 32
      {50, 100, 16},     // 16.0
      {3.0f, 100, 0},    // 0.96
      {3.125f, 100, 1},  // exactly 1.0
      {96.0f, 100, 30},  // 30.72
      {97.0f, 100, 31},  // 31.04
      {0, 0, 0},         // axis without extent: 0 / 0
      {nan, 100, 0},
  };
  for (const CellCase& c : cases)
    EXPECT_EQ(detail::StrokeCell(c.offset, c.extent), c.cell) << c.offset << " of " << c.extent;
}

// A straight segment from cell 0 to cell 31 along one axis, the rest of the ten points repeating
// its end; the 21 samples of t = k * 0.05 land in these columns (trunc(31 * t)).
const Cells kSamplesAlongRow0 = [] {
  // Step k = 1 gives 1.55 and column 1, k = 2 gives 3.1 and column 3, so column 2 stays white. The
  // gaps are part of the expected result: a long segment is not filled in between its samples.
  Cells out;
  for (int x : {0, 1, 3, 4, 6, 7, 9, 10, 12, 13, 15, 17, 18, 20, 21, 23, 24, 26, 27, 29, 31})
    out.insert({x, 0});
  return out;
}();

TEST_F(StrokeRecognizerTest, EachSegmentIsSampledTwentyOneTimesAndRepeatsAddNothing) {
  // Brush width 1 paints the bare samples. The stroke has no height, so its row comes from the
  // zero-extent case and is 0.
  const StrokeRecognizer r = RecognizerOf(PaddedTo({{10, 50, 0}, {210, 50, 0}}, 10), 1);
  const AssetRef<Texture2D> image = r.CreateStrokeTexture();
  ASSERT_TRUE(image);
  EXPECT_EQ(InkOf(image), kSamplesAlongRow0);

  // The same stroke with its first position repeated paints the same cells.
  const StrokeRecognizer repeated = RecognizerOf({{10, 50, 0},
                                                  {10, 50, 0},
                                                  {10, 50, 0},
                                                  {10, 50, 0},
                                                  {10, 50, 0},
                                                  {210, 50, 0},
                                                  {210, 50, 0},
                                                  {210, 50, 0},
                                                  {210, 50, 0},
                                                  {210, 50, 0}},
                                                 1);
  // Repeated positions form segments of zero length, whose samples fall on a cell that the long
  // segment's own end already paints.
  EXPECT_EQ(InkOf(repeated.CreateStrokeTexture()), kSamplesAlongRow0);
}

TEST_F(StrokeRecognizerTest, HorizontalStrokeLiesInRowZeroAndVerticalInColumnZero) {
  std::vector<Vector3> horizontal, vertical;
  for (int i = 0; i < 12; ++i) {
    // The extents are 11 * 2 = 22 and 11 * 3 = 33, both above the minimum diagonal of 20. One step
    // is then about 2.9 cells on either axis, short enough for the 21 samples to leave no gap.
    horizontal.push_back({300.0f + 2.0f * static_cast<float>(i), 123.0f, 0});
    vertical.push_back({77.0f, 40.0f + 3.0f * static_cast<float>(i), 0});
  }
  // The line itself lies on the edge; a wider brush adds only the band's inside half.
  for (const auto& [width, lines] : std::vector<std::pair<int, std::set<int>>>{{1, {0}}, {3, {0, 1, 2}}}) {
    SCOPED_TRACE(width);
    const Cells h = InkOf(RecognizerOf(horizontal, width).CreateStrokeTexture());
    const Cells v = InkOf(RecognizerOf(vertical, width).CreateStrokeTexture());
    // `rows` and `columns` measure the thickness of the two lines, `hColumns` and `vRows` their
    // length.
    std::set<int> rows, columns, hColumns, vRows;
    for (const Cell& c : h) rows.insert(c.second), hColumns.insert(c.first);
    for (const Cell& c : v) columns.insert(c.first), vRows.insert(c.second);
    EXPECT_EQ(rows, lines);
    EXPECT_EQ(columns, lines);
    EXPECT_EQ(static_cast<int>(hColumns.size()), kGrid)
        << "2-pixel steps of a 22-pixel stroke cover every column";
    EXPECT_EQ(static_cast<int>(vRows.size()), kGrid);
  }
}

// Expected thickness for one brush width, read where a single segment of the test stroke
// determines the ink.
struct BrushCase {
  int brushWidth;
  std::set<int> rowsAtColumn31;  // band across a horizontal segment in the middle of the grid
  std::set<int> columnsAtRow0;   // band across a vertical segment on the left edge, cut off there
};

// A width w reaches w - 1 cells to each side of the line, so width 3 around row 16 covers rows 14
// to 18. Widths of 1 and below all paint the bare line. The vertical part stretches the box to 100
// x 100, which puts y = 50 in row 16 with room on both sides.
TEST_F(StrokeRecognizerTest, BrushPaintsABandAcrossEachSegmentClippedAtTheBorder) {
  // Up the left edge (column 0), back down to row 16, then right along row 16 to column 31.
  const std::vector<Vector3> stroke = PaddedTo({{0, 0, 0}, {0, 100, 0}, {0, 50, 0}, {100, 50, 0}}, 10);
  const std::vector<BrushCase> cases = {
      {std::numeric_limits<int>::min(), {16}, {0}},  // no overflow working out the reach
      {-4, {16}, {0}},
      {0, {16}, {0}},
      {1, {16}, {0}},
      {2, {15, 16, 17}, {0, 1}},
      {3, {14, 15, 16, 17, 18}, {0, 1, 2}},
      {5, {12, 13, 14, 15, 16, 17, 18, 19, 20}, {0, 1, 2, 3, 4}},
  };
  for (const BrushCase& c : cases) {
    SCOPED_TRACE(c.brushWidth);
    const Cells ink = InkOf(RecognizerOf(stroke, c.brushWidth).CreateStrokeTexture());
    std::set<int> rows, columns;
    // At column 31 there is ink from the horizontal segment alone. Row 0 likewise shows just the
    // vertical one, because the widest band here goes no lower than row 12.
    for (const Cell& cell : Column(ink, 31)) rows.insert(cell.second);
    for (const Cell& cell : Row(ink, 0)) columns.insert(cell.first);
    EXPECT_EQ(rows, c.rowsAtColumn31);
    EXPECT_EQ(columns, c.columnsAtRow0);
  }
}

TEST_F(StrokeRecognizerTest, BrushBandAtTheBottomEdgeKeepsOnlyTheInsideHalf) {
  const std::vector<Vector3> stroke = PaddedTo({{10, 50, 0}, {210, 50, 0}}, 10);
  // The columns are the same as for the bare line: the band grows across the segment and not along
  // it, so the gaps between samples remain.
  Cells expected;
  for (const Cell& c : kSamplesAlongRow0)
    for (int row : {0, 1, 2}) expected.insert({c.first, row});
  EXPECT_EQ(InkOf(RecognizerOf(stroke, 3).CreateStrokeTexture()), expected);
}

TEST_F(StrokeRecognizerTest, HugeBrushFillsWithoutOverflow) {
  const std::vector<Vector3> stroke = PaddedTo({{0, 0, 0}, {100, 100, 0}}, 10);
  // Width 60 already reaches further than the grid is wide, so a width of two billion can add no
  // cell and must give the same image.
  const Cells wide = InkOf(RecognizerOf(stroke, 60).CreateStrokeTexture());
  EXPECT_EQ(InkOf(RecognizerOf(stroke, 2'000'000'000).CreateStrokeTexture()), wide);
}

TEST_F(StrokeRecognizerTest, ImageComparedWithItselfScoresOne) {
  const StrokeRecognizer r = RecognizerOf(PaddedTo({{0, 0, 0}, {50, 90, 0}, {100, 10, 0}}, 10));
  const AssetRef<Texture2D> image = r.CreateStrokeTexture();
  ASSERT_TRUE(image);
  EXPECT_FLOAT_EQ(StrokeRecognizer::Compare(image, image), 1.0f);
  // The second comparison uses a separately rendered image, which shows that equal pixels are
  // enough and that the unchanged points render the same way twice.
  EXPECT_FLOAT_EQ(StrokeRecognizer::Compare(image, r.CreateStrokeTexture()), 1.0f);
}

// `stroke` is passed to Compare as its first argument and `templateInk` as its second; the two
// sides are not interchangeable.
struct ScoreCase {
  const char* name;
  Cells stroke;
  Cells templateInk;
  float score;
};

// Stroke cells count as on or off the template's ink. With more on than off the score is on /
// template cells, otherwise it is 0. Five on and four off against ten template cells give 5 / 10 =
// 0.5, while five on and five off give 0. Cases without any template ink must yield 0 and not a
// division by zero.
TEST_F(StrokeRecognizerTest, ScoreIsTheCoveredShareWhenMostInkIsOnTheTemplate) {
  const Cells ten = RowRun(5, 0, 10);
  // Takes the first set by value, so `ten` stays intact for the other cases.
  const auto with = [](Cells a, const Cells& b) {
    a.insert(b.begin(), b.end());
    return a;
  };
  const std::vector<ScoreCase> cases = {
      {"covers all, as much off as on: strict test fails", with(ten, RowRun(20, 0, 10)), ten, 0.0f},
      {"covers all, one cell fewer off", with(ten, RowRun(20, 0, 9)), ten, 1.0f},
      {"covers half, nothing off", RowRun(5, 0, 5), ten, 0.5f},
      {"covers half, four off", with(RowRun(5, 0, 5), RowRun(20, 0, 4)), ten, 0.5f},
      {"covers half, five off", with(RowRun(5, 0, 5), RowRun(20, 0, 5)), ten, 0.0f},
      {"disjoint strokes", RowRun(20, 0, 10), ten, 0.0f},
      {"empty stroke image", {}, ten, 0.0f},
      {"template without ink", ten, {}, 0.0f},
      {"both empty", {}, {}, 0.0f},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(StrokeRecognizer::Compare(ImageOf(c.stroke), ImageOf(c.templateInk)), c.score);
  }
  // A score of 0 for a poor match is an ordinary result and leaves no log line, unlike a missing
  // or wrongly sized template.
  EXPECT_TRUE(world.log().Entries().empty());
}

struct InkColourCase {
  const char* name;
  Color colour;
  bool isInk;
};

// The colour equality allows a small error: the squared channel differences are summed, and the
// limit lies somewhere between 8.1e-11 and 4e-10. Alpha counts like the other channels, so
// transparent black is not ink.
TEST_F(StrokeRecognizerTest, InkIsOpaqueBlackByTheEngineColourEquality) {
  const std::vector<InkColourCase> cases = {
      {"opaque black", Color(0, 0, 0, 1), true},
      {"alpha off by 9e-6 (squared 8.1e-11)", Color(0, 0, 0, 0.999991f), true},
      {"two channels off by 5e-6 (squared 5e-11)", Color(5e-6f, 5e-6f, 0, 1), true},
      {"alpha off by 2e-5 (squared 4e-10)", Color(0, 0, 0, 0.99998f), false},
      {"one byte step of grey", Color(1 / 255.0f, 1 / 255.0f, 1 / 255.0f, 1), false},
      {"transparent black", Color(0, 0, 0, 0), false},
      {"half-transparent black", Color(0, 0, 0, 0.5f), false},
  };
  // With a single cell the score can only be 1 or 0: if the cell is not ink on either side,
  // nothing is covered.
  const Cells cell = {{7, 9}};
  for (const InkColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float expected = c.isInk ? 1.0f : 0.0f;
    EXPECT_FLOAT_EQ(StrokeRecognizer::Compare(ImageOf(cell), ImageOf(cell, c.colour)), expected)
        << "template side";
    EXPECT_FLOAT_EQ(StrokeRecognizer::Compare(ImageOf(cell, c.colour), ImageOf(cell)), expected)
        << "stroke side";
  }
}

TEST_F(StrokeRecognizerTest, MissingTemplateScoresZeroAndLogsTheErrorLine) {
  const AssetRef<Texture2D> stroke = ImageOf(RowRun(3, 0, 10));
  EXPECT_EQ(StrokeRecognizer::Compare(stroke, nullptr), 0.0f);
  EXPECT_EQ(world.log().Count(LogLevel::Error, TemplateMissingText), 1u);

  // A reference to a destroyed texture must be treated like a null one. The log is not cleared in
  // between, hence the count of 2.
  AssetRef<Texture2D> destroyed = ImageOf(RowRun(3, 0, 10));
  engine::Object::DestroyImmediate(destroyed);
  EXPECT_EQ(StrokeRecognizer::Compare(stroke, destroyed), 0.0f);
  EXPECT_EQ(world.log().Count(LogLevel::Error, TemplateMissingText), 2u);
}

// The templates are entirely black, so comparing by index would give a score above 0 and expose an
// absent size check. 32 x 31 lacks a single row, and 64 x 64 has enough pixels but a different row
// length.
TEST_F(StrokeRecognizerTest, TemplateOfAnotherSizeScoresZeroWithoutReadingPastIt) {
  const AssetRef<Texture2D> stroke = ImageOf(RowRun(3, 0, 10));
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{16, 16}, {32, 31}, {64, 64}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    auto templ = AssetRef<Texture2D>::Make(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) templ->SetPixel(x, y, Color::black);
    EXPECT_EQ(StrokeRecognizer::Compare(stroke, templ), 0.0f);
  }
  EXPECT_EQ(world.log().Count(LogLevel::Error, TemplateSizeMismatchText), 3u);
}

// The two arguments differ: a missing template is logged and scored 0, whereas a missing stroke
// image throws.
TEST_F(StrokeRecognizerTest, MissingStrokeImageIsAScriptError) {
  EXPECT_THROW((void)StrokeRecognizer::Compare(nullptr, ImageOf({})), engine::MissingReferenceError);
}

TEST_F(StrokeRecognizerTest, DrawnStrokeMatchesItsOwnShapeAndNotAnother) {
  std::vector<Vector3> vee, bar;
  for (int i = 0; i <= 10; ++i) {
    const float x = 20.0f * static_cast<float>(i);
    vee.push_back({x, std::abs(100.0f - x), 0});
    bar.push_back({x, 300.0f, 0});
  }
  const AssetRef<Texture2D> veeTemplate = RecognizerOf(vee).CreateStrokeTexture();
  // The same shape drawn larger and elsewhere on the screen maps to the same cells.
  std::vector<Vector3> bigVee;
  // Cells depend on offset / extent, so the shift by (500, 40) and the factor 2 cancel out.
  for (const Vector3& p : vee) bigVee.push_back({500.0f + 2.0f * p.x, 40.0f + 2.0f * p.y, 0});
  EXPECT_FLOAT_EQ(StrokeRecognizer::Compare(RecognizerOf(bigVee).CreateStrokeTexture(), veeTemplate), 1.0f);
  // The bar has no height and fills the lowest rows, which the vee touches only near its tip. More
  // of its ink is off the template than on it, so the score is 0.
  EXPECT_EQ(StrokeRecognizer::Compare(RecognizerOf(bar).CreateStrokeTexture(), veeTemplate), 0.0f);
}

// The mask compare scores exactly as the image compare over many random strokes and templates:
// stroke templates of other brushes, and noise images with ink among other colours.
TEST_F(StrokeRecognizerTest, MaskCompareScoresExactlyAsTheImageCompare) {
  // The fixed seed repeats the same strokes on every run with a given standard library, so a
  // reported round can be reproduced.
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> coordinate(0.0f, 800.0f);
  std::uniform_int_distribution<int> pointCount(StrokeRecognizer::kMinPoints, 60);
  std::uniform_int_distribution<int> brush(0, 6);
  std::uniform_int_distribution<int> colour(0, 3);
  auto randomStroke = [&] {
    std::vector<Vector3> points(static_cast<std::size_t>(pointCount(random)));
    for (Vector3& p : points) p = Vector3(coordinate(random), coordinate(random), 0.0f);
    return RecognizerOf(points, brush(random));
  };
  // The first shade alone counts as ink; the last differs from black by 0.01 in one channel, a
  // squared difference of 1e-4.
  const Color shades[] = {Color::black, Color::white, Color(0.0f, 0.0f, 0.0f, 0.5f),
                          Color(0.01f, 0.0f, 0.0f, 1.0f)};
  for (int round = 0; round < 400; ++round) {
    const StrokeRecognizer stroke = randomStroke();
    const AssetRef<Texture2D> image = stroke.CreateStrokeTexture();
    ASSERT_TRUE(image);
    AssetRef<Texture2D> templ = randomStroke().CreateStrokeTexture();
    // Odd rounds replace the template's pixels with noise, even rounds keep a rendered stroke.
    if (round % 2 == 1) {
      engine::Array<Color> cells(kGrid * kGrid);
      for (int i = 0; i < cells.Length(); ++i) cells[i] = shades[colour(random)];
      templ->SetPixels(cells);
    }
    const std::optional<StrokeRecognizer::Mask> mask = stroke.CreateStrokeMask();
    ASSERT_TRUE(mask);
    EXPECT_EQ(*mask, StrokeRecognizer::MaskOf(*image)) << "round " << round;
    // The scores are compared exactly, without a float tolerance, because both routes must do the
    // same arithmetic on the same counts.
    EXPECT_EQ(StrokeRecognizer::Compare(*mask, StrokeRecognizer::MaskOf(*templ)),
              StrokeRecognizer::Compare(image, templ))
        << "round " << round;
  }
}

}  // namespace
}  // namespace input
