#include "game/localisation_audio/SoundBank.h"

#include <chrono>

#include "engine/audio/MusicComposer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "game/localisation_audio/SongBook.h"
#include "game/localisation_audio/SoundEffects.h"

namespace MyGame {

using namespace engine;

SoundBank::SoundBank(int sampleRate) {
    const auto start = std::chrono::steady_clock::now();
    Synth s(sampleRate);
    auto add = [&](const char* name, std::vector<float> mono) {
        clips_.push_back(s.ToClip(name, std::move(mono)));
    };
    add("click", SoundEffects::Click(s));
    add("star", SoundEffects::Star(s));
    add("crate_break", SoundEffects::CrateBreak(s));
    add("explosion", SoundEffects::Explosion(s));
    add("shot", SoundEffects::Shot(s));
    add("ricochet", SoundEffects::Ricochet(s));
    add("no_ammo", SoundEffects::NoAmmo(s));
    add("scream_1", SoundEffects::Scream(s, 0));
    add("scream_2", SoundEffects::Scream(s, 1));
    add("scream_3", SoundEffects::Scream(s, 2));
    add("hit_1", SoundEffects::Hit(s, 0));
    add("hit_2", SoundEffects::Hit(s, 1));
    add("hit_3", SoundEffects::Hit(s, 2));
    add("sword_clash", SoundEffects::SwordClash(s));
    add("whoosh", SoundEffects::Whoosh(s));
    add("jump", SoundEffects::Jump(s));
    add("lightning", SoundEffects::Lightning(s));
    add("saw", SoundEffects::Saw(s));
    MusicComposer composer(s);
    add("music_menu", composer.Render(SongBook::Menu()));
    add("music_battle", composer.Render(SongBook::Battle()));
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

AudioClipPtr SoundBank::Get(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return c;
    Log::Warning("SoundBank: no clip named '" + std::string(name) + "'");
    return nullptr;
}

bool SoundBank::Has(std::string_view name) const {
    for (const auto& c : clips_)
        if (c->name() == name) return true;
    return false;
}

}  // namespace MyGame
