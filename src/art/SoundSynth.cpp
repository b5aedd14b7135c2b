// Synthesised clips, one section per sound kind: Shift (paper swish), Foley (stock tick), Creack (wooden
// knock), Up and Down (gliding tones), Error (low buzz), Win (bell chime), Claps (applause).
#include "art/SoundSynth.h"

#include "art/detail/Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Art {

namespace {

using namespace Detail;

// UI sounds stay soft: well below full scale. Steady tones carry far more energy than a swish or a tick
// at the same peak, so they peak lower to sound about as loud.
constexpr double SOFT_PEAK = 0.5;
constexpr double TONE_PEAK = 0.33;

// Smoothstep: 0 up to edge0, 1 from edge1, flat at both ends. Smooth(0, 0.18, 0.09) is 0.5. The
// edges must differ, as their difference is a divisor.
double Smooth(double edge0, double edge1, double x) {
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

SoundClip Swish(Rng& rng) {
    const double duration = rng.Range(0.17, 0.25);
    const double low = rng.Range(800, 1300);
    const double high = rng.Range(2800, 4200);
    const double flutterRate = rng.Range(28, 45);
    const double flutterPhase = rng.Range(0, TWO_PI);
    const int n = Samples(duration);
    std::vector<double> out(n);
    Biquad band;
    Biquad body;
    body.LowPass(5000, 0.7);
    // Takes the hiss off the top so the swish stays soft.
    Biquad soften;
    soften.LowPass(7000, 0.7);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Retuning once per 32 samples saves work, and i = 0 is included, so the filter is set
        // before its first use. With low 1000 and high 3000 the centre reaches 1000 + 1800 + 80 =
        // 2880 at t = 0.4, then falls to about 1200 at the end.
        if (i % 32 == 0) {
            // Up quickly, then settle a little: the card leaves and lands.
            band.BandPass(low + (high - low) * std::sin(M_PI * std::min(1.0, t * 1.25)) * 0.9 +
                              (high - low) * 0.1 * t,
                          0.9);
        }
        // Both halves equal 1 at t = 0.25, so the level has no jump. The decay reaches about 0.016
        // at the end.
        const double envelope =
            t < 0.25 ? std::pow(std::sin(M_PI / 2 * t / 0.25), 2) : std::exp(-(t - 0.25) * 5.5);
        const double flutter = 1 + 0.22 * std::sin(TWO_PI * flutterRate * i / SAMPLE_RATE + flutterPhase);
        const double noise = rng.Noise();
        out[i] = soften.Process((band.Process(noise) + 0.12 * body.Process(noise)) * envelope * flutter);
    }
    return Finish(std::move(out), SOFT_PEAK);
}

// Adds to what the buffer already holds, so ticks can overlap. The length is cut at the buffer's
// end; a start beyond it gives a negative length and the loop does nothing.
void AddTick(std::vector<double>& out, Rng& rng, int start, double pitch, double level) {
    Biquad band;
    band.BandPass(rng.Range(3200, 4600), 1.4);
    const int length = std::min(static_cast<int>(out.size()) - start, Samples(0.06));
    for (int i = 0; i < length; ++i) {
        const double dt = static_cast<double>(i) / SAMPLE_RATE;
        // A burst of noise that dies within a few milliseconds gives the contact, and the longer
        // 16 ms tone below gives it a pitch.
        const double click = band.Process(rng.Noise()) * std::exp(-dt / 0.0025);
        const double tone = std::sin(TWO_PI * pitch * dt) * std::exp(-dt / 0.016);
        out[start + i] += level * (1.6 * click + 0.5 * tone);
    }
}

SoundClip Tick(Rng& rng, bool twice) {
    const int n = Samples(twice ? 0.15 : 0.09);
    std::vector<double> out(n);
    const double pitch = rng.Range(1600, 2400);
    const int lead = Samples(0.004);
    AddTick(out, rng, lead, pitch, 1.0);
    if (twice) {
        // The second tick is slightly lower and quieter. It starts at most 64 ms in and lasts 60
        // ms, so it fits the 150 ms buffer.
        AddTick(out, rng, lead + Samples(rng.Range(0.045, 0.06)), pitch * 0.92, 0.7);
    }
    return Finish(std::move(out), SOFT_PEAK, 0.002, 0.01);
}

SoundClip Knock(Rng& rng) {
    const int n = Samples(rng.Range(0.18, 0.24));
    std::vector<double> out(n);
    const double base = rng.Range(380, 620);
    // The upper partials are not whole multiples of the base, and they fade sooner, so the result
    // sounds like a struck object rather than a held note.
    const std::array<double, 3> ratio = {1.0, rng.Range(2.2, 2.5), rng.Range(3.7, 4.1)};
    const std::array<double, 3> level = {1.0, 0.45, 0.2};
    const std::array<double, 3> decay = {0.055, 0.028, 0.014};
    std::array<double, 3> phase = {0, 0, 0};
    Biquad thud;
    thud.LowPass(1800, 0.7);
    for (int i = 0; i < n; ++i) {
        const double dt = static_cast<double>(i) / SAMPLE_RATE;
        const double bend = 1 + 0.06 * std::exp(-dt / 0.01);
        double v = 0;
        for (std::size_t p = 0; p < ratio.size(); ++p) {
            // The pitch starts 6% high and settles, so phase is summed step by step; computing it
            // as frequency times time would give the wrong pitch while the bend changes.
            phase[p] += TWO_PI * base * ratio[p] * bend / SAMPLE_RATE;
            v += level[p] * std::sin(phase[p]) * std::exp(-dt / decay[p]);
        }
        v += 0.8 * thud.Process(rng.Noise()) * std::exp(-dt / 0.004);
        out[i] = v;
    }
    return Finish(std::move(out), SOFT_PEAK, 0.003, 0.02);
}

SoundClip Glide(Rng& rng, double base, bool rising) {
    const double duration = rng.Range(0.22, 0.28);
    // Both directions span the ratio 1.5, a fifth. base is the lower note, so a falling glide ends
    // on it.
    const double from = rising ? base : base * 1.5;
    const double to = rising ? base * 1.5 : base;
    const int n = Samples(duration);
    std::vector<double> out(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double dt = static_cast<double>(i) / SAMPLE_RATE;
        const double t = dt / duration;
        // Interpolates by ratio, so the pitch moves evenly to the ear. Rising from 523.25, the
        // midpoint at t = 0.325 is about 641, not the arithmetic 654.
        const double f = from * std::pow(to / from, Smooth(0.05, 0.6, t));
        phase += TWO_PI * f / SAMPLE_RATE;
        // Full level after 12 ms, held until 60 ms, then an exponential decay.
        const double envelope = std::min(1.0, dt / 0.012) * std::exp(-std::max(0.0, dt - 0.06) * 11);
        out[i] = envelope * (std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.06 * std::sin(3 * phase));
    }
    return Finish(std::move(out), TONE_PEAK);
}

SoundClip Buzz(Rng& rng, bool twice) {
    const double pitch = rng.Range(100, 130);
    const double pulse = twice ? 0.12 : rng.Range(0.24, 0.30);
    const double gap = 0.05;
    const int n = Samples(twice ? 2 * pulse + gap + 0.01 : pulse + 0.01);
    std::vector<double> out(n);
    Biquad tone;
    tone.LowPass(rng.Range(650, 850), 0.8);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double dt = static_cast<double>(i) / SAMPLE_RATE;
        // Time within the current pulse. For a double buzz the second pulse restarts it at 0.17 s,
        // and -1 marks the gap, where the envelope stays 0.
        double local = dt;
        if (twice && dt > pulse + gap) {
            local = dt - pulse - gap;
        } else if (twice && dt > pulse) {
            local = -1;
        }
        phase += TWO_PI * pitch / SAMPLE_RATE;
        double wave = 0;
        // Odd harmonics at 1/k are the start of a square wave's series, which gives the harsh buzz
        // that the low-pass then dulls.
        for (int k = 1; k <= 11; k += 2) {
            wave += std::sin(k * phase) / k;
        }
        double envelope = 0;
        if (local >= 0 && local <= pulse) {
            // Ramps of 10 ms in and 40 ms out avoid clicks at the pulse edges.
            envelope = std::min(1.0, local / 0.01) * std::min(1.0, (pulse - local) / 0.04);
        }
        // Varies the level between 0.7 and 1, 14 times a second.
        const double tremolo = 1 - 0.3 * (0.5 + 0.5 * std::sin(TWO_PI * 14 * dt));
        out[i] = tone.Process(wave * envelope * tremolo);
    }
    return Finish(std::move(out), TONE_PEAK, 0.004, 0.02);
}

