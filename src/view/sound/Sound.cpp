/*
 * Builds the clips for each sound kind up front and plays or queues a random one on request. Play
 * and Queue both go through Pick, which chooses the clip and updates the counters. The newest
 * Sound is the one Instance() returns, and destroying it hands the role back to the one before, so
 * overlapping players must end in reverse order of creation.
 */
#include "view/sound/Sound.h"

#include "art/SoundSynth.h"
#include "platform/Audio.h"
#include "platform/ContractError.h"
#include "platform/Random.h"

namespace {
Sound* current = nullptr;
}

SoundSettings::SoundSettings(std::uint32_t seed) {
    for (int kind = 0; kind < Art::SOUND_KIND_COUNT; ++kind) {
        // Kinds are matched by number, so Art::SoundKind and SoundKind must keep the same order,
        // and the kind count must not exceed the eight lists.
        for (auto& clip : Art::SynthesiseClips(static_cast<Art::SoundKind>(kind), seed)) {
            clips[static_cast<std::size_t>(kind)].push_back(
                std::make_shared<Platform::AudioClip>(clip.sampleRate, std::move(clip.samples)));
        }
    }
}

Sound::Sound(Platform::AudioPlayer& sound_, Platform::Random& random_, std::uint32_t seed)
    : sound(&sound_), random(&random_), settings(seed), previous(current) {
    current = this;
}

Sound::~Sound() {
    current = previous;
}

Sound& Sound::Instance() {
    if (current == nullptr) {
        throw Platform::ContractError("Asset can't found");
    }
    return *current;
}

const std::shared_ptr<Platform::AudioClip>* Sound::Pick(SoundKind kind) {
    const auto index = static_cast<std::size_t>(kind);
    // An unknown kind or an empty list gives no clip and leaves the counter and last kind as they
    // were.
    if (index >= settings.clips.size() || settings.clips[index].empty()) {
        return nullptr;
    }
    const auto& list = settings.clips[index];
    const int pick = random->Range(0, static_cast<int>(list.size()));
    ++played[index];
    last = kind;
    // The pointer stays valid because the lists are filled in the constructor and not changed
    // afterwards.
    return &list[static_cast<std::size_t>(pick)];
}

void Sound::Play(SoundKind kind) {
    if (const auto* clip = Pick(kind)) {
        sound->Play(*clip);
    }
}

void Sound::Queue(SoundKind kind) {
    if (const auto* clip = Pick(kind)) {
        sound->Queue(*clip);
    }
}

std::optional<SoundKind> Sound::KindOf(std::uint64_t clipId) const {
    for (std::size_t kind = 0; kind < settings.clips.size(); ++kind) {
        for (const auto& clip : settings.clips[kind]) {
            if (clip->Id() == clipId) {
                return static_cast<SoundKind>(kind);
            }
        }
    }
    return std::nullopt;
}
