#pragma once

/// The game's shape: how many of each thing there are. Every table sized by
/// one of these takes it from here, so a count is changed in one place.
namespace tb::shape {

inline constexpr int kStageCount = 50;                          ///< Stages 1 to 50, one monster and one boss each.
inline constexpr int kStagesPerArea = 10;                       ///< A hunting area's stages.
inline constexpr int kAreaCount = kStageCount / kStagesPerArea; ///< Forest, desert, volcano, glacier, abyss.
inline constexpr int kGradeCount = 14;          ///< Sword and costume grades: 0 the basic item, then D … M.
inline constexpr int kAccessoryKinds = 8;       ///< Accessory kinds, numbered 1 to 8 in their keys.
inline constexpr int kAccessoryLevelMax = 10;   ///< Accessory levels run 0 to 10.
inline constexpr int kCriticalChanceMax = 1000; ///< Cap of critical and super-critical chance, in thousandths.

}  // namespace tb::shape
