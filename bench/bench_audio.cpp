// Mixer cost per device buffer and the start-up cost of synthesising every clip.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioMixer.h"
#include "game/localisation_audio/SoundBank.h"

namespace {

const MyGame::SoundBank& Bank() {
    static MyGame::SoundBank bank;
    return bank;
}

// 32 voices (half looping, mixed pitches and pans) into one 512-frame callback buffer.
void BM_Mix32Voices(benchmark::State& state) {
    engine::AudioMixer mixer(48000, 32);
    const auto& clips = Bank().clips();
    for (int i = 0; i < 32; ++i) {
        engine::PlayParams p;
        p.loop = true;  // keep the pool full for the whole run
        p.pitch = 0.8f + 0.05f * float(i % 9);
        p.pan = -1.0f + float(i) / 16.0f;
        p.volume = 0.1f;
        mixer.Play(clips[std::size_t(i) % clips.size()], p);
    }
    std::vector<float> out(512 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_Mix32Voices);

void BM_BuildSoundBank(benchmark::State& state) {
    for (auto _ : state) {
        MyGame::SoundBank bank;
        benchmark::DoNotOptimize(bank.clips().data());
    }
}
BENCHMARK(BM_BuildSoundBank)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
