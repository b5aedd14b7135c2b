#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <cstddef>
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
// Clips can also wait in turn (Queue): each starts when the one before has been heard to its end, by the
// clock the frame loop advances, so a sequence of sounds is heard whole on the one source.
class AudioPlayer {
public:
    explicit AudioPlayer(bool wantDevice = true);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool HasDevice() const { return open; }
    // Cuts what plays and drops what waits.
    void Play(const std::shared_ptr<AudioClip>& clip);
    // Plays the clip once everything playing or waiting before it has ended; at once when nothing does.
    void Queue(const std::shared_ptr<AudioClip>& clip);
    // The frame loop's clock (seconds since start): starts the next waiting clip when its turn came.
    void Advance(double now);
    // The clock time at which Advance next has something to start (infinity: nothing waits).
    double NextStepAt() const;
    void Stop();
    bool IsPlaying() const;
    // 0 (silent) to 1.
    void SetVolume(float volume);
    // Clips handed to Play, device or not (tests read what would have sounded).
    std::uint64_t PlayCount() const { return playCount; }
    const AudioClip* LastClip() const { return last.get(); }

    // What sounded, device or not, oldest first (the last HISTORY_LIMIT): when each clip started and
    // whether a later one cut it before its end.
    struct Heard {
        std::uint64_t clipId = 0;
        double start = 0;
        double seconds = 0;
        bool cut = false;
    };
    static constexpr std::size_t HISTORY_LIMIT = 64;
    const std::vector<Heard>& History() const { return history; }
    std::size_t QueuedCount() const { return queue.size(); }

private:
    struct Converted {
        std::vector<std::uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void Start(const std::shared_ptr<AudioClip>& clip);
    bool Sounding() const { return !history.empty() && !history.back().cut && clock < endsAt; }

    bool subsystem = false;
    bool open = false;
    int deviceRate = 0;
    std::uint16_t deviceFormat = 0;
    int deviceChannels = 0;
    std::map<std::uint64_t, Converted> converted;
    std::shared_ptr<AudioClip> last;
    std::uint64_t playCount = 0;
    double clock = 0;
    double endsAt = 0;
    std::vector<std::shared_ptr<AudioClip>> queue;
    std::vector<Heard> history;
};

} // namespace Platform
