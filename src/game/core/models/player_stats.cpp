/*
 * Moves the player's counters between their fields and the key-value store. Two tables pair each
 * key with a member pointer, and Write and Read walk the same tables, so they cannot disagree on a
 * key. Write splits the values between the user's and the installation's writer, while Read takes
 * them all from one reader. The constructor goes through Read as well, so start values and loaded
 * values arrive by the same path.
 */
#include "game/core/models/player_stats.hpp"

#include "base/saturate.hpp"
#include "game/core/save/null_key_value_store.hpp"

namespace game {
namespace {

constexpr const char* kSessionsKey = "stats.sessions";
constexpr const char* kDistanceKey = "stats.distance";
constexpr const char* kRaceHistoryKey = "stats.raceHistory";

struct Counter {
    const char* key;
    int PlayerStats::*field;
};

// A plain counter without a row here or in the shared table is neither saved nor loaded. The keys
// are the save format: renaming one leaves the value stored under the old name unread.
constexpr Counter kUserCounters[] = {
    {"stats.stages", &PlayerStats::stagesCompleted},
    {"stats.runs", &PlayerStats::runsStarted},
    {"stats.plays", &PlayerStats::playCount},
    {"stats.carsParked", &PlayerStats::carsParked},
    {"stats.trailersParked", &PlayerStats::trailersParked},
    {"stats.trafficCrashes", &PlayerStats::trafficCrashes},
    {"stats.impacts", &PlayerStats::impacts},
    {"stats.wallHits", &PlayerStats::wallHits},
    {"stats.redLights", &PlayerStats::redLightsRun},
    {"stats.pickups", &PlayerStats::pickupsCollected},
    {"stats.bonuses", &PlayerStats::bonusTotal},
    {"stats.deductions", &PlayerStats::deductionTotal},
    {"stats.coinsSpent", &PlayerStats::coinsSpent},
    {"stats.itemsUsed", &PlayerStats::itemsUsed},
    {"stats.goals", &PlayerStats::goalsCompleted},
    {"stats.secondaryEarned", &PlayerStats::secondCurrencyEarned},
};

constexpr Counter kSharedCounters[] = {
    {"stats.runMenuReturns", &PlayerStats::runMenuReturns},
    {"stats.racesWon", &PlayerStats::racesWon},
    {"stats.racesLost", &PlayerStats::racesLost},
};

}  // namespace

PlayerStats::PlayerStats() {
    Read(NullKeyValueStore::Instance);
}

void PlayerStats::Add(int& counter, int amount) {
    counter = SaturatingAdd(counter, amount);
}

void PlayerStats::Write(IKeyValueWriter& sharedWriter, IKeyValueWriter& userWriter) {
    // The getter turns a count of 0 into 1, so the save holds at least 1 for a game that never
    // called CountSession.
    sharedWriter.SetInt32(kSessionsKey, GetSessionCount());
    userWriter.SetSingle(kDistanceKey, static_cast<float>(floatStat));
    for (const Counter& counter : kUserCounters) userWriter.SetInt32(counter.key, this->*counter.field);
    for (const Counter& counter : kSharedCounters) sharedWriter.SetInt32(counter.key, this->*counter.field);
    sharedWriter.SetString(kRaceHistoryKey, lastText);
}

void PlayerStats::Read(IKeyValueReader& reader) {
    reader.TryGetInt32(kSessionsKey, sessionCount_, 0);
    // The reader fills a float but the field is a double, hence the detour through a local.
    float distance = 0;
    reader.TryGetSingle(kDistanceKey, distance, 0);
    floatStat = distance;
    for (const Counter& counter : kUserCounters) reader.TryGetInt32(counter.key, this->*counter.field, 0);
    for (const Counter& counter : kSharedCounters) reader.TryGetInt32(counter.key, this->*counter.field, 0);
    reader.TryGetString(kRaceHistoryKey, lastText, "");
}

}  // namespace game
