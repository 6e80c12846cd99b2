#pragma once
// How many game frames of a fixed 1/60 s a window's loop owes the wall clock. A match plays the
// same on any machine and display only if every frame is the same length, so the clock decides
// how many frames are due, never how long one is. A late loop catches up a few frames at once;
// a longer stall (a dragged window, a debugger, a tab the browser put to sleep) is dropped
// rather than raced through.
namespace engine {

class FramePacer {
  public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kMostFramesPerDraw = 4;

    // A loop woken by the display's refreshes (the browser's) starts `lead` (half a frame) ahead:
    // the refreshes of a display of the game's rate then fall between the frames' due times,
    // and a refresh a little early or late still plays one frame, not none and then two.
    explicit FramePacer(double lead = 0) : lead_(lead), behind_(kFrame + lead) {}

    // Adds `elapsedSeconds` of wall clock (a negative one counts as none) and returns the frames
    // due now, from 0 to kMostFramesPerDraw.
    int Advance(double elapsedSeconds);
    // Wall clock left until the next frame is due.
    double UntilNext() const { return kFrame - behind_; }

  private:
    double lead_;
    double behind_;  // the first call plays a frame at once
};

}  // namespace engine
