#include "views/PlayViews.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace corvane
{
namespace
{

// Timers on a clock that moves only when the test says so; due timers fire in the order
// of their due times, each at its due time.
class FakeClock : public NPlayTimers
{
  public:
    void StartTimer(int timer, int milliseconds) override
    {
        due[timer] = now + milliseconds;
        started.push_back({ timer, milliseconds });
    }
    void KillTimer(int timer) override
    {
        due.erase(timer);
    }
    // Moves the clock on, firing every timer that falls due on the way (at most
    // maxFires of them: timers of 0 ms fire for ever).
    void Advance(int64_t milliseconds, NPlayer& player, int maxFires = 100000)
    {
        const int64_t end = now + milliseconds;
        for (int fired = 0; !due.empty() && fired < maxFires; ++fired)
        {
            auto next = due.begin();
            for (auto it = due.begin(); it != due.end(); ++it)
            {
                if (it->second < next->second)
                {
                    next = it;
                }
            }
            if (next->second > end)
            {
                break;
            }
            now = next->second;
            const int timer = next->first;
            // A Windows-style timer repeats until killed; the player kills it first thing.
            next->second = now + 1000000;
            player.OnTimer(timer);
        }
        now = end;
    }

    int64_t now = 0;
    std::map<int, int64_t> due;
    struct Start
    {
        int timer;
        int milliseconds;
    };
    std::vector<Start> started;
};

// Records what the player shows, with the clock's time.
class RecordingTarget : public NPlayTarget
{
  public:
    explicit RecordingTarget(const FakeClock& clock)
      : clock(clock)
    {
    }
    void ShowView(const NViewState& view) override
    {
        shown.push_back({ clock.now, view.path });
        camera = view.camera;
    }
    void ShowLabels(bool on) override
    {
        labelsShown.push_back(on);
    }
    NCamera Camera() const override
    {
        return camera;
    }
    void TurnCamera(const NCamera& placement) override
    {
        turns.push_back(placement);
        camera = placement;
    }
    void PlayingChanged(bool playing) override
    {
        playingChanges.push_back(playing);
    }

    const FakeClock& clock;
    struct Shown
    {
        int64_t at;
        std::string name;
    };
    std::vector<Shown> shown;
    std::vector<bool> labelsShown;
    std::vector<NCamera> turns;
    std::vector<bool> playingChanges;
    NCamera camera;
};

std::vector<NViewState> MakeViews(int count)
{
    std::vector<NViewState> views(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        views[static_cast<size_t>(i)].path = "v" + std::to_string(i);
    }
    return views;
}

struct PlayFixture : ::testing::Test
{
    FakeClock clock;
    RecordingTarget target{ clock };
    NPlayOptions options;
    NPlayer player{ clock, target, options };

    std::vector<int64_t> shownTimes() const
    {
        std::vector<int64_t> times;
        for (const auto& s : target.shown)
        {
            times.push_back(s.at);
        }
        return times;
    }
    std::string shownNames() const
    {
        std::string names;
        for (const auto& s : target.shown)
        {
            names += s.name.substr(1);
        }
        return names;
    }
};

TEST_F(PlayFixture, FewerThanTwoViewsStartNothing)
{
    for (int count : { 0, 1 })
    {
        EXPECT_FALSE(player.Start(MakeViews(count))) << count << " views";
        EXPECT_FALSE(player.IsPlaying());
    }
    EXPECT_TRUE(clock.started.empty());
    EXPECT_TRUE(target.playingChanges.empty());
}

TEST_F(PlayFixture, WholeSecondsOfTheIntervalTimeTheViews)
{
    // 2.7 s shows each view for 2 s, the first after 1 s.
    options.interval = 2.7;
    options.loop = false;
    ASSERT_TRUE(player.Start(MakeViews(3)));
    EXPECT_EQ(target.playingChanges, std::vector<bool>{ true });
    clock.Advance(10000, player);
    EXPECT_EQ(shownTimes(), (std::vector<int64_t>{ 1000, 3000, 5000 }));
    EXPECT_EQ(shownNames(), "012");
    // With loop off the last view stays shown; the next tick stops.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(target.playingChanges, (std::vector<bool>{ true, false }));
    EXPECT_TRUE(clock.due.empty()) << "both timers are killed";
}

TEST_F(PlayFixture, LoopStartsOverAfterTheLastView)
{
    options.interval = 1.0;
    options.loop = true;
    ASSERT_TRUE(player.Start(MakeViews(3)));
    clock.Advance(6000, player);
    EXPECT_EQ(shownNames(), "012012");
    EXPECT_TRUE(player.IsPlaying());
    // The loop option is read at every tick: switched off, the list plays to its end.
    options.loop = false;
    clock.Advance(10000, player);
    EXPECT_EQ(shownNames(), "012012012");
    EXPECT_FALSE(player.IsPlaying()) << "stopped at the tick after the last view";
}

TEST_F(PlayFixture, IntervalBelowOneSecondGivesZeroTimers)
{
    options.interval = 0.9;
    options.loop = true;
    ASSERT_TRUE(player.Start(MakeViews(2)));
    clock.Advance(0, player, 5);
    EXPECT_EQ(shownNames(), "01010") << "the views follow each other as fast as timers fire";
    EXPECT_EQ(shownTimes().back(), 0);
    for (const auto& start : clock.started)
    {
        EXPECT_EQ(start.milliseconds, 0);
    }
    player.Stop();
}

TEST_F(PlayFixture, StopKillsBothTimersAndTellsTheTarget)
{
    options.rotate = true;
    options.interval = 1.0;
    ASSERT_TRUE(player.Start(MakeViews(2)));
    clock.Advance(1500, player); // the first view shown, its rotation waiting
    ASSERT_EQ(clock.due.count(NPlayer::kRotationTimer), 1u);
    player.Stop();
    EXPECT_TRUE(clock.due.empty());
    EXPECT_EQ(target.playingChanges, (std::vector<bool>{ true, false }));
    player.Stop();
    EXPECT_EQ(target.playingChanges.size(), 2u) << "a second stop tells nothing";
    clock.Advance(10000, player);
    EXPECT_EQ(target.shown.size(), 1u);
}

TEST_F(PlayFixture, RotationTakesNinePlacementsThenTheNextView)
{
    options.rotate = true;
    options.interval = 2.0;
    options.showAnnotations = false;
    std::vector<NViewState> views = MakeViews(2);
    ASSERT_TRUE(player.Start(views));
    clock.Advance(1000, player);
    ASSERT_EQ(target.shown.size(), 1u);
    // The rotation waits one interval, then turns step by step 1 ms apart.
    clock.Advance(1999, player);
    EXPECT_TRUE(target.turns.empty());
    clock.Advance(1, player);
    EXPECT_EQ(target.turns.size(), 1u);
    clock.Advance(8, player);
    EXPECT_EQ(target.turns.size(), 9u);
    EXPECT_EQ(player.RotationStep(), 9);
    const std::array<NCamera, 9> expected = BuildRotationPlacements(views[0].camera);
    for (size_t i = 0; i < 9; ++i)
    {
        EXPECT_EQ(target.turns[i], expected[i]) << "placement " << i;
    }
    // After placement 8 the view timer waits one interval for the next view.
    clock.Advance(1, player);
    EXPECT_EQ(clock.due.count(NPlayer::kViewTimer), 1u);
    clock.Advance(1999, player);
    EXPECT_EQ(target.shown.size(), 1u);
    clock.Advance(1, player);
    EXPECT_EQ(shownNames(), "01");
    for (bool shown : target.labelsShown)
    {
        EXPECT_FALSE(shown) << "annotations stay hidden";
    }
    player.Stop();
}

TEST_F(PlayFixture, ImageViewsDoNotRotate)
{
    options.rotate = true;
    options.interval = 1.0;
    std::vector<NViewState> views = MakeViews(2);
    views[0].flags |= NViewState::kFlagImageView;
    ASSERT_TRUE(player.Start(views));
    clock.Advance(2000, player);
    EXPECT_TRUE(target.turns.empty());
    EXPECT_EQ(shownNames(), "01");
    player.Stop();
}

TEST(RotationPlacements, TurnOnceRoundAndBack)
{
    NCamera start;
    start.transform.position = { 1.0, 2.0, 3.0 };
    const std::array<NCamera, 9> p = BuildRotationPlacements(start);
    EXPECT_EQ(p[0], start);
    // A quarter turn about y: the z axis comes to x.
    const std::array<double, 3> turned = RotateByQuaternion(p[1].transform.rotation, { 0, 0, 1 });
    EXPECT_NEAR(std::abs(turned[0]), 1.0, 1e-6);
    EXPECT_NEAR(turned[2], 0.0, 1e-6);
    // Four quarter turns make a full turn (the quaternion's sign flips), and back again.
    for (size_t i : { size_t{ 4 }, size_t{ 8 } })
    {
        const auto& q = p[i].transform.rotation;
        EXPECT_NEAR(std::abs(q[3]), 1.0, 1e-5) << "placement " << i;
        EXPECT_NEAR(q[1], 0.0, 1e-5) << "placement " << i;
    }
    EXPECT_NEAR(p[6].transform.rotation[1], p[2].transform.rotation[1], 1e-5);
    for (const NCamera& c : p)
    {
        EXPECT_EQ(c.transform.position, start.transform.position);
        EXPECT_EQ(c.focusBox, start.focusBox);
    }
}

TEST(PlayInterval, WholeSeconds)
{
    EXPECT_EQ(PlayIntervalSeconds(2.7), 2);
    EXPECT_EQ(PlayIntervalSeconds(0.9), 0);
    EXPECT_EQ(PlayIntervalSeconds(-3.0), 0);
    EXPECT_EQ(PlayIntervalSeconds(std::nan("")), 0);
    EXPECT_EQ(PlayIntervalSeconds(1e30), 86400);
}

} // namespace
} // namespace corvane
