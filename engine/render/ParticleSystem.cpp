#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

SR_REGISTER_COMPONENT(engine::ParticleSystem);

namespace engine {
namespace {
ParticleCollisionProvider*& Provider() {
    static ParticleCollisionProvider* provider = nullptr;
    return provider;
}
constexpr float kGravity = 9.81f;
constexpr int kParticleLimit = 100000;

// FNV-1a over bytes.
void Mix(uint32_t& h, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        h ^= bytes[i];
        h *= 16777619u;
    }
}
}  // namespace

uint32_t ParticleSystem::PlaceSeed() const {
    // From what the system is and where it wakes, never from how many objects the process made
    // before it: a level's flames flicker, and burn, the same in every match and its replay.
    uint32_t h = 2166136261u;
    const std::string& name = gameObject()->name();
    Mix(h, name.data(), name.size());
    const Vector3 p = transform()->position();
    Mix(h, &p.x, sizeof p.x);
    Mix(h, &p.y, sizeof p.y);
    return h;
}

void ParticleSystem::SetCollisionProvider(ParticleCollisionProvider* provider) {
    Provider() = provider;
}
ParticleCollisionProvider* ParticleSystem::collisionProvider() {
    return Provider();
}

void ParticleSystem::OnCopied() {
    // A pooled copy waits inactive until it is first used: its storage is taken now.
    particles_.reserve(static_cast<size_t>(std::clamp(maxParticles, 0, kParticleLimit)));
}

void ParticleSystem::Awake() {
    // Storage is reserved up front, so an absurd cap from data must not reach the allocator.
    if (maxParticles < 0 || maxParticles > kParticleLimit) {
        int fixed = std::clamp(maxParticles, 0, kParticleLimit);
        Log::Warning("ParticleSystem on '" + gameObject()->name() + "': field maxParticles " +
                     std::to_string(maxParticles) + " is out of range; using " + std::to_string(fixed));
        maxParticles = fixed;
    }
    particles_.reserve(static_cast<size_t>(maxParticles));
    Seed();
    if (playOnAwake) Play();
}

void ParticleSystem::Seed() {
    rng_ = randomSeed != 0 ? randomSeed : PlaceSeed();
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::Restart() {
    Stop(true);
    time_ = 0;
    emitAccumulator_ = 0;
    collisions_ = 0;
    Seed();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    // Idle (nothing alive, not playing), a frame would change nothing: the frames pass the
    // system by until Play or Emit wakes it. Many are idle: a weapon's sparks between super
    // hits, a hit effect whose burst has died while it waits to go back to its pool.
    if (idle()) {
        SleepFrameCalls();
        return;
    }
    Simulate(Time::deltaTime());
    if (idle()) SleepFrameCalls();
}

void ParticleSystem::Play() {
    if (!playing_ || !emitting_) {
        time_ = 0;
        emitAccumulator_ = 0;
    }
    maxParticles = std::clamp(maxParticles, 0, kParticleLimit);
    if (particles_.capacity() < static_cast<size_t>(maxParticles))
        particles_.reserve(static_cast<size_t>(maxParticles));
    playing_ = true;
    emitting_ = true;
    WakeFrameCalls();
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) Clear();
}

