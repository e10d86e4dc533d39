#include "console/vga/axis_samples.h"

#include <gtest/gtest.h>

#include <vector>

namespace torvak {
namespace {

const int kSizes[][2] = {
    {720, 720}, {720, 1440}, {720, 1280}, {720, 2880}, {720, 721}, {720, 719},
    {720, 360}, {720, 390},  {720, 1},    {400, 1080}, {400, 960}, {400, 540},
    {400, 270}, {400, 292},  {400, 401},  {400, 3},    {9, 7},
};

// What each source pixel gives to all the outputs together.
std::vector<long long> givenBySource(const AxisSamples& samples) {
  std::vector<long long> given(static_cast<std::size_t>(samples.sourceSize()), 0);
  for (int i = 0; i < samples.outputSize(); ++i) {
    for (int k = 0; k < samples.sourceCount(i); ++k)
      given[static_cast<std::size_t>(samples.firstSource(i) + k)] += samples.weight(i, k);
  }
  return given;
}

// Every source pixel counts exactly as much as its share of the output, so none is doubled or
// dropped; every output pixel is a whole mean of the source pixels under it.
TEST(AxisSamples, AreaGivesEverySourcePixelItsExactShare) {
  for (const auto& size : kSizes) {
    const int source = size[0];
    const int output = size[1];
    const AxisSamples samples = AxisSamples::area(source, output);
    ASSERT_EQ(samples.outputSize(), output);
    for (int i = 0; i < output; ++i) {
      int total = 0;
      for (int k = 0; k < samples.sourceCount(i); ++k) {
        EXPECT_GT(samples.weight(i, k), 0) << source << " to " << output << " at " << i;
        total += samples.weight(i, k);
      }
      EXPECT_EQ(total, source) << source << " to " << output << " at " << i;
      if (i > 0) {
        EXPECT_GE(samples.firstSource(i), samples.firstSource(i - 1));
      }
    }
    EXPECT_EQ(givenBySource(samples),
              std::vector<long long>(static_cast<std::size_t>(source), output))
        << source << " to " << output;
  }
}

// Enlarged, each source pixel is a block of pure output pixels with at most one blend at each
// edge, shared with its neighbour.
TEST(AxisSamples, AreaEnlargedBlendsAtMostOnePixelBetweenNeighbours) {
  for (const auto& size : kSizes) {
    const int source = size[0];
    const int output = size[1];
    if (output < source) continue;
    const AxisSamples samples = AxisSamples::area(source, output);
    std::vector<int> blendsAfter(static_cast<std::size_t>(source), 0);
    for (int i = 0; i < output; ++i) {
      ASSERT_LE(samples.sourceCount(i), 2) << source << " to " << output << " at " << i;
      if (samples.sourceCount(i) == 2)
        ++blendsAfter[static_cast<std::size_t>(samples.firstSource(i))];
    }
    for (int s = 0; s < source; ++s)
      EXPECT_LE(blendsAfter[static_cast<std::size_t>(s)], 1) << source << " to " << output;
    // Whole multiples blend nothing.
    if (output % source == 0) {
      EXPECT_EQ(samples.mostSources(), 1) << source << " to " << output;
    }
  }
}

// The outputs that a run of source pixels reaches are exactly those that take from it.
TEST(AxisSamples, OutputsTakingFromARunAreThoseThatSampleIt) {
  const int runs[][2] = {{0, 1}, {0, 9}, {9, 18}, {355, 364}, {711, 720}, {100, 100}, {0, 720}};
  for (const auto& size : kSizes) {
    if (size[0] != 720) continue;
    for (const AxisSamples& samples :
         {AxisSamples::area(720, size[1]), AxisSamples::nearest(720, size[1])}) {
      for (const auto& run : runs) {
        int begin = samples.outputSize();
        int end = 0;
        for (int i = 0; i < samples.outputSize(); ++i) {
          const int first = samples.firstSource(i);
          if (first < run[1] && first + samples.sourceCount(i) > run[0]) {
            begin = std::min(begin, i);
            end = i + 1;
          }
        }
        const auto [from, to] = samples.outputsTakingFrom(run[0], run[1]);
        EXPECT_EQ(to - from, std::max(0, end - begin))
            << size[1] << ": " << run[0] << "-" << run[1];
        if (end > begin) {
          EXPECT_EQ(from, begin) << size[1] << ": " << run[0] << "-" << run[1];
        }
      }
    }
  }
}

}  // namespace
}  // namespace torvak
