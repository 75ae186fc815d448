#pragma once

#include <string_view>

/// The model names of vehicle templates that change how a car drives or sounds.
namespace game::vehicle_models {

inline constexpr std::string_view kSaloon = "saloon";
inline constexpr std::string_view kEmergency = "emergency";
inline constexpr std::string_view kIceCream = "icecream";
inline constexpr std::string_view kTruck = "truck";
inline constexpr std::string_view kMachine = "machine";
inline constexpr std::string_view kBus = "bus";
inline constexpr std::string_view kSemi = "semi";

constexpr bool IsLong(std::string_view model) {
    return model == kBus || model == kSemi;
}

}  // namespace game::vehicle_models
