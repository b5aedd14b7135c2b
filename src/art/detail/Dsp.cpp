/*
 * Provides the building blocks for synthesised sound: a repeatable random source, a second-order
 * filter run one sample at a time, and a final step that turns a floating-point signal into a
 * 16-bit clip.
 */
#include "art/detail/Dsp.h"

#include <algorithm>
#include <cmath>

namespace Art::Detail {

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // A zero state would stay zero through every shift and xor, so it is replaced.
    if (state_ == 0) {
        state_ = 0x853C49E6748FEA9Bull;
    }
}

double Rng::Unit() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t v = state_ * 0x2545F4914F6CDD1Dull;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is
    // never reached.
    return static_cast<double>(v >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Range(double low, double high) {
    return low + (high - low) * Unit();
}

// Dividing by a0 here spares Process the division. The sample history is left alone, so a sweep
// continues without a reset.
void Biquad::Set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::BandPass(double frequency, double q) {
    const double w = TWO_PI * frequency / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2 * q);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * std::cos(w), 1 - alpha);
}

void Biquad::LowPass(double frequency, double q) {
    const double w = TWO_PI * frequency / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::HighPass(double frequency, double q) {
    const double w = TWO_PI * frequency / SAMPLE_RATE;
    const double alpha = std::sin(w) / (2 * q);
    const double c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

double Biquad::Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

SoundClip Finish(std::vector<double> signal, double peak, double fadeIn, double fadeOut) {
    const int n = static_cast<int>(signal.size());
    // Each fade gets at most half the clip, so they can't overlap: 100 samples allow 50 each,
    // though 0.004 s would be 176.
    const int in = std::min(n / 2, Samples(fadeIn));
    const int out = std::min(n / 2, Samples(fadeOut));
    for (int i = 0; i < in; ++i) {
        signal[i] *= 0.5 - 0.5 * std::cos(M_PI * i / in);
    }
    for (int i = 0; i < out; ++i) {
        signal[n - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * i / out);
    }
    // The peak is measured after the fades, so they can't lower the final level. Silent input gets
    // a gain of 0 instead of a division by zero.
    double highest = 0;
    for (double v : signal) {
        highest = std::max(highest, std::abs(v));
    }
    const double gain = highest > 0 ? peak * 32767.0 / highest : 0.0;
    SoundClip clip;
    clip.sampleRate = SAMPLE_RATE;
    clip.samples.reserve(signal.size());
    for (double v : signal) {
        clip.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -32767.0, 32767.0))));
    }
    return clip;
}

} // namespace Art::Detail
