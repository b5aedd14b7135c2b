#pragma once

// The eight sound kinds of the table.
enum class SoundKind { Shift, Foley, Creack, Up, Down, Error, Win, Claps };

// Plays one sound. The controller tests the sound setting before it calls.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(SoundKind kind) = 0;
    // Plays the sound once the one sounding (and any waiting before it) has been heard whole; a sound
    // played with Play still cuts it. A player without a queue plays it at once.
    virtual void Queue(SoundKind kind) { Play(kind); }
};
