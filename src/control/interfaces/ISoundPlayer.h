#pragma once

// The eight sound kinds of the table.
enum class SoundKind { Shift, Foley, Creack, Up, Down, Error, Win, Claps };

// Plays one sound. The controller tests the sound setting before it calls.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(SoundKind kind) = 0;
};
