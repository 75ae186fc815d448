/*
 * Turns configuration texts into usable numbers, falling back on a built-in table. GetText looks
 * among the supplied values first and then in the defaults. The numeric readers parse that text
 * and return to the default when it does not parse or, for integers, lies below a minimum.
 */
#include "game/services/ads/configuration.hpp"

#include <limits>

#include "base/parse.hpp"
#include "game/prelude.hpp"

namespace game {
namespace {

using enum ConfigId;

// Defaults are texts, like the supplied values, so both pass through the same parsing. The lookup
// goes by id, so the order here does not matter.
constexpr std::pair<ConfigId, const char*> kDefaults[] = {
    {BreakOnStartLevel, "none"},
    {BreakOnReturnToMenu, "show"},
    {BreakOnSpare, "none"},
    {BreakOnNextLevel, "show"},
    {BreakOnRetry, "none"},
    {BreakOnLeaveCarSelect, "none"},
    {BreakOnReturnToRunMenu, "show"},
    {CoinPack0Amount, "100000"},
    {CoinPack1Amount, "200000"},
    {CoinPack2Amount, "500000"},
    {CoinPack3Amount, "1000000"},
    {AlternativeCoinPack0Amount, "125000"},
    {AlternativeCoinPack1Amount, "250000"},
    {AlternativeCoinPack2Amount, "625000"},
    {AlternativeCoinPack3Amount, "1250000"},
    {SellAlternativeCoinPack0, "0"},
    {SellAlternativeCoinPack1, "0"},
    {SellAlternativeCoinPack2, "0"},
    {SellAlternativeCoinPack3, "0"},
    {FirstReminderMinutes, "1440"},
    {SecondReminderMinutes, "4320"},
    {ThirdReminderMinutes, "10080"},
    {ThreeLivesPrice, "25000"},
    {TierThreshold0, "50000"},
    {TierThreshold1, "150000"},
    {TierThreshold2, "300000"},
    {VideoOnOneLifeOffer, "1"},
    {VideoWhenOutOfLives, "1"},
    {SnowParticleChance, "0.3"},
    {SnowDriftChance, "0.5"},
    {DesertDriftChance, "0.5"},
    {CityParticleChance, "0.2"},
    {CityDriftChance, "0.5"},
    {FreeUsesPrice, "15000"},
    {SeasonalEvent, "0"},
    {ItemKind0Price, "3"},
    {ItemKind2Price, "5"},
    {ItemKind4Price, "8"},
    {ItemKind5Price, "10"},
    {ItemKind3Price, "15"},
    {ItemKind1Price, "20"},
    {WeekdayGoalCount, "3"},
    {WeekendGoalCount, "5"},
    {SecondBreakIntervalSeconds, "900"},
    {FirstBreakIntervalSeconds, "600"},
};

const char* DefaultText(ConfigId id) {
    for (const auto& [defaultId, text] : kDefaults) {
        if (defaultId == id) return text;
    }
    return "";
}

}  // namespace

// The lowest int as the minimum rejects nothing, so only a text that fails to parse leads to the
// default.
int IConfigurationSource::GetInt(ConfigId id) const {
    return GetIntAtLeast(id, std::numeric_limits<int>::min());
}

float IConfigurationSource::GetFloat(ConfigId id) const {
    return ParseFloat(GetText(id)).value_or(ParseFloat(DefaultText(id)).value_or(0));
}

// With a minimum of 1, a WeekdayGoalCount of "0" reads as the default 3, and so does "abc". The
// default itself is not held to the minimum: with a minimum of 4 the result would still be 3.
int IConfigurationSource::GetIntAtLeast(ConfigId id, int minimum) const {
    const std::optional<int> value = ParseInteger(GetText(id));
    return value && *value >= minimum ? *value : ParseInteger(DefaultText(id)).value_or(0);
}

// Created on the first call and kept for the rest of the program, so callers may hold on to the
// reference. Its own value map is empty, which sends every lookup to the default table.
const ConfigurationTable& ConfigurationTable::Defaults() {
    static const ConfigurationTable defaults;
    return defaults;
}

std::string ConfigurationTable::GetText(ConfigId id) const {
    // Keys are decimal ids, so CoinPack0Amount is found under "10". A text that is present is
    // returned as it is; falling back on an unusable one is left to the numeric readers.
    const auto found = values_.find(std::to_string(static_cast<int>(id)));
    return found == values_.end() ? DefaultText(id) : found->second;
}

}  // namespace game
