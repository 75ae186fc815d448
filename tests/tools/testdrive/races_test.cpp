/*
 * Measures and drives the race layouts with a workshop and a proving ground that the fixture
 * builds afresh for each test. Three of the tests pass a check to one shared helper, which lists
 * the races, confirms their number and runs the check once per race through bake::ParallelFor.
 * Checks therefore keep their running state in locals of a single call.
 */
#include <gtest/gtest.h>

#include "bake/core/job_runner.hpp"
#include "testdrive/computer_drivers.hpp"

namespace testdrive {
namespace {

using namespace levelgen;

class Races : public testing::Test {
protected:
    void ForEachRace(const std::function<void(const Layout&)>& check) const {
        const std::vector<int> races = workshop_.ListLevels(kCareerLevelCount + 1);
        // A wrong count returns from this helper alone, before any check has run; the calling test
        // goes on after it.
        ASSERT_EQ(std::ssize(races), kRaceCount);
        bake::ParallelFor(races.size(), [&](std::size_t i) { check(workshop_.GetLayout(races[i])); });
    }

    const Workshop workshop_;
    // Built from workshop_, so it has to be declared after it.
    const ProvingGround ground_{workshop_};
};

TEST_F(Races, BothStartingPlacesAreEquallyFarFromTheGoal) {
    ForEachRace([&](const Layout& race) {
        const double first = MeasureLength(workshop_.GetCourse(race));
        EXPECT_NEAR(MeasureLength(workshop_.GetCourse(race, true)), first, first * 0.015) << race.number;
    });
}

TEST_F(Races, TheCarsAtTheExtremesOfTheCatalogueFinishCleanlyFromBothPlaces) {
    std::vector<VehicleModel> cars;
    for (const auto& [name, model] : workshop_.GetFleet()) {
        if (IsCatalogueCar(model)) cars.push_back(model);
    }
    // Also keeps an empty list from reaching the max and min calls, which need at least one
    // element.
    ASSERT_EQ(cars.size(), 45U);
    const std::set<std::string> extremes = {
        std::ranges::max(cars, {}, [](const auto& car) { return car.size.x; }).name,
        std::ranges::max(cars, {}, [](const auto& car) { return car.size.y; }).name,
        std::ranges::max(cars, {}, &VehicleModel::GetWheelbase).name,
        std::ranges::min(cars, {}, &VehicleModel::GetWheelbase).name};
    ForEachRace([&](const Layout& race) {
        for (const std::string& car : extremes) {
            for (const bool second : {false, true}) {
                EXPECT_TRUE(ground_.Drive(race, {.car = car, .fromSecondStart = second}).IsPerfect())
                    << race.number << " " << car;
            }
        }
    });
}

TEST_F(Races, EachComputerDriverBeatsTheOneBefore) {
    ForEachRace([&](const Layout& race) {
        // The first driver has to finish under 60 seconds, and each later one strictly under the
        // time just before: 50, 45, 47 fails at 47.
        double toBeat = 60;
        for (std::size_t strength = 0; strength < kComputerDrivers.size(); ++strength) {
            const double seconds =
                ground_.Drive(race, GetRaceOptions(strength, race.number - kCareerLevelCount)).GetSeconds();
            EXPECT_LT(seconds, std::exchange(toBeat, seconds)) << race.number;
        }
    });
}

TEST_F(Races, ADriveThatTouchesSomethingIsNotPerfect) {
    const DriveResult result = ground_.Drive(workshop_.GetLayout(kCareerLevelCount + 2), {.car = "bus_red"});
    EXPECT_EQ(result.leastClearance, 0);
    EXPECT_FALSE(result.IsPerfect());
}

}  // namespace
}  // namespace testdrive
