#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace Platform {

// A mono 16-bit sound in memory (our sounds are synthesised, not loaded).
class AudioClip {
public:
    AudioClip(int sampleRate, std::vector<std::int16_t> samples);
    int SampleRate() const { return sampleRate; }
    const std::vector<std::int16_t>& Samples() const { return samples; }
    double Seconds() const;
    std::uint64_t Id() const { return id; }

private:
    int sampleRate;
    std::vector<std::int16_t> samples;
    std::uint64_t id;
};

// One source: a new clip cuts the one playing. Without an audio device every call is a silent no-op.
class AudioPlayer {
public:
    explicit AudioPlayer(bool wantDevice = true);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool HasDevice() const { return open; }
    void Play(const std::shared_ptr<AudioClip>& clip);
    void Stop();
    bool IsPlaying() const;
    // 0 (silent) to 1.
    void SetVolume(float volume);
    // Clips handed to Play, device or not (tests read what would have sounded).
    std::uint64_t PlayCount() const { return playCount; }
    const AudioClip* LastClip() const { return last.get(); }

private:
    struct Converted {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    bool subsystem = false;
    bool open = false;
    int deviceRate = 0;
    std::uint16_t deviceFormat = 0;
    int deviceChannels = 0;
    std::map<std::uint64_t, Converted> converted;
    std::shared_ptr<AudioClip> last;
    std::uint64_t playCount = 0;
};

} // namespace Platform
