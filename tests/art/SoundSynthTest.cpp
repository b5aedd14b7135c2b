/*
 * Synthesises clips for the sound kinds and judges the raw samples, with no playback. The KINDS
 * table drives the length, loudness, fade and seed checks; Peak and Rms measure loudness, and
 * CrossingRate stands in for pitch. Whole sample vectors are compared exactly, so the seed has to
 * determine the output completely: any other source of randomness in the synthesis would break the
 * repeatability test.
 */
#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

using Art::SoundKind;

struct KindCase {
    SoundKind kind;
    const char* name;
    double shortest; // seconds
    double longest;
};

const KindCase KINDS[] = {
    {SoundKind::Shift, "shift", 0.08, 0.6},   {SoundKind::Foley, "foley", 0.03, 0.6},
    {SoundKind::Creack, "creack", 0.05, 0.6}, {SoundKind::Up, "up", 0.1, 0.6},
    {SoundKind::Down, "down", 0.1, 0.6},      {SoundKind::Error, "error", 0.1, 0.6},
    {SoundKind::Win, "win", 1.0, 1.4},        {SoundKind::Claps, "claps", 1.7, 2.3},
};

// Scans the half-open range from..to and gives 0 when it is empty. Samples are widened to int
// before abs, so the most negative value of a narrow sample type still has a positive counterpart.
int Peak(const Art::SoundClip& clip, std::size_t from, std::size_t to) {
    int peak = 0;
    for (std::size_t i = from; i < to; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    }
    return peak;
}

double Rms(const Art::SoundClip& clip) {
    double energy = 0;
    for (auto s : clip.samples) {
        energy += static_cast<double>(s) * s;
    }
    // Divides by the sample count, so the clip must not be empty.
    return std::sqrt(energy / clip.samples.size());
}

TEST(SoundSynth, EveryKindGivesShortSoftCleanVariants) {
    for (const auto& k : KINDS) {
        SCOPED_TRACE(k.name);
        const auto clips = Art::SynthesiseClips(k.kind, 7);
        ASSERT_GE(clips.size(), 2u);
        ASSERT_LE(clips.size(), 3u);
        for (const auto& clip : clips) {
            ASSERT_EQ(clip.sampleRate, 44100);
            const double seconds = static_cast<double>(clip.samples.size()) / clip.sampleRate;
            EXPECT_GE(seconds, k.shortest);
            EXPECT_LE(seconds, k.longest);
            const int peak = Peak(clip, 0, clip.samples.size());
            // With 32767 as full scale, the two checks keep the peak above 6553 and below 26213.
            EXPECT_LT(peak, 32767 * 8 / 10) << "peaks near full scale";
            EXPECT_GT(peak, 32767 / 5) << "too quiet";
            EXPECT_GT(Rms(clip), 32767 * 0.01);
            // Fades: the first and last half millisecond stay near silence, so nothing clicks.
            const std::size_t edge = 22;
            // 22 samples at 44100 Hz last about 0.5 ms. The limit follows the clip's own peak:
            // with a peak of 10000 both edges must stay below 1000.
            EXPECT_LT(Peak(clip, 0, edge), peak / 10);
            EXPECT_LT(Peak(clip, clip.samples.size() - edge, clip.samples.size()), peak / 10);
        }
        for (std::size_t i = 0; i < clips.size(); ++i) {
            for (std::size_t j = i + 1; j < clips.size(); ++j) {
                EXPECT_NE(clips[i].samples, clips[j].samples) << "variants " << i << " and " << j;
            }
        }
    }
}

TEST(SoundSynth, TheSameSeedGivesTheSameClipsAndAnotherSeedOthers) {
    for (const auto& k : KINDS) {
        SCOPED_TRACE(k.name);
        const auto a = Art::SynthesiseClips(k.kind, 42);
        const auto b = Art::SynthesiseClips(k.kind, 42);
        const auto c = Art::SynthesiseClips(k.kind, 43);
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].samples, b[i].samples);
        }
        EXPECT_NE(a[0].samples, c[0].samples);
    }
}

TEST(SoundSynth, KindsSoundDifferent) {
    for (int i = 0; i < Art::SOUND_KIND_COUNT; ++i) {
        for (int j = i + 1; j < Art::SOUND_KIND_COUNT; ++j) {
            // Both sides use seed 1, so a difference comes from the kind and not from the seed.
            EXPECT_NE(Art::SynthesiseClips(static_cast<SoundKind>(i), 1)[0].samples,
                      Art::SynthesiseClips(static_cast<SoundKind>(j), 1)[0].samples)
                << i << " " << j;
        }
    }
}

// Zero crossings per second: a rough pitch measure for the tonal kinds.
double CrossingRate(const Art::SoundClip& clip, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // A crossing is a change between negative and non-negative. Zero counts as non-negative,
        // so a signal that touches zero from above adds nothing.
        crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0) ? 1 : 0;
    }
    // A plain tone crosses zero twice per cycle, so the result is about twice its frequency: 440
    // Hz gives roughly 880.
    return crossings * static_cast<double>(clip.sampleRate) / (to - from);
}

TEST(SoundSynth, UpRisesDownFallsAndErrorIsLow) {
    const auto up = Art::SynthesiseClips(SoundKind::Up, 3)[0];
    const auto down = Art::SynthesiseClips(SoundKind::Down, 3)[0];
    const auto error = Art::SynthesiseClips(SoundKind::Error, 3)[0];
    const std::size_t window = 2205; // 50 ms
    // Compares the window at the middle of the clip with one that starts 441 samples, or 10 ms,
    // in, past the fade at the start. The later rate must be more than 1.2 times the earlier one.
    EXPECT_GT(CrossingRate(up, up.samples.size() / 2, up.samples.size() / 2 + window),
              CrossingRate(up, 441, 441 + window) * 1.2);
    EXPECT_LT(CrossingRate(down, down.samples.size() / 2, down.samples.size() / 2 + window),
              CrossingRate(down, 441, 441 + window) / 1.2);
    // The factor 2 turns a limit of 400 Hz into crossings per second.
    EXPECT_LT(CrossingRate(error, 2205, 2205 + window), 2 * 400.0);
}

TEST(SoundSynth, AValueOutsideTheKindsIsRefused) {
    try {
        Art::SynthesiseClips(static_cast<SoundKind>(8), 1);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        // Checking the text as well keeps an invalid_argument raised for some other reason from
        // passing.
        EXPECT_NE(std::string(e.what()).find("kind"), std::string::npos);
    }
    EXPECT_THROW(Art::SynthesiseClips(static_cast<SoundKind>(-1), 1), std::invalid_argument);
}

} // namespace
