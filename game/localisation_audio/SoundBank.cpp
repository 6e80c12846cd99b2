/*
 * Turns the effects and songs into named audio clips. Recipes lists a name and a function for each
 * clip without rendering anything, and the constructor runs that list from front to back and keeps
 * the finished clips. Lookups then search the clips by name. The functions share one synthesiser
 * and one composer, so running them changes shared state, and the order of the list is part of the
 * result.
 */
#include "game/localisation_audio/SoundBank.h"

#include <chrono>
#include <memory>

#include "engine/audio/MusicComposer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"
#include "game/localisation_audio/SongBook.h"
#include "game/localisation_audio/SoundEffects.h"

namespace MyGame {

using namespace engine;

std::vector<ClipRecipe> SoundBank::Recipes(int sampleRate) {
    // One synthesiser and one composer for all: the songs share the composer's rendered notes.
    struct Shared {
        // The composer is built from the synthesiser, so `synth` has to stay declared first:
        // members are initialised in the order of their declaration.
        explicit Shared(int rate) : synth(rate), composer(synth) {}
        Synth synth;
        MusicComposer composer;
    };
    // The recipes hold copies of this pointer, so the synthesiser and composer outlive this
    // function and last as long as any recipe does.
    auto shared = std::make_shared<Shared>(sampleRate);
    std::vector<ClipRecipe> recipes;
    // Takes a plain function pointer, so a lambda passed as `make` can't capture anything. The
    // inner lambda copies `shared` and `make` because it runs after this function has returned.
    auto add = [&](const char* name, std::vector<float> (*make)(Shared&)) {
        recipes.push_back({name, [shared, make] {
                               return ClipData{{}, make(*shared), 1, shared->synth.sampleRate()};
                           }});
    };
    // Like `add`, but hands over just the synthesiser, so the SoundEffects functions fit without a
    // wrapper.
    auto effect = [&](const char* name, std::vector<float> (*make)(Synth&)) {
        recipes.push_back({name, [shared, make] {
                               return ClipData{{}, make(shared->synth), 1, shared->synth.sampleRate()};
                           }});
    };
    effect("click", SoundEffects::Click);
    effect("star", SoundEffects::Star);
    effect("crate_break", SoundEffects::CrateBreak);
    effect("explosion", SoundEffects::Explosion);
    effect("shot", SoundEffects::Shot);
    effect("ricochet", SoundEffects::Ricochet);
    effect("no_ammo", SoundEffects::NoAmmo);
    // Clip names count from 1 and variants from 0: "scream_1" is variant 0.
    effect("scream_1", [](Synth& x) { return SoundEffects::Scream(x, 0); });
    effect("scream_2", [](Synth& x) { return SoundEffects::Scream(x, 1); });
    effect("scream_3", [](Synth& x) { return SoundEffects::Scream(x, 2); });
    effect("hit_1", [](Synth& x) { return SoundEffects::Hit(x, 0); });
    effect("hit_2", [](Synth& x) { return SoundEffects::Hit(x, 1); });
    effect("hit_3", [](Synth& x) { return SoundEffects::Hit(x, 2); });
    effect("sword_clash", SoundEffects::SwordClash);
    effect("whoosh", SoundEffects::Whoosh);
    effect("jump", SoundEffects::Jump);
    effect("lightning", SoundEffects::Lightning);
    effect("saw", SoundEffects::Saw);
    effect("flame", SoundEffects::Flame);
    effect("whirl", SoundEffects::Whirl);
    effect("quake", SoundEffects::Quake);
    effect("sparkle", SoundEffects::Sparkle);
    effect("laser", SoundEffects::Laser);
    effect("zap", SoundEffects::Zap);
    effect("pop", SoundEffects::Pop);
    effect("strum", SoundEffects::Strum);
    effect("hum", SoundEffects::Hum);
    effect("shield_up", SoundEffects::ShieldUp);
    add("music_menu", [](Shared& x) { return x.composer.Render(SongBook::Menu()); });
    add("music_battle", [](Shared& x) { return x.composer.Render(SongBook::Battle()); });
    return recipes;
}

std::vector<std::string> SoundBank::Names() {
    std::vector<std::string> names;
    // Reads the names from the recipes without running them, so no clip is rendered for this.
    for (const ClipRecipe& r : Recipes()) names.push_back(r.name);
    return names;
}

SoundBank::SoundBank(int sampleRate) {
    const auto start = std::chrono::steady_clock::now();
    // Renders everything on the calling thread before the constructor returns; the samples are
    // moved into the clip rather than copied.
    for (ClipRecipe& r : Recipes(sampleRate)) {
        ClipData d = r.make();
        clips_.push_back(AudioClip::Create(r.name, std::move(d.samples), d.channels, d.sampleRate));
    }
    buildSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

AudioClipPtr SoundBank::Get(std::string_view name) const {
    // Searches from the front, so the earliest clip would win if two shared a name. Has does the
    // same search without the warning, which suits a mere check.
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
