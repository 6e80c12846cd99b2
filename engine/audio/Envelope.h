#pragma once
// Attack-decay-sustain-release amplitude envelope, times in seconds.
namespace engine {

struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;  // level 0..1 held until the gate closes
    float release = 0.1f;

    // Level at time t for a note whose gate is open for `gate` seconds.
    float Level(float t, float gate) const;
    // Total sounding time of a note with that gate.
    float Length(float gate) const { return gate + release; }
};

}  // namespace engine
