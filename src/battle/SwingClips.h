#pragma once
#include <array>

namespace tb {

/// One of the hero's three swings: its clip length and the moment the blade
/// lands, in seconds at attack speed 1.
struct SwingClip {
  const char* name;      ///< The clip, its trigger and its start event ("Attack01").
  float length;          ///< Seconds from wind-up to the end of the follow-through.
  float impact;          ///< When the blade lands: the hit and its sound.
  const char* hitSound;  ///< The sound event raised with the hit ("HitSound01").
};

/// The swings, in the animator's order (the first set trigger wins).
///
/// Why these numbers: the light slash is seven swings in ten, so it is the
/// quickest (21 frames) and lands after 9 frames, early enough that a tap
/// reads as the hit itself. The heavier second (24 frames, lands on 12) and
/// the overhead third (30 frames, lands on 15) wind up longer so they feel
/// weightier, and every swing lands in its first half so the follow-through
/// carries the motion. A swing cannot be cut short, so the lengths are also
/// the hit rate: about 2.7 swings a second on average at speed 1 and twice
/// that in the fastest costume (speed 2, the light slash then lasts 0.175 s,
/// still a visible swing). All times are whole sixtieths, so each event falls
/// on a frame at speed 1.
inline constexpr std::array<SwingClip, 3> kSwingClips{{
    {"Attack01", 21.f / 60.f, 9.f / 60.f, "HitSound01"},   // 0.35 s, lands at 0.15 s
    {"Attack02", 24.f / 60.f, 12.f / 60.f, "HitSound02"},  // 0.40 s, lands at 0.20 s
    {"Attack03", 30.f / 60.f, 15.f / 60.f, "HitSound03"},  // 0.50 s, lands at 0.25 s
}};

}  // namespace tb
