#pragma once

namespace tb::toast {

/// The toast kinds MessageManager shows: MessageManager::Show(toast::kBossFight).
/// The numbers are the game's own and stay as they are: scenarios and tests
/// read them back ("MessageManager.messageKind"). Each kind's text and sound
/// are in MessageManager.cpp's table; a new kind goes here and there.
inline constexpr int kGoldShort = 1;                ///< A gold upgrade refused: not enough gold.
inline constexpr int kGemShort = 2;                 ///< Not enough gems.
inline constexpr int kCriticalAtMax = 3;            ///< Critical chance already at its maximum.
inline constexpr int kBossFight = 4;                ///< Refused during a boss fight.
inline constexpr int kGemsExchanged = 5;            ///< Gems exchanged for gold.
inline constexpr int kAttackAdOwned = 15;           ///< Attack advert: the owned item already gives it.
inline constexpr int kGoldAdOwned = 16;             ///< Gold advert: the same.
inline constexpr int kSaved = 17;                   ///< Saved (another text from 501 gems).
inline constexpr int kRankingClosed = 18;           ///< The ranking is not open yet.
inline constexpr int kBossAdReward = 20;            ///< The boss advert reward paid: ×5 gold.
inline constexpr int kSwordNotRefinable = 21;       ///< M swords cannot be refined.
inline constexpr int kCostumeNotRefinable = 22;     ///< Top costumes cannot be refined.
inline constexpr int kExitCancelled = 23;           ///< Exit cancelled: the last text again.
inline constexpr int kGoldSwordNotCharged = 24;     ///< The golden sword is not charged yet.
inline constexpr int kGoldSwordRunning = 25;        ///< Refused while the golden sword runs.
inline constexpr int kSignIn = 26;                  ///< The games service sign-in failed.
inline constexpr int kAutoTouchAdOwned = 31;        ///< Auto-touch advert: the owned item already gives it.
inline constexpr int kSupportCodeAccepted = 32;     ///< A support code accepted.
inline constexpr int kPlayerId = 33;                ///< The player's id.
inline constexpr int kSupportGemsPaid = 34;         ///< A support gem grant paid.
inline constexpr int kItemFound = 35;               ///< An item found by farming.
inline constexpr int kSaving = 36;                  ///< Saving to the cloud.
inline constexpr int kLoading = 37;                 ///< Loading from the cloud.
inline constexpr int kLoaded = 38;                  ///< Loaded: check the progress (a second after kLoading).
inline constexpr int kRewardWaiting = 39;           ///< No saving while an achievement reward waits.
inline constexpr int kLoadCoolingDown = 40;         ///< The cloud load is cooling down.
inline constexpr int kLevelUpSucceeded = 41;        ///< An item level-up succeeded.
inline constexpr int kLevelUpFailed = 42;           ///< An item level-up failed.
inline constexpr int kAccessoriesAtMax = 45;        ///< Every open accessory kind at its maximum.
inline constexpr int kAttendancePaid = 46;          ///< An attendance reward paid.
// The save file of the options panel; each names its file or reason (MessageManager::detail).
inline constexpr int kSaveExported = 50;            ///< The progress exported to a file and the clipboard: the file.
inline constexpr int kSaveExportFailed = 51;        ///< No export: why.
inline constexpr int kSaveImported = 52;            ///< The progress imported: where the old one was kept.
inline constexpr int kSaveImportRefused = 53;       ///< No import: why (nothing changed).
inline constexpr int kSaveExportedFileOnly = 54;    ///< Exported to the file; the clipboard refused the copy.

}  // namespace tb::toast
