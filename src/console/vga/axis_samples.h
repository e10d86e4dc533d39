#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// How the pixels along one axis of a scaled picture take their colour from the source's: each
// from a run of neighbouring source pixels, with whole-number weights that add up to the
// source's size. Worked out once per size; drawing only adds up.
namespace torvak {

class AxisSamples {
 public:
  // Each output pixel takes the source pixel under its centre, with all the weight.
  static AxisSamples nearest(int sourceSize, int outputSize);
  // Each output pixel takes every source pixel its footprint overlaps, weighted by the overlap
  // (in units of 1 / outputSize of a source pixel).
  static AxisSamples area(int sourceSize, int outputSize);

  int sourceSize() const { return sourceSize_; }
  int outputSize() const { return static_cast<int>(firstSource_.size()); }
  int firstSource(int output) const { return firstSource_[index(output)]; }
  int sourceCount(int output) const {
    return weightStart_[index(output) + 1] - weightStart_[index(output)];
  }
  // The weight of the output's `k`th source, firstSource + k.
  int weight(int output, int k) const {
    return weights_[static_cast<std::size_t>(weightStart_[index(output)] + k)];
  }
  const int* weights(int output) const { return weights_.data() + weightStart_[index(output)]; }
  // Whether two output pixels take the same sources with the same weights.
  bool sameSamples(int a, int b) const;
  // The output pixels first <= i < end whose samples include a source pixel in [from, to).
  std::pair<int, int> outputsTakingFrom(int from, int to) const;
  // The most sources any output pixel takes.
  int mostSources() const { return mostSources_; }

 private:
  explicit AxisSamples(int sourceSize) : sourceSize_(sourceSize) {}
  void add(int firstSource, const std::vector<int>& weights);
  static std::size_t index(int output) { return static_cast<std::size_t>(output); }

  int sourceSize_;
  int mostSources_ = 0;
  std::vector<int> firstSource_;
  std::vector<int> weightStart_{0};  // one more than outputs: where each one's weights end
  std::vector<int> weights_;
};

}  // namespace torvak
