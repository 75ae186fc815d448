#pragma once

// The spelling of level files and template files. The game's readers and the generators that write
// those files both include this header, so it depends on the standard library alone.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The twelve drawing layers of a level, back to front.
enum class LevelLayer {
    Background = 0,
    Ground = 1,
    Markings = 2,
    Bays = 3,
    Props = 4,
    Cars = 5,
    Pickups = 6,  ///< also traffic lights
    Structures = 7,
    Canopy = 8,
    Effects = 9,
    Tint = 10,
    Weather = 11,
};

/// What a placement of a level file makes.
enum class LevelObjectKind { Decoration = 0, Car = 1, Trailer = 2, Pickup = 3, Unknown = 4 };

/// What a trigger can wait for. "A1" and "A2" are the entry's two arguments.
enum class ConditionKind {
    Start = 0,          ///< the level starts; must be the trigger's first condition
    PrefEquals = 1,     ///< the preference A1 holds the text A2
    PrefNotEquals = 2,  ///< the preference A1 does not hold the text A2
    CarInArea = 3,      ///< the player's whole car is inside the area A1
    TrailerInArea = 4,  ///< its whole trailer is inside the area A1
    CarStopped = 5,     ///< the player's car stands still
    Heading = 6,        ///< it heads into quadrant A1: 0 +x, 1 +y, 2 -x, 3 -y
};

/// What a trigger can do.
enum class ActionKind {
    Finish = 0,
    SelectCar = 1,      ///< the car A1 becomes the player's
    SetPref = 2,        ///< preference A1 = A2
    IncrementPref = 3,  ///< preference A1 + 1
    DecrementPref = 4,  ///< preference A1 - 1
    Show = 5,           ///< the entity A1
    Hide = 6,
    ShowMatching = 7,  ///< every entity whose name starts with A1
    HideMatching = 8,
    AdvanceStage = 9,
    SaveCheckpoint = 10,
    AttachTrailer = 11,  ///< hitches a new trailer of the template A1
    HitchTrailer = 12,   ///< the same as AttachTrailer
    ReplaceCar = 13,     ///< swaps the player's car for one of the template A1
    DetachTrailer = 14,
    DisableObject = 15,  ///< the shape A1
    EnableObject = 16,
    Fail = 17,
};

/// A vehicle's class, which goals call its group.
enum class VehicleClass { Small = 0, Sports = 1, Family = 2, OffRoad = 3, Van = 4, Heavy = 5 };

/// A vehicle's paint colour, which goals call its category.
enum class VehicleColor {
    White = 0,
    Red = 1,
    Blue = 2,
    Green = 3,
    Silver = 4,
    Yellow = 5,
    Orange = 6,
    Purple = 7,
    Black = 8,
    Pink = 9,
};

namespace level_format {

// Files, relative to the content root.
inline constexpr char kLevelFolder[] = "levels";
inline constexpr char kLevelSuffix[] = ".json";
inline constexpr char kRaceLevelSet[] = "race";
inline constexpr char kArrangementFolder[] = "arrangements";  ///< beside the level file
inline constexpr char kTemplateFolder[] = "templates";
inline constexpr char kSpriteTemplateFile[] = "sprites.xml";
inline constexpr char kObjectTemplateFile[] = "objects.xml";
inline constexpr char kContentArchive[] = "content.zip";

/// "levels/12.json"
inline std::string LevelPath(int level) {
    return std::string(kLevelFolder) + "/" + std::to_string(level) + kLevelSuffix;
}

/// "levels/race/12.json"
inline std::string LevelSetPath(std::string_view set, int level) {
    return std::string(kLevelFolder) + "/" + std::string(set) + "/" + std::to_string(level) + kLevelSuffix;
}

// Members of a level.
inline constexpr char kName[] = "name";
inline constexpr char kAssetPath[] = "background";
inline constexpr char kNight[] = "night";
inline constexpr char kBounds[] = "bounds";
inline constexpr char kPlacements[] = "placements";
inline constexpr char kTriggers[] = "triggers";
inline constexpr char kShapes[] = "shapes";
inline constexpr char kAreas[] = "lanes";
inline constexpr char kCaptions[] = "stages";

// Members of a placement (with kName).
inline constexpr char kType[] = "type";
inline constexpr char kTemplate[] = "template";
inline constexpr char kX[] = "x";
inline constexpr char kY[] = "y";
inline constexpr char kRotation[] = "rotation";
inline constexpr char kScale[] = "scale";
inline constexpr char kVisible[] = "visible";
inline constexpr char kVariant[] = "variant";

// Members of a trigger and of its entries (with kType).
inline constexpr char kEnabled[] = "once";
inline constexpr char kConditions[] = "conditions";
inline constexpr char kActions[] = "actions";
inline constexpr char kArgument1[] = "arg1";
inline constexpr char kArgument2[] = "arg2";

// Members of a shape (with kName and kType), a traffic lane and a stage.
inline constexpr char kPoints[] = "points";
inline constexpr char kAreaShape[] = "shape";
inline constexpr char kAreaText[] = "category";
inline constexpr char kValue[] = "value";  ///< a lane's spawn interval; a vehicle's speed
inline constexpr char kStageText[] = "text";
inline constexpr char kStageValue[] = "money";

// Names of the enumerations above, indexed by value.
inline constexpr std::array<std::string_view, 12> kLayerNames = {
    "Background", "Ground",     "Markings", "Bays",    "Props", "Cars",
    "Pickups",    "Structures", "Canopy",   "Effects", "Tint",  "Weather"};
inline constexpr std::array<std::string_view, 4> kObjectKindNames = {"decoration", "car", "trailer",
                                                                     "pickup"};
inline constexpr std::array<std::string_view, 7> kConditionNames = {
    "start", "pref_equals", "pref_not_equals", "car_in_area", "trailer_in_area", "car_stopped", "heading"};
inline constexpr std::array<std::string_view, 18> kActionNames = {
    "finish",        "select_car",    "set_pref",       "increment_pref", "decrement_pref",  "show",
    "hide",          "show_matching", "hide_matching",  "advance_stage",  "save_checkpoint", "attach_trailer",
    "hitch_trailer", "replace_car",   "detach_trailer", "disable_object", "enable_object",   "fail"};
inline constexpr std::array<std::string_view, 6> kVehicleClassNames = {"Small",   "Sports", "Family",
                                                                       "OffRoad", "Van",    "Heavy"};
inline constexpr std::array<std::string_view, 10> kVehicleColorNames = {
    "White", "Red", "Blue", "Green", "Silver", "Yellow", "Orange", "Purple", "Black", "Pink"};

/// The value whose name is exactly `name`: `FromName<ActionKind>(kActionNames, "finish")`.
template <class Enum, std::size_t N>
constexpr std::optional<Enum> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<Enum>(i);
    }
    return std::nullopt;
}

