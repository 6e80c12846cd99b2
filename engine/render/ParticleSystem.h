#pragma once
// CPU particles: emission over time and in bursts, simple forces, colour and size over the
// lifetime, local or world simulation space. Storage for maxParticles is reserved up front,
// so a running system allocates nothing. Random values come from the system's own generator,
// so effects never disturb the game's shared random sequence.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/ParticleCollision.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SimulationSpace { Local, World };
enum class ParticleShape { Square, Circle };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
    void Fields(FieldVisitor& v) {
        SR_FIELD(v, time);
        SR_FIELD(v, count);
    }
};

struct Particle {
    Vector2 position;  // in the simulation space
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSystem final : public Renderer {
  public:
    SR_COMPONENT(ParticleSystem)

    // Main.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vector2 startLifetime{1, 1};  // random in [x, y]
    Vector2 startSpeed{5, 5};
    Vector2 startSize{0.1f, 0.1f};
    Color startColor = Color::white();
    float gravityModifier = 0;  // times 9.81 downwards
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    uint32_t randomSeed = 0;  // 0: derived from the name and the place it wakes at
    // Emission.
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    // Shape: a cone around emitAngle (degrees in the object's space), from a disc of shapeRadius.
    float emitAngle = 90;
    float spreadAngle = 25;
    float shapeRadius = 0;
    // Over lifetime.
    bool useColorOverLifetime = false;
    Color colorOverLifetimeStart = Color::white();
    Color colorOverLifetimeEnd = Color(1, 1, 1, 0);
    float endSizeMultiplier = 1;
    float forceOverLifetimeX = 0;  // acceleration along world x
    // Drawing.
    ParticleShape particleShape = ParticleShape::Square;
    // Collision (needs a provider, see ParticleCollision.h).
    bool collisionEnabled = false;
    int collisionLayerMask = -1;
    bool killOnCollision = true;
    float bounce = 0.5f;  // speed kept along the reflected direction when not killed

    void Play();
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool clear = false);
    // Starts over as a new copy at this place would: no particles, seeded again, playing if it
    // plays on awake (a pooled copy taken again).
    void Restart();
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances by dt seconds (Update calls it with the scaled frame time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }
    float playbackTime() const { return time_; }
    int collisionCount() const { return collisions_; }

    static void SetCollisionProvider(ParticleCollisionProvider* provider);
    static ParticleCollisionProvider* collisionProvider();

    void OnCopied() override;
    void Awake() override;
    void Update() override;
    void Render(RenderContext& context) override;
    void Fields(FieldVisitor& v) override;

  private:
    bool idle() const { return !playing_ && particles_.empty(); }
    uint32_t PlaceSeed() const;
    void Seed();
    void FireBursts(float from, float to);
    void Move(float dt, Vector2 accel);
    void MoveColliding(float dt, Vector2 accel);
    bool Collide(Particle& p, Vector2 previous);

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionListener*> listeners_;  // reused per hit
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    uint32_t rng_ = 0;
    int collisions_ = 0;
};

}  // namespace engine
