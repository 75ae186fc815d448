#pragma once

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

#include "levelgen/geometry/shapes.hpp"

namespace levelgen {

/// Seeded variation that is the same on every machine, which the standard distributions are not.
/// Roll once per statement: the order in which function arguments are evaluated is not fixed either.
class Dice {
public:
    explicit Dice(std::string_view name, std::int64_t number = 0) {
        std::vector<std::uint32_t> words(name.begin(), name.end());
        words.push_back(static_cast<std::uint32_t>(number));
        std::seed_seq seed(words.begin(), words.end());
        std::uint32_t state = 0;
        seed.generate(&state, &state + 1);
        engine_.seed(state);
    }

    double Between(double low, double high) {
        return low + (high - low) * static_cast<double>(engine_() - 1) / std::minstd_rand::max();
    }
    double Spread(double reach) { return Between(-reach, reach); }
    int Below(std::size_t count) { return static_cast<int>(Between(0, static_cast<double>(count))); }
    bool Chance(double share) { return Between(0, 1) < share; }
    double Angle() { return Spread(kPi); }
    Vec Within(const Box& box) {
        return box.pose.ToWorld(Vec{Spread(box.size.x / 2), Spread(box.size.y / 2)});
    }

    template <class List>
    const auto& Pick(const List& list) {
        return list[Below(std::size(list))];
    }

private:
    std::minstd_rand engine_;
};

}  // namespace levelgen
