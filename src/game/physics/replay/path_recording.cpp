/*
 * Records a car's path as one position and angle per sample, judges whether the run is acceptable,
 * and converts it to and from compressed JSON. Start empties the lists, Sample appends until the
 * recording is full, and Validate looks at the result. WriteTo and ReadFrom wrap WriteJson and
 * ReadJson in compression. Points and angles are parallel lists, and values are rounded in the
 * same steps when sampled and when written.
 */
#include "game/physics/replay/path_recording.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/compression.hpp"
#include "base/saturate.hpp"
#include "game/entities/transform_component.hpp"
#include "game/level/race/run_choice.hpp"
#include "game/physics/replay/json_schema.hpp"
#include "game/physics/replay/recording_format.hpp"

namespace game {
namespace {

using namespace recording_format;

constexpr TimeSpan kMinDuration = TimeSpan::FromSeconds(4);
constexpr TimeSpan kMaxDuration = TimeSpan::FromMinutes(4);
// Idle limits are counted in samples, taking one sample per fixed step.
constexpr std::int64_t kStartIdleSamples = TimeSpan::FromSeconds(2).GetTicks() / kFixedStep.GetTicks();
constexpr std::int64_t kIdleSamples = TimeSpan::FromSeconds(6).GetTicks() / kFixedStep.GetTicks();

// Positions are kept to 0.1 display units and angles to 0.01 radians.
constexpr double kPositionSteps = 10;  // to the display unit
constexpr double kAngleSteps = 100;    // to the radian

// 8 << 20 is 8,388,608 bytes, the most that ReadFrom allows the unpacked text to take.
constexpr std::size_t kJsonSizeLimit = std::size_t{8} << 20;
/// Far outside any level, and small enough for sums of squares to stay finite.
constexpr double kLargestNumber = 1e9;

/// The items of the three lists are checked while they are read, which is much faster.
constexpr const char* kSchema = R"({
    "type": "object",
    "required": ["format", "level", "count", "car", "x", "y", "angle"],
    "properties": {
        "format": {"type": "integer"}, "choice": {"type": "integer"}, "level": {"type": "integer"},
        "count": {"type": "integer", "minimum": 0, "maximum": 108000},
        "car": {"type": "string"}, "socialId": {"type": "integer"}, "playerId": {"type": "string"},
        "x": {"type": "array"}, "y": {"type": "array"}, "angle": {"type": "array"}
    }
})";

/// Half to even. As a double it also prints with no more digits than it has.
double Round(float value, double steps) {
    // With 10 steps, 0.25 becomes 2.5, then 2, and gives 0.2, while 0.75 becomes 7.5, then 8, and
    // gives 0.8.
    return std::nearbyint(static_cast<double>(value) * steps) / steps;
}

std::optional<std::vector<float>> ReadSamples(const Json& list, std::int64_t count) {
    // Comparing the lengths first avoids reading a list that cannot match.
    if (std::ssize(list) != count) return std::nullopt;
    std::vector<float> samples;
    for (const Json& item : list) {
        // The type is tested first, because get would throw on a string or another wrong type.
        if (!item.is_number() || std::abs(item.get<double>()) > kLargestNumber) return std::nullopt;
        samples.push_back(item.get<float>());
    }
    return samples;
}

// Returns false so that a caller can log and fail in one statement.
bool Refuse(std::string_view reason) {
    LogWarning("A recording was refused: {}", reason);
    return false;
}

}  // namespace

void PathRecording::Start(const RunChoice& runChoice, int level, std::string car) {
    formatTag = kCurrentFormat;
    // Only the address is kept, so the choice must outlive its use here. The owner's ids are not
    // reset by Start.
    choice = &runChoice;
    levelNumber = level;
    carName = std::move(car);
    points_.clear();
    angles_.clear();
    // Enough for any likely race, so that sampling allocates nothing.
    points_.reserve(MaxSamples / 4);
    angles_.reserve(MaxSamples / 4);
}

void PathRecording::Sample(const TransformComponent& transform) {
    if (IsFull()) return;
    const Vector2 position = transform.GetPosition();
    // Rounding here hides tiny movements: 5.01 and 5.04 both become 5, which lets StandsTooLong
    // compare points exactly.
    points_.emplace_back(Round(position.x, kPositionSteps), Round(position.y, kPositionSteps));
    angles_.push_back(static_cast<float>(Round(transform.GetRotation(), kAngleSteps)));
}