namespace {
// The system's generator (xorshift32) and where its values fall in a range.
float NextUnit(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}
float InRange(Vector2 range, float unit) {
    return range.x + (range.y - range.x) * unit;
}
}  // namespace

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const int cap = std::clamp(maxParticles, 0, kParticleLimit);
    count = std::min(count, cap - particleCount());
    if (count <= 0) return;
    const bool world = simulationSpace == SimulationSpace::World;
    const Transform* t = transform();
    const float baseAngle = emitAngle + (world && t ? t->rotation() : 0.0f);
    const Vector2 origin = world && t ? Vector2(t->position()) : Vector2{};
    const Vector2 spread{-spreadAngle * 0.5f, spreadAngle * 0.5f};
    // The generator stays in a register through the burst; the draws keep their order.
    uint32_t rng = rng_;
    for (int i = 0; i < count; ++i) {
        Particle p;
        float angle = baseAngle + InRange(spread, NextUnit(rng));
        Vector2 dir = Vector2::right().Rotated(angle);
        Vector2 offset;
        if (shapeRadius > 0) {
            float r = shapeRadius * std::sqrt(InRange({0, 1}, NextUnit(rng)));
            offset = Vector2::right().Rotated(InRange({0, 360}, NextUnit(rng))) * r;
        }
        p.position = origin + offset;
        p.velocity = dir * InRange(startSpeed, NextUnit(rng));
        p.lifetime = std::max(1e-4f, InRange(startLifetime, NextUnit(rng)));
        p.size = InRange(startSize, NextUnit(rng));
        p.color = startColor;
        particles_.push_back(p);
    }
    rng_ = rng;
    WakeFrameCalls();
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& b : bursts)
        if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Living particles move first; particles born this frame start at age zero.
    Vector2 accel = Vector2{forceOverLifetimeX, -kGravity * gravityModifier};
    if (simulationSpace == SimulationSpace::Local && transform())
        accel = accel.Rotated(-transform()->rotation());
    if (collisionEnabled && Provider())
        MoveColliding(dt, accel);
    else
        Move(dt, accel);
    if (playing_ && emitting_) {
        const float cycle = std::max(duration, 1e-3f);
        float remaining = dt, emitTime = 0;
        // Walk through cycle ends: bursts fire once per cycle, in [start, end) of each piece.
        for (;;) {
            float end = time_ + remaining;
            if (end < cycle) {
                FireBursts(time_, end);
                emitTime += remaining;
                time_ = end;
                break;
            }
            FireBursts(time_, cycle);
            emitTime += cycle - time_;
            remaining -= cycle - time_;
            if (!looping) {
                time_ = cycle;
                emitting_ = false;
                break;
            }
            time_ = 0;
            if (remaining > cycle * 4) remaining = std::fmod(remaining, cycle);  // absurd frame: skip cycles
        }
        emitAccumulator_ += rateOverTime * emitTime;
        int n = static_cast<int>(emitAccumulator_);
        emitAccumulator_ -= static_cast<float>(n);
        if (n > 0) Emit(n);
    }

    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// A dead particle takes the last one's place (which moves on in the same frame), so the order
// particles are drawn in is the same whichever way they are moved.
void ParticleSystem::Move(float dt, Vector2 accel) {
    const Vector2 dv = accel * dt;
    Particle* const first = particles_.data();
    Particle* end = first + particles_.size();
    for (Particle* p = first; p != end;) {
        p->age += dt;
        if (p->age >= p->lifetime) {
            *p = *--end;
            continue;
        }
        p->velocity += dv;
        p->position += p->velocity * dt;
        ++p;
    }
    particles_.resize(static_cast<size_t>(end - first));
}

// As Move, casting each step against the colliders; a hit may call back into the game.
void ParticleSystem::MoveColliding(float dt, Vector2 accel) {
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        Vector2 previous = p.position;
        p.velocity += accel * dt;
        p.position += p.velocity * dt;
        if (collisionEnabled && Provider() && Collide(p, previous)) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        ++i;
    }
}

bool ParticleSystem::Collide(Particle& p, Vector2 previous) {
    const bool local = simulationSpace == SimulationSpace::Local && transform();
    Affine2D toWorld = local ? transform()->localToWorld() : Affine2D{};
    Vector2 from = toWorld.Point(previous), to = toWorld.Point(p.position);
    ParticleHit hit;
    if (!Provider()->Cast(from, to, p.size * 0.5f, collisionLayerMask, hit)) return false;
    ++collisions_;
    if (hit.object) {
        listeners_.clear();
        hit.object->GetComponents(listeners_);
        for (ParticleCollisionListener* l : listeners_) l->OnParticleCollision(*this, hit);
    }
    if (killOnCollision) return true;
    // Bounce: reflect the world velocity about the normal and put the particle at the contact.
    Vector2 v = local ? toWorld.Vector(p.velocity) : p.velocity;
    Vector2 n = hit.normal.normalized();
    v = (v - n * (2 * Vector2::Dot(v, n))) * bounce;
    Affine2D toLocal = toWorld.Inverse();
    p.velocity = local ? toLocal.Vector(v) : v;
    p.position = local ? toLocal.Point(hit.point + n * (p.size * 0.5f)) : hit.point + n * (p.size * 0.5f);
    return false;
}

