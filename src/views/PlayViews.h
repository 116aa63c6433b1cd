#pragma once

#include "views/NCamera.h"
#include "views/NViewState.h"

#include <array>
#include <cstdint>
#include <vector>

namespace corvane
{

// How a list of views plays: one record that the play options window edits and the
// player reads at every tick, so a change takes effect at once.
struct NPlayOptions
{
    // Seconds each view is shown; only the whole seconds count.
    double interval = 3.0;
    // Each 3D view turns once round and back before the next one.
    bool rotate = false;
    // After the last view the first one follows.
    bool loop = true;
    bool showAnnotations = true;
};

// The whole seconds of a play interval (the fraction dropped; negative counts 0).
int PlayIntervalSeconds(double interval);

// The nine camera placements of a rotation: placement 0 is the camera as it is, each of
// placements 1 … 4 the previous one turned by a quarter turn about the vertical axis, each
// of placements 5 … 8 the previous one turned back about it, so the model turns once
// round and back.
std::array<NCamera, 9> BuildRotationPlacements(const NCamera& start);

// The timers a player runs, by number: a window's timers, or a fake clock in tests.
// Starting a running timer restarts it.
class NPlayTimers
{
  public:
    virtual ~NPlayTimers() = default;
    virtual void StartTimer(int timer, int milliseconds) = 0;
    virtual void KillTimer(int timer) = 0;
};

// The window the views play in.
class NPlayTarget
{
  public:
    virtual ~NPlayTarget() = default;
    // The view becomes the shown scene and is drawn.
    virtual void ShowView(const NViewState& view) = 0;
    // Labels drawn or hidden.
    virtual void ShowLabels(bool shown) = 0;
    // The camera the shown scene is drawn with now.
    virtual NCamera Camera() const = 0;
    // Animates the camera to the placement, slower than a command would (three times
    // the usual number of frames); the camera ends there.
    virtual void TurnCamera(const NCamera& placement) = 0;
    // Playing started (true) or stopped (false).
    virtual void PlayingChanged(bool playing) = 0;
};

// Plays a list of views in a window: each is shown for the interval, optionally turned
// once round and back, and the list optionally starts over. Time passes only through
// the timers, so the player runs the same with a window's timers and a fake clock.
class NPlayer
{
  public:
    static constexpr int kViewTimer = 4713;
    static constexpr int kRotationTimer = 4714;

    // The options are read at every tick; all three must outlive the player.
    NPlayer(NPlayTimers& timers, NPlayTarget& target, const NPlayOptions& options);

    // Starts playing the views from the first: the first view follows after half an
    // interval. Fewer than 2 views start nothing (false); a running play starts over.
    bool Start(std::vector<NViewState> views);
    // Kills both timers and tells the target; nothing when not playing.
    void Stop();
    // A timer of this player fired.
    void OnTimer(int timer);

    bool IsPlaying() const
    {
        return m_playing;
    }
    // The index of the view the next view tick shows.
    int32_t NextIndex() const
    {
        return m_next;
    }
    // The rotation placement the next rotation tick takes (0 … 9).
    int RotationStep() const
    {
        return m_step;
    }
    int32_t ViewCount() const
    {
        return static_cast<int32_t>(m_views.size());
    }

  private:
    void OnViewTimer();
    void OnRotationTimer();
    int WholeSeconds() const;

    NPlayTimers& m_timers;
    NPlayTarget& m_target;
    const NPlayOptions& m_options;
    std::vector<NViewState> m_views;
    int32_t m_next = 0;
    std::array<NCamera, 9> m_placements{};
    int m_step = 0;
    bool m_playing = false;
};

} // namespace corvane
