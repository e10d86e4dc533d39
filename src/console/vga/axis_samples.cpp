/*
 * Works out, for each output position along one axis, which run of source positions feeds it and
 * with what weights. Both builders append outputs in order to shared flat arrays. That order keeps
 * the runs sorted, which the binary searches for affected outputs rely on.
 */
#include "console/vga/axis_samples.h"

#include <algorithm>

namespace torvak {

AxisSamples AxisSamples::nearest(int sourceSize, int outputSize) {
  AxisSamples samples(sourceSize);
  for (int i = 0; i < outputSize; ++i) {
    // The output's centre in source units, rounded down: 3 sources to 2 outputs give 3/4 = 0 and
    // 9/4 = 2.
    const auto centre = (2 * static_cast<long long>(i) + 1) * sourceSize / (2LL * outputSize);
    // The single weight is sourceSize, the same total that each output's area weights add up to.
    samples.add(static_cast<int>(std::min<long long>(centre, sourceSize - 1)), {sourceSize});
  }
  return samples;
}

AxisSamples AxisSamples::area(int sourceSize, int outputSize) {
  AxisSamples samples(sourceSize);
  std::vector<int> weights;
  // Output i covers [i * sourceSize, (i + 1) * sourceSize) and source s covers
  // [s * outputSize, (s + 1) * outputSize): the overlaps are whole numbers.
  const long long out = outputSize;
  for (long long i = 0; i < outputSize; ++i) {
    const long long begin = i * sourceSize;
    const long long end = begin + sourceSize;
    const long long first = begin / out;
    weights.clear();
    // With 3 sources and 2 outputs, output 0 covers [0, 3) and takes weights 2 and 1; output 1
    // starts at source 1 with 1 and 2.
    for (long long s = first; s * out < end; ++s)
      weights.push_back(static_cast<int>(std::min(end, (s + 1) * out) - std::max(begin, s * out)));
    samples.add(static_cast<int>(first), weights);
  }
  return samples;
}

void AxisSamples::add(int firstSource, const std::vector<int>& weights) {
  firstSource_.push_back(firstSource);
  weights_.insert(weights_.end(), weights.begin(), weights.end());
  weightStart_.push_back(static_cast<int>(weights_.size()));
  mostSources_ = std::max(mostSources_, static_cast<int>(weights.size()));
}

bool AxisSamples::sameSamples(int a, int b) const {
  return firstSource(a) == firstSource(b) && sourceCount(a) == sourceCount(b) &&
         std::equal(weights(a), weights(a) + sourceCount(a), weights(b));
}

// Gives the half-open range of outputs whose runs meet [from, to). The second search starts at
// low, so the end cannot fall before it.
std::pair<int, int> AxisSamples::outputsTakingFrom(int from, int to) const {
  // An output's first and last sources only grow along the axis.
  int low = 0;
  int high = outputSize();
  while (low < high) {
    const int middle = (low + high) / 2;
    if (firstSource(middle) + sourceCount(middle) <= from) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  const auto firsts = firstSource_.begin();
  const auto end = std::lower_bound(firsts + low, firstSource_.end(), to) - firsts;
  return {low, static_cast<int>(end)};
}

}  // namespace torvak