void ParticleSystem::Render(RenderContext& context) {
    if (particles_.empty()) return;
    const bool local = simulationSpace == SimulationSpace::Local;
    Affine2D toScreen = local ? LocalToScreen(context) : context.WorldToScreen(depth(), parallax);
    const float scale = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    VertexBuffer& out = context.Batch();
    for (const Particle& p : particles_) {
        float t = p.age / p.lifetime;
        Color c = useColorOverLifetime
                      ? p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t)
                      : p.color;
        if (c.a <= 0) continue;
        float half = p.size * 0.5f * Mathf::LerpUnclamped(1, endSizeMultiplier, t) * scale;
        if (half <= 0) continue;
        Color32 c32 = Color32::From(c);
        Vector2 s = toScreen.Point(p.position);
        int first = out.vertexCount();
        if (particleShape == ParticleShape::Square) {
            out.AddVertex({s.x - half, s.y - half}, c32);
            out.AddVertex({s.x + half, s.y - half}, c32);
            out.AddVertex({s.x + half, s.y + half}, c32);
            out.AddVertex({s.x - half, s.y + half}, c32);
            out.AddTriangle(first, first + 1, first + 2);
            out.AddTriangle(first, first + 2, first + 3);
        } else {
            // A hexagon reads as round at particle sizes and costs six triangles.
            static constexpr float kCos[6] = {1, 0.5f, -0.5f, -1, -0.5f, 0.5f};
            static constexpr float kSin[6] = {0, 0.8660254f, 0.8660254f, 0, -0.8660254f, -0.8660254f};
            out.AddVertex(s, c32);
            for (int k = 0; k < 6; ++k) out.AddVertex({s.x + kCos[k] * half, s.y + kSin[k] * half}, c32);
            for (int k = 0; k < 6; ++k) out.AddTriangle(first, first + 1 + k, first + 1 + (k + 1) % 6);
        }
    }
}

void ParticleSystem::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    SR_FIELD(v, duration);
    SR_FIELD(v, looping);
    SR_FIELD(v, playOnAwake);
    SR_FIELD(v, startLifetime);
    SR_FIELD(v, startSpeed);
    SR_FIELD(v, startSize);
    SR_FIELD(v, startColor);
    SR_FIELD(v, gravityModifier);
    SR_FIELD(v, simulationSpace);
    SR_FIELD(v, maxParticles);
    SR_FIELD(v, rateOverTime);
    SR_FIELD(v, bursts);
    SR_FIELD(v, emitAngle);
    SR_FIELD(v, spreadAngle);
    SR_FIELD(v, shapeRadius);
    SR_FIELD(v, useColorOverLifetime);
    SR_FIELD(v, colorOverLifetimeStart);
    SR_FIELD(v, colorOverLifetimeEnd);
    SR_FIELD(v, endSizeMultiplier);
    SR_FIELD(v, forceOverLifetimeX);
    SR_FIELD(v, particleShape);
    SR_FIELD(v, collisionEnabled);
    SR_FIELD(v, collisionLayerMask);
    SR_FIELD(v, killOnCollision);
    SR_FIELD(v, bounce);
    int seed = static_cast<int>(randomSeed);
    SR_FIELD_NAMED(v, "randomSeed", seed);
    randomSeed = static_cast<uint32_t>(seed);
}

}  // namespace engine