SoundClip Chime(Rng& rng, const std::vector<double>& notes) {
    const double duration = 1.2;
    const int n = Samples(duration);
    std::vector<double> out(n);
    const std::array<double, 4> ratio = {1.0, 2.0, 3.01, 4.17};
    const std::array<double, 4> level = {1.0, 0.32, 0.14, 0.06};
    const std::array<double, 4> decay = {0.45, 0.24, 0.14, 0.08};
    const double spacing = rng.Range(0.09, 0.12);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // The final note is a little louder and decays 1.6 times as slowly, so the chime closes on
        // it.
        const bool last = k + 1 == notes.size();
        const int start = Samples(0.005 + spacing * k);
        const double stretch = last ? 1.6 : 1.0;
        const double detune = 1 + rng.Range(-0.002, 0.002);
        // Each partial is a rotating phasor with a decaying radius: no sine or exponential per sample.
        const double gain = last ? 1.1 : 0.85;
        for (std::size_t p = 0; p < ratio.size(); ++p) {
            const double w = TWO_PI * notes[k] * detune * ratio[p] / SAMPLE_RATE;
            const double cw = std::cos(w);
            const double sw = std::sin(w);
            // Per-sample factor that brings the partial down to 1/e after decay * stretch seconds:
            // 0.72 s for the lowest partial of the last note.
            const double fade = std::exp(-1.0 / (decay[p] * stretch * SAMPLE_RATE));
            double re = level[p] * gain;
            double im = 0;
            for (int i = start; i < n; ++i) {
                const double attack = std::min(1.0, (i - start) / (0.003 * SAMPLE_RATE));
                // im starts at 0, so it is a sine and the note begins without a step; attack
                // softens the first 3 ms further.
                out[i] += attack * im;
                // The old re is still needed for im, so the new value waits in next until both are
                // computed.
                const double next = re * cw - im * sw;
                im = (re * sw + im * cw) * fade;
                re = next * fade;
            }
        }
    }
    return Finish(std::move(out), 0.55, 0.004, 0.15);
}

