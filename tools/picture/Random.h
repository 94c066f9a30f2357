// A small pseudo-random sequence with a fixed seed, so that the picture comes
// out byte for byte the same on every machine and compiler (the standard
// library's distributions and shuffles are not specified that far).
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // SplitMix64.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A whole number from 0 to bound - 1; the slight bias of the remainder
  // changes nothing for a picture's dither.
  std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

 private:
  std::uint64_t state_;
};

}  // namespace picture