constexpr std::string_view NameOf(LevelLayer v) {
    return kLayerNames.at(std::size_t(v));
}
constexpr std::string_view NameOf(LevelObjectKind v) {
    return kObjectKindNames.at(std::size_t(v));
}
constexpr std::string_view NameOf(ConditionKind v) {
    return kConditionNames.at(std::size_t(v));
}
constexpr std::string_view NameOf(ActionKind v) {
    return kActionNames.at(std::size_t(v));
}
constexpr std::string_view NameOf(VehicleClass v) {
    return kVehicleClassNames.at(std::size_t(v));
}
constexpr std::string_view NameOf(VehicleColor v) {
    return kVehicleColorNames.at(std::size_t(v));
}

// Shape types.
inline constexpr char kShapeSolid[] = "solid";
inline constexpr char kShapeArea[] = "area";
inline constexpr char kShapeLightGreen[] = "light_green";  ///< starts on blinking green
inline constexpr char kShapeLightRed[] = "light_red";      ///< starts on red
inline constexpr char kShapeLane[] = "lane";               ///< builds nothing: a traffic path
/// The name of shapes that no trigger refers to.
inline constexpr char kDefaultShapeName[] = "shape";

// Template names with a meaning of their own.
inline constexpr char kPickupCoin[] = "coin";     ///< pickup kind 1, the counted one
inline constexpr char kPickupLife[] = "gem";      ///< pickup kind 2, which gives a life
inline constexpr char kPickupHint[] = "compass";  ///< pickup kind 3, which shows the target
inline constexpr char kStreetLamp[] = "lamp";     ///< a decoration that glows at night
inline constexpr char kFloodLamp[] = "lamp_big";  ///< another
inline constexpr char kCarIdPrefix[] = "car";     ///< catalogue cars are car1 to car45

// Elements and attributes of the template files (with kName, kX, kY).
inline constexpr char kSpriteRoot[] = "sprites";
inline constexpr char kSpriteElement[] = "sprite";
inline constexpr char kObjectRoot[] = "objects";
inline constexpr char kObjectElement[] = "object";
inline constexpr char kTrailerElement[] = "trailer";
inline constexpr char kGeometryElement[] = "geometry";
inline constexpr char kOutlineElement[] = "point";
inline constexpr char kAttachElement[] = "attach";
inline constexpr char kImage[] = "image";
inline constexpr char kSpriteTag[] = "group";
inline constexpr char kObjectTag[] = "tag";
inline constexpr char kWidth[] = "width";
inline constexpr char kHeight[] = "height";

// Attributes of the geometry element (with kValue for the speed and kType for the model).
inline constexpr char kFrontAxle[] = "frontAxle";
inline constexpr char kFrontTrack[] = "frontTrack";
inline constexpr char kRearAxle[] = "rearAxle";
inline constexpr char kRearTrack[] = "rearTrack";
inline constexpr char kWheelSizeX[] = "wheelX";
inline constexpr char kWheelSizeY[] = "wheelY";
inline constexpr char kHitchOffset[] = "hitch";
inline constexpr char kEngine[] = "engine";
inline constexpr char kOptionA[] = "class";
inline constexpr char kOptionB[] = "color";

// Attach points: the front lamps, then the rear lamps; the exhausts.
inline constexpr std::array<std::string_view, 4> kLampAnchors = {"lamp_front_left", "lamp_front_right",
                                                                 "lamp_rear_left", "lamp_rear_right"};
inline constexpr std::array<std::string_view, 2> kExhaustAnchors = {"exhaust_1", "exhaust_2"};

}  // namespace level_format
}  // namespace game