SoundClip Applause(Rng& rng) {
    const double duration = rng.Range(1.9, 2.1);
    const int n = Samples(duration);
    std::vector<double> out(n);
    // Loudness of the crowd over time, 0 to 1: it swells over 0.18 s, holds until 1.15 s, then
    // fades out just before the end.
    auto density = [duration](double t) {
        return Smooth(0.0, 0.18, t) * (1 - Smooth(1.15, duration - 0.05, t));
    };
    // Claps fall where the crowd is loudest: draw times and keep them with the density's probability.
    const int claps = static_cast<int>(rng.Range(120, 160));
    // c advances only for a kept clap, so rejected times do not reduce the total. The stretch
    // where density is 1 lets the loop finish.
    for (int c = 0; c < claps;) {
        const double at = rng.Range(0, duration - 0.04);
        if (rng.Unit() > density(at)) {
            continue;
        }
        ++c;
        Biquad band;
        band.BandPass(rng.Range(800, 2300), rng.Range(1.1, 2.0));
        // Density also scales the level, so claps near the start and end are quieter as well as
        // rarer.
        const double level = rng.Range(0.4, 1.0) * density(at);
        const double fall = rng.Range(0.004, 0.009);
        const int start = Samples(at);
        const int length = std::min(n - start, Samples(0.04));
        for (int i = 0; i < length; ++i) {
            const double dt = static_cast<double>(i) / SAMPLE_RATE;
            out[start + i] +=
                level * band.Process(rng.Noise()) * std::min(1.0, dt / 0.0006) * std::exp(-dt / fall);
        }
    }
    // A soft wash of the crowd under the claps, and a little room.
    Biquad wash;
    wash.LowPass(1600, 0.7);
    for (int i = 0; i < n; ++i) {
        out[i] += 0.06 * wash.Process(rng.Noise()) * density(static_cast<double>(i) / SAMPLE_RATE);
    }
    Biquad soften;
    soften.LowPass(9000, 0.7);
    // One filter runs through the samples in order, carrying its state from one to the next.
    for (double& v : out) {
        v = soften.Process(v);
    }
    std::vector<double> room = out;
    const std::array<std::pair<double, double>, 3> echoes = {{{0.017, 0.25}, {0.029, 0.18}, {0.043, 0.12}}};
    for (const auto& [delay, gain] : echoes) {
        const int d = Samples(delay);
        for (int i = d; i < n; ++i) {
            // Echoes read the dry signal in out and add to the copy, so they do not feed one
            // another. Starting at i = d keeps i - d from going below 0.
            room[i] += gain * out[i - d];
        }
    }
    return Finish(std::move(room), SOFT_PEAK, 0.01, 0.12);
}

} // namespace

