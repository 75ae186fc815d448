#pragma once

#include <array>
#include <string>

#include "base/content_names.hpp"

namespace game {

/// The engines a vehicle template can name. A bus has no sounds of its own: it uses the truck's.
enum class SoundVariant { Small = 0, Electric, Petrol, Sport, V8, Diesel, Truck, Bus };

/// The names of the game's sound effects.
struct SoundNames {
    // Level play.
    static constexpr const char* kStageDone = "stage_done"_sound;
    static constexpr const char* kCollect = "collect"_sound;
    static constexpr const char* kLifeLost = "life_lost"_sound;
    static constexpr const char* kCrashOverlay = "crash"_sound;
    static constexpr const char* kCarImpact = "impact"_sound;
    static constexpr const char* kWallScrape = "scrape"_sound;
    static constexpr const char* kRedLight = "whistle"_sound;

    // Menus and popups.
    static constexpr const char* kClick = "click"_sound;
    static constexpr const char* kRaceWin = "race_win"_sound;
    static constexpr const char* kRaceLose = "race_lose"_sound;
    static constexpr const char* kBannerWin = "banner_win"_sound;
    static constexpr const char* kCoinLanding = "coin_landing"_sound;
    static constexpr const char* kCardFlip = "card_flip"_sound;
    static constexpr const char* kCardPrize = "card_prize"_sound;
    static constexpr const char* kDialogSlide = "dialog_slide"_sound;
    static constexpr const char* kRankUp = "rank_up"_sound;
    static constexpr const char* kPerfect = "grade_perfect"_sound;
    static constexpr const char* kGrade3 = "grade_3"_sound;
    static constexpr const char* kGrade4 = "grade_4"_sound;
    static constexpr const char* kGrade5 = "grade_5"_sound;
    static constexpr const char* kStamp = "stamp"_sound;
    static constexpr const char* kPieceReveal = "piece_reveal"_sound;
    static constexpr const char* kPiecePlaced = "piece_placed"_sound;

    // Cars. The signals loop.
    static constexpr const char* kAlarm1 = "alarm_1"_sound;
    static constexpr const char* kAlarm2 = "alarm_2"_sound;
    static constexpr const char* kHornCar1 = "horn_car_1"_sound;
    static constexpr const char* kHornCar2 = "horn_car_2"_sound;
    static constexpr const char* kHornTruck = "horn_truck"_sound;
    static constexpr const char* kHornBus = "horn_bus"_sound;
    static constexpr const char* kHornSemi = "horn_semi"_sound;
    static constexpr const char* kSignalCar = "signal_car"_sound;
    static constexpr const char* kSignalSiren = "signal_siren"_sound;
    static constexpr const char* kSignalChimes = "signal_chimes"_sound;
    static constexpr const char* kSignalTruck = "signal_truck"_sound;
    static constexpr const char* kSignalBus = "signal_bus"_sound;
    static constexpr const char* kSignalSemi = "signal_semi"_sound;

    /// The effects that are loaded at start; the rest load when they are first played.
    static constexpr std::array<const char*, 29> All = {
        kClick,   kStageDone, kCollect,   kLifeLost,    kCrashOverlay, kCarImpact,   kWallScrape,  kRedLight,
        kRaceWin, kRaceLose,  kBannerWin, kCoinLanding, kCardFlip,     kCardPrize,   kDialogSlide, kRankUp,
        kPerfect, kGrade3,    kGrade4,    kGrade5,      kStamp,        kPieceReveal, kPiecePlaced, kAlarm1,
        kAlarm2,  kHornCar1,  kHornCar2,  kHornTruck,   kHornBus};

    /// "small", "electric", "petrol", "sport", "v8", "diesel", "truck", "bus"; else null.
    static const char* GetVariantName(SoundVariant variant);
    /// The starter: "engine_petrol_start".
    static std::string GetFirstName(SoundVariant variant);
    /// The running engine: "engine_petrol_loop".
    static std::string GetSecondName(SoundVariant variant);

    /// Loads every name of All, unless sound is switched off.
    static void PreloadAll();
};

}  // namespace game
