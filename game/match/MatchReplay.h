#pragma once
// The replay of the match in this scene. Recording (the usual case): keeps what the people did
// each frame, as it passes through the HumanInputTap, the boosters the match applies and the
// pauses, and stores it under replays/ in the data directory when the match scene goes (or the
// game quits, or the player asks to watch it); the newest 20 are kept. Playing back (a replay
// armed before the scene loads): puts the recorded match settings and seed in place, feeds the
// recorded inputs instead of the controls, and stops the match where the recording stopped.
// A match played back is never recorded, awards nothing the player keeps and reports nothing.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/PlayerRecord.h"
#include "game/fighter/HumanInputTap.h"
#include "game/match/ReplayFile.h"

namespace MyGame {

class MatchReplay : public HumanInputTap {
  public:
    SR_COMPONENT(MatchReplay)

    static constexpr int kKept = 20;

    MatchReplay() = default;
    // A copy is a new match's: it starts empty.
    MatchReplay(const MatchReplay& o) : HumanInputTap(o) {}

    // For the whole run (--no-replay turns it off).
    static void SetRecordingEnabled(bool on);
    static bool RecordingEnabled();
    // What the next recorded matches play with that the match itself does not know: the bots
    // a scripted run puts on the human fighters, a headless run's frame limit.
    static void SetRunSettings(int botLevel1, int botLevel2, int maxFrames);
    // The next match scene plays this back (its header already checked with Playable).
    static void Arm(Replays::Replay replay);
    static void Disarm();
    static bool Armed();
    // The file the last recorded match was written to; empty when none was.
    static const std::string& LastSaved();
    // The folder of the stored replays.
    static std::string Folder();

    // The replay of the running match scene, if any.
    static MatchReplay* Current();

    bool playingBack() const { return playback_.has_value(); }
    // Frames of the match played so far, and (playing back) how many the recording has.
    int frame() const;
    int totalFrames() const;
    // Playing back: the recording's last frame has been played; the match is held there.
    bool ended() const { return ended_; }
    const Replays::Header& header() const { return replay_.header; }

    // The match applies a booster (recording keeps it; playing back, the match asks first).
    void BoosterApplied(int booster);
    // Playing back: the booster the recording applied in this frame, if any.
    std::optional<int> RecordedBooster();

    // Recording: stores the match now; later frames are not kept. The path, or empty (logged).
    std::string Store();
    // The result panel's offer: there is a replay of this match to watch.
    bool CanWatch() const;
    // Stores the match (once) and plays it back from its start in this scene; false (logged)
    // when there is none.
    bool Watch();

    void Exchange(int slot, float& horizontal, float& vertical, bool& superHit) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    int FrameNow() const;  // the frame running, or (between frames) the next one
    void Record(Replays::Event e);
    void OnPauseChanged(bool paused);
    void Seek(uint32_t frame);
    void Take(const Replays::Event& e);
    void ApplyPause(const Replays::Event& e);
    void PutSettingsInPlace();
    void RestorePlayer();
    static void RemoveOld(const std::string& folder);

    Replays::Replay replay_;
    int startFrame_ = 0;
    bool stored_ = false;
    bool ended_ = false;
    bool applyingPause_ = false;
    float lastAxes_[2][2] = {{0, 0}, {0, 0}};
    bool haveAxes_[2] = {false, false};
    float lastScale_ = 1;
    bool haveScale_ = false;
    // Playing back: where the next event of the recording is.
    struct Playback {
        uint32_t frame = 0;
        bool seeked = false;
        size_t begin = 0, end = 0;  // the events of `frame`
        PlayerRecord savedPlayer;
        int savedSettings[8] = {};
        bool savedFlags[3] = {};
        bool ratePrompt = false;
    };
    std::optional<Playback> playback_;
    engine::Event<>::Subscription paused_, unpaused_;
};

}  // namespace MyGame
