/*
 * Plays one sound at a time through SDL_mixer while keeping its own timeline of what sounds. Play
 * and Queue both lead to Start, which records the clip, works out its end from the clock and hands
 * converted samples to the mixer only when a device is open. Advance moves that clock and starts
 * waiting clips, so the queue and history work the same with or without a device.
 */
#include "platform/Audio.h"

#include "platform/Logger.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace Platform {

namespace {
std::atomic<std::uint64_t> nextClipId{1};
constexpr int CHANNEL = 0;
} // namespace

// A rate of zero or less becomes 44100, so Seconds never divides by zero.
AudioClip::AudioClip(int rate, std::vector<std::int16_t> data)
    : sampleRate(rate > 0 ? rate : 44100), samples(std::move(data)), id(nextClipId++) {}

double AudioClip::Seconds() const {
    return static_cast<double>(samples.size()) / sampleRate;
}

AudioPlayer::AudioPlayer(bool wantDevice) {
    if (!wantDevice) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogInfo(std::string("no audio (") + SDL_GetError() + "); sounds are silent");
        return;
    }
    // Set before the mixer opens, so the destructor still shuts the subsystem down when
    // Mix_OpenAudio fails.
    subsystem = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        LogInfo(std::string("no audio device (") + Mix_GetError() + "); sounds are silent");
        return;
    }
    int channels = 0;
    Mix_QuerySpec(&deviceRate, &deviceFormat, &channels);
    deviceChannels = channels;
    Mix_AllocateChannels(1);
    open = true;
}

AudioPlayer::~AudioPlayer() {
    if (open) {
        // Halted first because the mixer reads sample memory that converted owns; Mix_FreeChunk
        // leaves that memory to the vectors.
        Mix_HaltChannel(-1);
        for (auto& [id, entry] : converted) {
            Mix_FreeChunk(entry.chunk);
        }
        Mix_CloseAudio();
    }
    if (subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* AudioPlayer::ChunkFor(const AudioClip& clip) {
    if (auto it = converted.find(clip.Id()); it != converted.end()) {
        return it->second.chunk;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.SampleRate(), deviceFormat,
                          static_cast<Uint8>(deviceChannels), deviceRate) < 0) {
        LogError(std::string("can't convert a sound: ") + SDL_GetError());
        return nullptr;
    }
    std::size_t inputBytes = clip.Samples().size() * sizeof(std::int16_t);
    Converted entry;
    // SDL converts in place, so the buffer must have room for the growth: 1000 mono samples are
    // 2000 bytes, but need 4000 as 16-bit stereo at the same rate.
    entry.bytes.resize(
        std::max<std::size_t>(1, inputBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult))));
    std::memcpy(entry.bytes.data(), clip.Samples().data(), inputBytes);
    cvt.buf = entry.bytes.data();
    cvt.len = static_cast<int>(inputBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        LogError(std::string("can't convert a sound: ") + SDL_GetError());
        return nullptr;
    }
    std::size_t length = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : inputBytes;
    entry.bytes.resize(std::max<std::size_t>(1, length));
    // The chunk points into entry.bytes, which must not be resized from here on; moving the vector
    // into the map keeps its storage address.
    entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(length));
    if (entry.chunk == nullptr) {
        return nullptr;
    }
    return converted.emplace(clip.Id(), std::move(entry)).first->second.chunk;
}

void AudioPlayer::Play(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        return;
    }
    queue.clear();
    Start(clip);
}

void AudioPlayer::Queue(const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        return;
    }
    if (queue.empty() && !Sounding()) {
        Start(clip);
        return;
    }
    queue.push_back(clip);
}

void AudioPlayer::Advance(double now) {
    clock = now;
    // A 0.5 s clip started at 10.0 ends at 10.5: at 10.4 nothing happens, at 10.5 the next one
    // starts. At most one clip starts per call.
    if (!queue.empty() && !Sounding()) {
        auto next = queue.front();
        queue.erase(queue.begin());
        Start(next);
    }
}

double AudioPlayer::NextStepAt() const {
    if (queue.empty()) {
        return std::numeric_limits<double>::infinity();
    }
    return Sounding() ? endsAt : clock;
}

void AudioPlayer::Start(const std::shared_ptr<AudioClip>& clip) {
    // Must come before the new entry is pushed and endsAt changes, as Sounding reads both.
    if (Sounding()) {
        history.back().cut = true;
    }
    ++playCount;
    last = clip;
    history.push_back({clip->Id(), clock, clip->Seconds(), false});
    if (history.size() > HISTORY_LIMIT) {
        history.erase(history.begin());
    }
    endsAt = clock + clip->Seconds();
    if (!open || clip->Samples().empty()) {
        return;
    }
    Mix_HaltChannel(CHANNEL);
    if (Mix_Chunk* chunk = ChunkFor(*clip)) {
        Mix_PlayChannel(CHANNEL, chunk, 0);
    }
}

void AudioPlayer::Stop() {
    queue.clear();
    if (Sounding()) {
        history.back().cut = true;
    }
    // With endsAt equal to clock, Sounding is false at once, so a following Queue starts its clip
    // immediately.
    endsAt = clock;
    if (open) {
        Mix_HaltChannel(CHANNEL);
    }
}

bool AudioPlayer::IsPlaying() const {
    return open && Mix_Playing(CHANNEL) != 0;
}

void AudioPlayer::SetVolume(float volume) {
    if (open) {
        Mix_Volume(CHANNEL, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }
}

} // namespace Platform
