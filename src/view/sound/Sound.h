#pragma once
// The table's sound player: eight sound kinds, each a list of synthesised clips of which one is
// picked at random. One source: a new sound cuts the one playing. Callers test the sound setting.

#include "control/interfaces/ISoundPlayer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Platform {
class AudioClip;
class AudioPlayer;
class Random;
} // namespace Platform

// The clip lists, synthesised once: shift, foley, creack, up, down, error, win, claps.
struct SoundSettings {
    explicit SoundSettings(std::uint32_t seed);
    std::array<std::vector<std::shared_ptr<Platform::AudioClip>>, 8> clips;
};

class Sound : public ISoundPlayer {
public:
    Sound(Platform::AudioPlayer& sound_, Platform::Random& random_, std::uint32_t seed = 7);
    ~Sound() override;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Raises "Asset can't found" while no sound player exists.
    static Sound& Instance();

    void Shift() { Play(SoundKind::Shift); }
    void Foley() { Play(SoundKind::Foley); }
    void Creack() { Play(SoundKind::Creack); }
    void Up() { Play(SoundKind::Up); }
    void Down() { Play(SoundKind::Down); }
    void Error() { Play(SoundKind::Error); }
    void Win() { Play(SoundKind::Win); }
    void Claps() { Play(SoundKind::Claps); }
    void Play(SoundKind kind) override;
    void Queue(SoundKind kind) override;

    // How many sounds of each kind were played (tests and the log read it).
    int PlayedCount(SoundKind kind) const { return played[static_cast<std::size_t>(kind)]; }
    SoundKind LastKind() const { return last; }
    // The kind whose list holds the clip, read back from the audio player's history.
    std::optional<SoundKind> KindOf(std::uint64_t clipId) const;

private:
    // The clip of this kind to play next, or none; counts it as played.
    const std::shared_ptr<Platform::AudioClip>* Pick(SoundKind kind);

    Platform::AudioPlayer* sound;
    Platform::Random* random;
    SoundSettings settings;
    std::array<int, 8> played{};
    SoundKind last = SoundKind::Shift;
    Sound* previous = nullptr;
};
