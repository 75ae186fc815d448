#pragma once

#include <map>
#include <string>

namespace game {

/// The values of the remote configuration. The numbers are what the server knows them by.
enum class ConfigId {
    BreakOnStartLevel = 3,
    BreakOnReturnToMenu = 4,
    BreakOnSpare = 5,
    BreakOnNextLevel = 6,
    BreakOnRetry = 7,
    BreakOnLeaveCarSelect = 8,
    BreakOnReturnToRunMenu = 9,
    CoinPack0Amount = 10,
    AlternativeCoinPack0Amount = 11,
    CoinPack1Amount = 12,
    AlternativeCoinPack1Amount = 13,
    CoinPack2Amount = 14,
    AlternativeCoinPack2Amount = 15,
    CoinPack3Amount = 16,
    AlternativeCoinPack3Amount = 17,
    SellAlternativeCoinPack0 = 18,
    SellAlternativeCoinPack1 = 19,
    SellAlternativeCoinPack2 = 20,
    SellAlternativeCoinPack3 = 21,
    FirstReminderMinutes = 23,
    SecondReminderMinutes = 24,
    ThirdReminderMinutes = 25,
    ThreeLivesPrice = 26,
    TierThreshold0 = 30,
    TierThreshold1 = 31,
    TierThreshold2 = 32,
    VideoOnOneLifeOffer = 33,
    VideoWhenOutOfLives = 34,
    SnowParticleChance = 35,
    SnowDriftChance = 36,
    DesertDriftChance = 39,
    CityParticleChance = 42,
    CityDriftChance = 43,
    FreeUsesPrice = 46,
    SeasonalEvent = 47,
    ItemKind0Price = 48,
    ItemKind2Price = 49,
    ItemKind4Price = 50,
    ItemKind5Price = 51,
    ItemKind3Price = 52,
    ItemKind1Price = 53,
    WeekdayGoalCount = 54,
    WeekendGoalCount = 55,
    SecondBreakIntervalSeconds = 56,
    FirstBreakIntervalSeconds = 57,
};

/// The id `offset` places after `first`, for the values that come in runs.
constexpr ConfigId operator+(ConfigId first, int offset) {
    return static_cast<ConfigId>(static_cast<int>(first) + offset);
}

/// Configuration values by id. A value that is missing or does not parse reads as its built-in default.
class IConfigurationSource {
public:
    virtual ~IConfigurationSource() = default;

    virtual std::string GetText(ConfigId id) const = 0;
    int GetInt(ConfigId id) const;
    float GetFloat(ConfigId id) const;
    /// A switch is on when its text is "1".
    bool IsOn(ConfigId id) const { return GetText(id) == "1"; }
    /// As GetInt, but a value below `minimum` also reads as the default.
    int GetIntAtLeast(ConfigId id, int minimum) const;
};

/// The values that a server sent, over the built-in defaults.
class ConfigurationTable final : public IConfigurationSource {
public:
    /// Texts by id, the id written in decimal.
    using Values = std::map<std::string, std::string>;

    ConfigurationTable() = default;
    explicit ConfigurationTable(Values values) : values_(std::move(values)) {}

    /// The built-in defaults alone.
    static const ConfigurationTable& Defaults();

    std::string GetText(ConfigId id) const override;
    const Values& GetValues() const { return values_; }

private:
    Values values_;
};

}  // namespace game