std::vector<SoundClip> SynthesiseClips(SoundKind kind, std::uint32_t seed) {
    const int index = static_cast<int>(kind);
    // Checked up front because index also goes into the seed, and a value outside the enum would
    // match no case below.
    if (index < 0 || index >= SOUND_KIND_COUNT) {
        throw std::invalid_argument("SynthesiseClips: kind must be 0.." +
                                    std::to_string(SOUND_KIND_COUNT - 1) + ", got " + std::to_string(index));
    }
    std::vector<SoundClip> clips;
    for (int variant = 0; variant < 3; ++variant) {
        // Gives each kind and variant its own seed: seed 1, kind 2, variant 1 gives 65536 + 32 + 1
        // = 65569. Variants have four bits, so up to 16 fit before they run into the kind. The
        // clip functions draw from this one generator in sequence, so adding or reordering a draw
        // changes the values of later ones.
        Rng rng(static_cast<std::uint64_t>(seed) << 16 | static_cast<std::uint64_t>(index) << 4 |
                static_cast<std::uint64_t>(variant));
        switch (kind) {
        case SoundKind::Shift:
            clips.push_back(Swish(rng));
            break;
        case SoundKind::Foley:
            // Foley's third variant is the double tick; for Error it is the second that buzzes
            // twice.
            clips.push_back(Tick(rng, variant == 2));
            break;
        case SoundKind::Creack:
            clips.push_back(Knock(rng));
            break;
        case SoundKind::Up:
            clips.push_back(Glide(rng, std::array{523.25, 587.33, 659.25}[variant], true));
            break;
        case SoundKind::Down:
            clips.push_back(Glide(rng, std::array{523.25, 493.88, 440.0}[variant], false));
            break;
        case SoundKind::Error:
            clips.push_back(Buzz(rng, variant == 1));
            break;
        case SoundKind::Win: {
            // Built once and kept. The phrases differ in length, and Chime treats whichever note
            // comes last as the closing one.
            static const std::array<std::vector<double>, 3> arpeggios = {{
                {1046.50, 1318.51, 1567.98, 2093.00},
                {783.99, 1046.50, 1318.51, 1567.98, 2093.00},
                {1174.66, 1479.98, 1760.00, 2349.32},
            }};
            clips.push_back(Chime(rng, arpeggios[variant]));
            break;
        }
        case SoundKind::Claps:
            clips.push_back(Applause(rng));
            break;
        }
        // Two applause takes are plenty: each is two seconds of memory.
        if (kind == SoundKind::Claps && variant == 1) {
            break;
        }
    }
    return clips;
}

} // namespace Art
