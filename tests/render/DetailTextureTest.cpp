// The surface pictures laid over the ground, walls and wood repeat without a
// seam (the ground shows hundreds of repeats), keep a colour near its own
// value on average, and come out the same every time.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/render/DetailTexture.h"

namespace wb::test {
namespace {

// The step across the wrap (last column to first, or last row to first)
// against the roughest step between two neighbouring lines inside: a seam is
// rougher than any line the picture draws itself (mortar, joints, tile rows).
struct Steps {
  double roughestInside = 0, wrap = 0;
};
Steps LineSteps(const Image& img, bool columns) {
  const int lines = columns ? img.width : img.height, along = columns ? img.height : img.width;
  auto at = [&](int line, int k) { return columns ? img.pixel(line, k)[0] : img.pixel(k, line)[0]; };
  auto step = [&](int a, int b) {
    double sum = 0;
    for (int k = 0; k < along; ++k) sum += std::abs(at(a, k) - at(b, k));
    return sum / along;
  };
  Steps s;
  for (int l = 1; l < lines; ++l) s.roughestInside = std::max(s.roughestInside, step(l, l - 1));
  s.wrap = step(0, lines - 1);
  return s;
}

TEST(DetailTexture, EveryPatternTilesWithoutASeamAndStaysNearMidGrey) {
  const DetailPattern patterns[] = {DetailPattern::Grass, DetailPattern::Stone, DetailPattern::Planks,
                                    DetailPattern::Plaster, DetailPattern::Shingles};
  for (DetailPattern p : patterns) {
    auto img = MakeDetailTexture(p, 128, 3);
    ASSERT_EQ(img->width, 128);
    for (bool columns : {true, false}) {
      const Steps s = LineSteps(*img, columns);
      EXPECT_LE(s.wrap, s.roughestInside * 1.1 + 2) << static_cast<int>(p) << (columns ? " across" : " down");
    }
    double sum = 0;
    for (int y = 0; y < img->height; ++y)
      for (int x = 0; x < img->width; ++x) sum += img->pixel(x, y)[0];
    const double mean = sum / (img->width * img->height);
    EXPECT_GT(mean, 80) << static_cast<int>(p);
    EXPECT_LT(mean, 170) << static_cast<int>(p);
  }
}

TEST(DetailTexture, TheSameSeedGivesTheSamePictureAndSizesRoundToAPowerOfTwo) {
  auto a = MakeDetailTexture(DetailPattern::Grass, 64, 9), b = MakeDetailTexture(DetailPattern::Grass, 64, 9);
  EXPECT_EQ(a->rgba, b->rgba);
  EXPECT_NE(a->rgba, MakeDetailTexture(DetailPattern::Grass, 64, 10)->rgba);
  EXPECT_EQ(MakeDetailTexture(DetailPattern::Stone, 100)->width, 128);
  EXPECT_EQ(MakeDetailTexture(DetailPattern::Stone, 1)->width, 16);
  EXPECT_EQ(MakeDetailTexture(DetailPattern::Stone, 1 << 20)->width, 1024);
}

}  // namespace
}  // namespace wb::test
