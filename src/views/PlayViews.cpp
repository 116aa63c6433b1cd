#include "views/PlayViews.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvane
{

namespace
{
// A quarter turn, as the single-precision value the rotation has always used.
constexpr float kQuarterTurn = 1.5707964f;

using Quaternion = std::array<float, 4>; // x, y, z, w

// The rotation by angle about the unit axis (0, ±1, 0).
Quaternion AboutVertical(double sign, double angle)
{
    return { 0.0f,
             static_cast<float>(sign * std::sin(angle / 2.0)),
             0.0f,
             static_cast<float>(std::cos(angle / 2.0)) };
}

// delta applied after old (delta · old), as the camera composes its turns.
Quaternion Compose(const Quaternion& a, const Quaternion& b)
{
    return {
        a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
        a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
        a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
        a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2],
    };
}
} // namespace

int PlayIntervalSeconds(double interval)
{
    if (!(interval > 0.0))
    {
        return 0;
    }
    // Nobody shows a view for longer than a day; the bound keeps the milliseconds in range.
    constexpr double kMaxSeconds = 86400.0;
    return static_cast<int>(std::trunc(std::min(interval, kMaxSeconds)));
}

std::array<NCamera, 9> BuildRotationPlacements(const NCamera& start)
{
    std::array<NCamera, 9> placements;
    placements[0] = start;
    const Quaternion forward = AboutVertical(1.0, kQuarterTurn);
    const Quaternion back = AboutVertical(-1.0, kQuarterTurn);
    for (size_t i = 1; i < placements.size(); ++i)
    {
        placements[i] = placements[i - 1];
        placements[i].transform.rotation =
          Compose(i <= 4 ? forward : back, placements[i - 1].transform.rotation);
    }
    return placements;
}

NPlayer::NPlayer(NPlayTimers& timers, NPlayTarget& target, const NPlayOptions& options)
  : m_timers(timers)
  , m_target(target)
  , m_options(options)
{
}

int NPlayer::WholeSeconds() const
{
    return PlayIntervalSeconds(m_options.interval);
}

bool NPlayer::Start(std::vector<NViewState> views)
{
    if (views.size() < 2)
    {
        return false;
    }
    if (m_playing)
    {
        m_timers.KillTimer(kViewTimer);
        m_timers.KillTimer(kRotationTimer);
    }
    m_views = std::move(views);
    m_next = 0;
    m_step = 0;
    m_playing = true;
    m_target.PlayingChanged(true);
    m_timers.StartTimer(kViewTimer, WholeSeconds() * 500);
    return true;
}

void NPlayer::Stop()
{
    if (!m_playing)
    {
        return;
    }
    m_timers.KillTimer(kViewTimer);
    m_timers.KillTimer(kRotationTimer);
    m_playing = false;
    m_target.PlayingChanged(false);
}

void NPlayer::OnTimer(int timer)
{
    if (!m_playing)
    {
        return;
    }
    if (timer == kViewTimer)
    {
        OnViewTimer();
    }
    else if (timer == kRotationTimer)
    {
        OnRotationTimer();
    }
}

void NPlayer::OnViewTimer()
{
    m_timers.KillTimer(kViewTimer);
    const bool loop = m_options.loop;
    const auto count = static_cast<int32_t>(m_views.size());
    int32_t index = m_next;
    if (index >= count)
    {
        // Only reached with looping off (or switched on after the end was reached).
        if (!loop)
        {
            Stop();
            return;
        }
        index = 0;
    }
    m_next = index + 1;
    if (loop && m_next >= count)
    {
        m_next = 0;
    }
    const NViewState& view = m_views[static_cast<size_t>(index)];
    m_target.ShowView(view);
    m_target.ShowLabels(m_options.showAnnotations);
    if (!m_playing)
    {
        return; // stopped while the view was drawn
    }
    if (view.HasFlag(NViewState::kFlagImageView) || !m_options.rotate)
    {
        m_timers.StartTimer(kViewTimer, WholeSeconds() * 1000);
        return;
    }
    m_placements = BuildRotationPlacements(m_target.Camera());
    m_step = 0;
    m_timers.StartTimer(kRotationTimer, WholeSeconds() * 1000);
}

void NPlayer::OnRotationTimer()
{
    m_timers.KillTimer(kRotationTimer);
    const int step = m_step;
    if (step < static_cast<int>(m_placements.size()))
    {
        ++m_step;
        m_target.TurnCamera(m_placements[static_cast<size_t>(step)]);
        m_target.ShowLabels(m_options.showAnnotations);
        if (m_playing)
        {
            m_timers.StartTimer(kRotationTimer, 1);
        }
        return;
    }
    m_timers.StartTimer(kViewTimer, WholeSeconds() * 1000);
}

} // namespace corvane
