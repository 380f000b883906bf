// The hero's swing animator: triggers, events at their frames, the attack
// speed, and swings queued behind the one under way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Scene.h"

namespace tb {
namespace {

/// One raised event and the update (1-based) that raised it.
struct Raised {
  std::string name;
  int update;
  bool operator==(const Raised&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Raised& r) { return os << r.name << "@" << r.update; }

/// An animator with the three swings, each a start event at 0 and a hit
/// event inside, fed one frame step per update.
struct Swings {
  Animator anim;
  std::vector<Raised> raised;
  int updates = 0;

  explicit Swings(float length = 0.5f, float hitAt = 0.25f) {
    for (const char* name : {"Attack01", "Attack02", "Attack03"})
      anim.AddClip({name, length, {{0.f, std::string(name) + ".Start"}, {hitAt, std::string(name) + ".Hit"}}});
    anim.SetEventSink([this](const std::string& e) { raised.push_back({e, updates}); });
  }
  void Frames(int n, float dt = static_cast<float>(Scene::kFrameStep)) {
    for (int i = 0; i < n; ++i) {
      ++updates;
      anim.Update(dt);
    }
  }
  /// The updates at which `name` was raised.
  std::vector<int> At(const std::string& name) const {
    std::vector<int> out;
    for (const auto& r : raised)
      if (r.name == name) out.push_back(r.update);
    return out;
  }
};

TEST(Animator, IdlesUntilATriggerThenPlaysTheClipFromTheNextUpdate) {
  Swings s;
  s.Frames(5);
  EXPECT_TRUE(s.raised.empty());
  EXPECT_EQ(s.anim.current(), "");
  s.anim.SetTrigger("Attack02");
  EXPECT_EQ(s.anim.current(), "") << "a trigger takes effect on the next update";
  EXPECT_TRUE(s.anim.IsTriggerSet("Attack02"));
  s.Frames(1);
  EXPECT_EQ(s.anim.current(), "Attack02");
  EXPECT_FALSE(s.anim.IsTriggerSet("Attack02")) << "the swing consumes its trigger";
  EXPECT_EQ(s.raised, (std::vector<Raised>{{"Attack02.Start", 6}}));
}

TEST(Animator, EventsFireOnceEachOnTheFrameTheirTimeIsReached) {
  // Event times on and between frame boundaries: 1/60 s per update.
  struct Case {
    float hitAt, length;
    int expectHit, expectEndUpdates;  ///< update of the hit; updates until idle
  };
  const Case cases[] = {
      {0.25f, 0.5f, 15, 30}, {0.1f, 0.5f, 6, 30}, {0.5f, 0.5f, 30, 30},
      {0.26f, 0.5f, 16, 30}, {1.f / 60, 0.4f, 1, 24}, {0.3f, 0.35f, 18, 21},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "hit at " << c.hitAt << " in " << c.length);
    Swings s(c.length, c.hitAt);
    s.anim.SetTrigger("Attack01");
    s.Frames(c.expectEndUpdates - 1);
    EXPECT_EQ(s.anim.current(), "Attack01");
    s.Frames(1);
    EXPECT_EQ(s.anim.current(), "") << "idle again at the clip's end";
    s.Frames(60);
    EXPECT_EQ(s.At("Attack01.Start"), std::vector<int>{1});
    EXPECT_EQ(s.At("Attack01.Hit"), std::vector<int>{c.expectHit});
    EXPECT_EQ(s.raised.size(), 2u);
  }
}

TEST(Animator, AttackSpeedScalesTheTimeToTheEvents) {
  struct Case {
    float speed;
    int expectHit, expectEnd;
  };
  const Case cases[] = {{1.f, 30, 60}, {2.f, 15, 30}, {4.f, 8, 15}, {0.5f, 60, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed);
    Swings s(1.0f, 0.5f);
    s.anim.SetFloat("AttackSpeed", c.speed);
    s.anim.SetTrigger("Attack03");
    s.Frames(c.expectEnd - 1);
    EXPECT_EQ(s.anim.current(), "Attack03");
    s.Frames(1);
    EXPECT_EQ(s.anim.current(), "");
    EXPECT_EQ(s.At("Attack03.Hit"), std::vector<int>{c.expectHit});
  }
}

TEST(Animator, FloatsKeepTheirOwnValuesWhateverWasLastReadAndInACopy) {
  Animator a;
  EXPECT_EQ(a.GetFloat("AttackSpeed", 1.5f), 1.5f);  // absent: the fallback, until it is set
  a.SetFloat("AttackSpeed", 2.f);
  a.SetFloat("Other", 3.f);
  EXPECT_EQ(a.GetFloat("AttackSpeed"), 2.f);
  EXPECT_EQ(a.GetFloat("Other"), 3.f);
  EXPECT_EQ(a.GetFloat("Missing", 7.f), 7.f);
  EXPECT_EQ(a.GetFloat("AttackSpeed"), 2.f);  // the last one found is the one the copy sets
  Animator copy = a;
  copy.SetFloat("AttackSpeed", 4.f);  // the copy's own parameter, not the original's
  EXPECT_EQ(a.GetFloat("AttackSpeed"), 2.f);
  EXPECT_EQ(copy.GetFloat("AttackSpeed"), 4.f);
  EXPECT_EQ(copy.GetFloat("Other"), 3.f);
  a = copy;
  a.SetFloat("Other", 5.f);
  EXPECT_EQ(copy.GetFloat("Other"), 3.f);
  EXPECT_EQ(a.GetFloat("Other"), 5.f);
  EXPECT_EQ(a.GetFloat("AttackSpeed"), 4.f);
  // Triggers alike: the copy's swing is its own.
  a.SetTrigger("Attack01");
  a.ResetTrigger("Attack01");
  Animator triggered = a;
  triggered.SetTrigger("Attack01");
  EXPECT_TRUE(triggered.IsTriggerSet("Attack01"));
  EXPECT_FALSE(a.IsTriggerSet("Attack01"));
}

TEST(Animator, ATriggerSetDuringASwingWaitsForItsEnd) {
  Swings s(0.5f, 0.25f);
  s.anim.SetTrigger("Attack01");
  s.Frames(5);
  s.anim.SetTrigger("Attack02");
  s.Frames(24);  // update 29: the first swing's last frame is still to come
  EXPECT_EQ(s.anim.current(), "Attack01");
  EXPECT_TRUE(s.At("Attack02.Start").empty());
  s.Frames(31);
  EXPECT_EQ(s.At("Attack01.Hit"), std::vector<int>{15});
  // The queued swing begins in the update that ends the first one.
  EXPECT_EQ(s.At("Attack02.Start"), std::vector<int>{30});
  EXPECT_EQ(s.At("Attack02.Hit"), std::vector<int>{45});
  EXPECT_EQ(s.anim.current(), "");
}

TEST(Animator, TheSameTriggerSetTwiceDuringASwingQueuesOneSwing) {
  Swings s;
  s.anim.SetTrigger("Attack01");
  s.Frames(3);
  s.anim.SetTrigger("Attack01");
  s.anim.SetTrigger("Attack01");
  s.Frames(120);
  EXPECT_EQ(s.At("Attack01.Start"), (std::vector<int>{1, 30}));
}

TEST(Animator, TheFirstClipInAddedOrderWinsAndTheOthersFollow) {
  Swings s;
  s.anim.SetTrigger("Attack03");
  s.anim.SetTrigger("Attack01");
  s.anim.SetTrigger("Attack02");
  s.Frames(1);
  EXPECT_EQ(s.anim.current(), "Attack01");
  s.Frames(120);
  EXPECT_EQ(s.At("Attack01.Start"), std::vector<int>{1});
  EXPECT_EQ(s.At("Attack02.Start"), std::vector<int>{30});
  EXPECT_EQ(s.At("Attack03.Start"), std::vector<int>{60});
}

TEST(Animator, ResetTriggerDropsAWaitingSwing) {
  Swings s;
  s.anim.SetTrigger("Attack01");
  s.anim.ResetTrigger("Attack01");
  s.anim.ResetTrigger("NeverSet");
  s.Frames(10);
  EXPECT_TRUE(s.raised.empty());

  s.anim.SetTrigger("Attack01");
  s.Frames(2);
  s.anim.SetTrigger("Attack02");
  s.anim.ResetTrigger("Attack02");
  s.Frames(100);
  EXPECT_EQ(s.At("Attack01.Start"), std::vector<int>{11});
  EXPECT_TRUE(s.At("Attack02.Start").empty());
}

TEST(Animator, AStepLongerThanAClipFinishesItAndStartsTheQueuedOne) {
  Swings s(0.3f, 0.2f);
  s.anim.SetTrigger("Attack01");
  s.anim.SetTrigger("Attack02");
  s.Frames(1, 0.5f);
  EXPECT_EQ(s.raised,
            (std::vector<Raised>{{"Attack01.Start", 1}, {"Attack01.Hit", 1}, {"Attack02.Start", 1}, {"Attack02.Hit", 1}}));
  EXPECT_EQ(s.anim.current(), "Attack02");
  EXPECT_NEAR(s.anim.clipTime(), 0.2f, 1e-5f);
  s.Frames(1, 0.5f);
  EXPECT_EQ(s.anim.current(), "");
  EXPECT_EQ(s.raised.size(), 4u);
}

TEST(Animator, NormalizedTimeRunsFromZeroToOneOverTheSwing) {
  Swings s(0.5f);
  EXPECT_EQ(s.anim.normalizedTime(), 0.f);
  s.anim.SetTrigger("Attack01");
  s.Frames(15);
  EXPECT_NEAR(s.anim.normalizedTime(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace tb
