#pragma once

#include "art/SoundClip.h"

#include <cstdint>
#include <vector>

namespace Art::Detail {

inline constexpr int SAMPLE_RATE = 44100;
inline constexpr double TWO_PI = 6.283185307179586;

// Small fixed generator (xorshift*) so a seed gives the same clip everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed);
    double Unit(); // [0, 1)
    double Range(double low, double high);
    double Noise() { return Unit() * 2 - 1; }

private:
    std::uint64_t state_;
};

// RBJ biquad; coefficients may be changed while running for sweeps.
class Biquad {
public:
    void BandPass(double frequency, double q);
    void LowPass(double frequency, double q);
    void HighPass(double frequency, double q);
    double Process(double x);

private:
    void Set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline int Samples(double seconds) {
    return static_cast<int>(seconds * SAMPLE_RATE);
}

// Raised-cosine fades at both ends, peak normalised to `peak` of full scale, quantised to 16 bits.
SoundClip Finish(std::vector<double> signal, double peak, double fadeIn = 0.004, double fadeOut = 0.015);

} // namespace Art::Detail
