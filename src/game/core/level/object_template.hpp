#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/math/rectangle.hpp"
#include "framework/math/vector2.hpp"
#include "game/core/level/level_format.hpp"
#include "game/prelude.hpp"

namespace game {

/// A kind of car or trailer. Lengths are in display units from the sprite's centre; the nose is +x.
struct ObjectTemplate {
    std::string name;
    std::string image;  ///< the texture's content name, without its extension
    std::string tag;
    std::string modelName;  ///< the traffic category; also picks the mass, the signal and the horn
    std::string note;       ///< the engine's name
    std::vector<Vector2> outline;
    std::map<std::string, Vector2, std::less<>> attachPoints;
    Rectangle sourceRect{};  ///< the cut from the image, and the size in the world
    int frontAxle = 0;
    int frontTrack = 0;
    int rearAxle = 0;
    int rearTrack = 0;
    int hitchOffset = 0;
    int wheelSizeX = 0;
    int wheelSizeY = 0;
    int speed = 0;
    bool isTrailer = false;
    VehicleClass optionA = VehicleClass::Family;
    VehicleColor optionB = VehicleColor::Silver;

    Rectangle GetSourceRect() const { return sourceRect; }
    std::string ToString() const;
};

/// A kind of decoration: a plain cut from an image.
struct SpriteTemplate {
    std::string name;
    std::string image;  ///< the texture's content name, without its extension
    std::string tag;
    Rectangle sourceRect{};

    Rectangle GetSourceRect() const { return sourceRect; }
};

}  // namespace game
