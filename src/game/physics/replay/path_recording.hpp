#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/math/vector2.hpp"
#include "game/prelude.hpp"

namespace game {

class TransformComponent;
struct RunChoice;

/// One drive through a race level: the car's position and heading at every step, and whose drive it was.
class PathRecording {
public:
    /// Thirty minutes.
    static constexpr int MaxSamples = 108'000;

    int formatTag = 0;
    /// The race option that it was driven for, which must outlive the recording. Its id is written but
    /// never read back; null for a recording that was read.
    const RunChoice* choice = nullptr;
    int levelNumber = 0;
    std::string carName;
    std::int64_t socialUserId = 0;
    std::string playerId;

    /// Empties it for a new drive. The owner's ids stay.
    void Start(const RunChoice& runChoice, int level, std::string car);
    /// Rounds, so that a standing car gives equal points. Does nothing once it is full.
    void Sample(const TransformComponent& transform);

    const std::vector<Vector2>& GetPoints() const { return points_; }
    const std::vector<float>& GetAngles() const { return angles_; }
    // Set both, to lists of one length: a sample is a point and an angle.
    void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }
    void SetAngles(std::vector<float> angles) { angles_ = std::move(angles); }
    int GetSampleCount() const { return static_cast<int>(std::min(points_.size(), angles_.size())); }
    /// The id of the race option, 0 without one.
    int GetChoiceId() const;
    bool IsFull() const { return GetSampleCount() >= MaxSamples; }
    TimeSpan GetDuration() const { return kFixedStep * GetSampleCount(); }

    /// Whether it is worth uploading: it has an owner, a sensible length and no long standstill. Logs why
    /// not.
    bool Validate() const;
    std::string GetSummary() const;

    std::string WriteJson() const;
    /// The compressed form, for files and servers.
    std::string WriteTo() const;

    // Both take anything from outside. On failure they log why and leave the recording as it was.
    bool ReadJson(std::string_view text);
    bool ReadFrom(std::string_view bytes);

private:
    bool StandsTooLong() const;

    std::vector<Vector2> points_;
    std::vector<float> angles_;
};

}  // namespace game