bool PathRecording::Validate() const {
    // An empty recording fails without a log line. Otherwise the first fault found is the one
    // reported, and a duration exactly at either limit passes.
    if (GetSampleCount() == 0) return false;
    const char* fault = nullptr;
    if (GetDuration() < kMinDuration) {
        fault = "is too short";
    } else if (GetDuration() > kMaxDuration) {
        fault = "is too long";
    } else if (socialUserId == 0 && playerId.empty()) {
        fault = "has no signed-in owner";
    } else if (StandsTooLong()) {
        fault = "stands still for too long";
    }
    LogInfo("The recording {}: {}", fault ? fault : "is valid", GetSummary());
    return fault == nullptr;
}

bool PathRecording::StandsTooLong() const {
    int idle = 0;
    for (int index = 1; index < GetSampleCount(); ++index) {
        // Counts successive equal positions. The angle is ignored, so turning on the spot is
        // standing still.
        idle = points_[index] == points_[index - 1] ? idle + 1 : 0;
        // The two are equal only while no sample has differed yet. For positions A, A, A, B, B the
        // count runs 1, 2, 0, 1: at index 2 the shorter start limit applies, at index 4 the longer
        // one.
        const bool neverMoved = idle == index;
        if (idle > (neverMoved ? kStartIdleSamples : kIdleSamples)) return true;
    }
    return false;
}

int PathRecording::GetChoiceId() const {
    // 0 stands for no choice, as after reading into a new recording, since ReadJson does not set
    // one.
    return choice ? choice->id : 0;
}

std::string PathRecording::GetSummary() const {
    return fmt::format("option {}, level {}, {} samples, {}, user {}, player \"{}\"",
                       choice ? choice->name : "none", levelNumber, GetSampleCount(), carName, socialUserId,
                       playerId);
}

std::string PathRecording::WriteJson() const {
    Json x = Json::array();
    Json y = Json::array();
    Json angles = Json::array();
    for (int index = 0; index < GetSampleCount(); ++index) {
        // Rounding again after the float is widened restores the short number: 12.3 stored as a
        // float would otherwise print as about 12.30000019.
        x.push_back(Round(points_[index].x, kPositionSteps));
        y.push_back(Round(points_[index].y, kPositionSteps));
        angles.push_back(Round(angles_[index], kAngleSteps));
    }
    return DumpJson({{kFormat, formatTag},
                     {kChoice, GetChoiceId()},
                     {kLevel, levelNumber},
                     {kCount, GetSampleCount()},
                     {kCar, carName},
                     {kSocialId, socialUserId},
                     {kPlayerId, playerId},
                     {kX, std::move(x)},
                     {kY, std::move(y)},
                     {kAngle, std::move(angles)}});
}

std::string PathRecording::WriteTo() const {
    return Compress(WriteJson());
}

bool PathRecording::ReadJson(std::string_view text) {
    // Built on the first call and shared by later ones, so the schema is parsed once.
    static const JsonSchema schema(kSchema);
    std::string error;
    const auto object = ParseJson(text, &error);
    if (object) error = schema.Check(*object);
    // Past this point the required keys exist, so the calls to at below do not throw.
    if (!error.empty()) return Refuse(error);

    // A list's length is never -1, so a missing count would be refused with the samples.
    const std::int64_t count = FindInteger(*object, kCount).value_or(-1);
    const auto x = ReadSamples(object->at(kX), count);
    const auto y = ReadSamples(object->at(kY), count);
    auto angles = ReadSamples(object->at(kAngle), count);
    // All lists are checked before the first member is assigned, so refused text leaves the
    // recording as it was.
    if (!x || !y || !angles)
        return Refuse("its samples do not match their count, or are not sensible numbers");

    formatTag = SaturateToInt(FindInteger(*object, kFormat).value_or(0));
    levelNumber = SaturateToInt(FindInteger(*object, kLevel).value_or(0));
    carName = FindString(*object, kCar).value_or("");
    // Both ids are optional in the schema; when one is missing, the present value stays.
    socialUserId = FindInteger(*object, kSocialId).value_or(socialUserId);
    playerId = FindString(*object, kPlayerId).value_or(playerId);
    angles_ = std::move(*angles);
    points_.clear();
    // All three lists have the same checked length, so one index serves x and y, and points stay
    // in step with angles.
    for (std::size_t index = 0; index < x->size(); ++index) points_.emplace_back((*x)[index], (*y)[index]);
    return true;
}

bool PathRecording::ReadFrom(std::string_view bytes) {
    // The limit stops a small input from unpacking into an unbounded amount of memory.
    const auto text = Decompress(bytes, kJsonSizeLimit);
    return text ? ReadJson(*text) : Refuse("it is damaged or too large");
}

}  // namespace game
