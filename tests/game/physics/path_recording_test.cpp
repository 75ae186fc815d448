/*
 * Checks a recorded drive as JSON, in its compressed form and as plain lists of points and angles.
 * Most tests build a well-formed drive as JSON, change a field or two and read it back, so each
 * case differs from a good one only where it says. Reading and validating are separate: a short or
 * ownerless drive can be read and still not be worth uploading. A refused read must leave the
 * recording as it was.
 */
#include "game/physics/replay/path_recording.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/compression.hpp"
#include "base/json.hpp"
#include "game/level/race/run_choice.hpp"

namespace game {
namespace {

/// A drive of `count` steps that moves one unit a step, except where `standing` says it stands still.
nlohmann::ordered_json Drive(int count, std::int64_t socialId = 7,
                             const std::function<bool(int)>& standing = {}) {
    nlohmann::ordered_json x = nlohmann::ordered_json::array();
    nlohmann::ordered_json y = nlohmann::ordered_json::array();
    nlohmann::ordered_json angle = nlohmann::ordered_json::array();
    float position = 0;
    for (int step = 0; step < count; ++step) {
        // Step 0 has nothing to move from, so a drive without standstills ends at count - 1: 300
        // steps reach x 299, y -149.5.
        if (step > 0 && !(standing && standing(step))) position += 1;
        x.push_back(position);
        y.push_back(-position / 2);
        angle.push_back(0.5);
    }
    return {{"format", 2},          {"choice", 0},    {"level", 3}, {"count", count}, {"car", "car7"},
            {"socialId", socialId}, {"playerId", ""}, {"x", x},     {"y", y},         {"angle", angle}};
}

// Uses EXPECT because a gtest ASSERT cannot be used in a function that returns a value; after a
// failed read the test goes on with what it got.
PathRecording Read(const nlohmann::ordered_json& json) {
    PathRecording recording;
    EXPECT_TRUE(recording.ReadJson(json.dump()));
    return recording;
}

TEST(PathRecording, IsWorthUploadingOnlyWithAnOwnerASensibleLengthAndNoLongStandstill) {
    // Counts steps without movement, not samples: 120 means steps 1 to 120 stay at the place of
    // step 0, which makes 121 equal samples.
    const auto standsFromStart = [](int last) { return [last](int step) { return step <= last; }; };
    const auto standsAfterMoving = [](int last) {
        // Captures `last` by value, since the predicate runs after the outer lambda has returned.
        return [last](int step) { return step > 10 && step <= 10 + last; };
    };
    // The cases sit in pairs on either side of each limit. With 14400 steps to four minutes a
    // second has 60, so a drive must last more than 4 seconds and may stand for 2 at the start and
    // 6 later on.
    const struct {
        const char* what;
        nlohmann::ordered_json drive;
        bool valid;
    } cases[] = {
        {"240 steps", Drive(240), false},
        {"241 steps", Drive(241), true},
        {"four minutes", Drive(14400), true},
        {"a step more", Drive(14401), false},
        {"nobody's", Drive(600, 0), false},
        {"120 standing at the start", Drive(600, 7, standsFromStart(120)), true},
        {"121 standing at the start", Drive(600, 7, standsFromStart(121)), false},
        {"360 standing later", Drive(600, 7, standsAfterMoving(360)), true},
        {"361 standing later", Drive(600, 7, standsAfterMoving(361)), false},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(c.drive).Validate(), c.valid) << c.what;
    EXPECT_FALSE(PathRecording().Validate());

    // Either id is enough to give the drive an owner; here the social one stays 0.
    nlohmann::ordered_json player = Drive(600, 0);
    player["playerId"] = "someone";
    EXPECT_TRUE(Read(player).Validate());
}

TEST(PathRecording, ComesBackWholeFromItsCompressedFormToATenthOfAUnit) {
    nlohmann::ordered_json json = Drive(300);
    // This is 2^53 + 1; a detour through a double would bring it back as 9007199254740992.
    json["socialId"] = 9007199254740993;  // beyond a double's integers
    json["playerId"] = "p-1";
    // Both new values are exact in binary and so true ties: 12.25 lies between 12.2 and 12.3,
    // 0.125 between 0.12 and 0.13. Points keep one decimal and angles two.
    json["x"][1] = 12.25;
    json["angle"][1] = 0.125;
    PathRecording recording = Read(json);

    PathRecording copy;
    // The JSON says choice 0 while the copy already points to an option with id 5. Reading must
    // leave that pointer alone, and writing takes the id from it.
    RunChoice choice("Sprint", 4, 10, "icon");
    choice.id = 5;
    copy.choice = &choice;
    ASSERT_TRUE(copy.ReadFrom(recording.WriteTo()));
    EXPECT_EQ(copy.formatTag, 2);
    EXPECT_EQ(copy.levelNumber, 3);
    EXPECT_EQ(copy.carName, "car7");
    EXPECT_EQ(copy.socialUserId, 9007199254740993);
    EXPECT_EQ(copy.playerId, "p-1");
    EXPECT_EQ(copy.choice, &choice) << "the option is not read back";
    EXPECT_EQ(nlohmann::ordered_json::parse(copy.WriteJson())["choice"], 5);
    EXPECT_NE(copy.GetSummary().find("Sprint"), std::string::npos);
    // Must stop the test on failure, as the lines below index samples 1 and 299.
    ASSERT_EQ(copy.GetSampleCount(), 300);
    EXPECT_FLOAT_EQ(copy.GetPoints()[1].x, 12.2f) << "half to even";
    EXPECT_FLOAT_EQ(copy.GetAngles()[1], 0.12f);
    EXPECT_EQ(copy.GetPoints()[299], recording.GetPoints()[299]);
}

TEST(PathRecording, RefusesWhatDoesNotHoldTogetherAndStaysAsItWas) {
    const PathRecording original = Read(Drive(300));
    const auto refuses = [&](const std::string& text) {
        // A new copy for each text, so that one refusal cannot affect the next.
        PathRecording recording = original;
        EXPECT_FALSE(recording.ReadJson(text)) << text.substr(0, 80);
        EXPECT_EQ(recording.GetSampleCount(), 300);
        EXPECT_EQ(recording.levelNumber, 3);
    };
    nlohmann::ordered_json shortAngles = Drive(50);
    // Leaves 49 angles beside 50 points.
    shortAngles["angle"].erase(shortAngles["angle"].size() - 1);
    refuses(shortAngles.dump());
    nlohmann::ordered_json tooMany = Drive(2);
    tooMany["count"] = 108001;
    refuses(tooMany.dump());
    nlohmann::ordered_json text = Drive(50);
    text["x"][3] = "far";
    refuses(text.dump());
    nlohmann::ordered_json huge = Drive(50);
    // Valid as JSON and as a double, but far beyond the largest float, about 3.4e38.
    huge["y"][3] = 1e300;
    refuses(huge.dump());
    nlohmann::ordered_json mistyped = Drive(50);
    mistyped["car"] = 7;
    refuses(mistyped.dump());
    // The first text breaks off inside an array; the second is valid JSON but not an object.
    refuses("{\"format\": 2, \"x\": [");
    refuses("[]");

    PathRecording recording = original;
    EXPECT_FALSE(recording.ReadFrom("not compressed at all"));
    // Nine MiB of blanks pack into very little, and what unpacks is not JSON either.
    EXPECT_FALSE(recording.ReadFrom(Compress(std::string(9 << 20, ' '))));
    EXPECT_EQ(recording.GetSampleCount(), 300);
}

TEST(PathRecording, TakesItsPathWhole) {
    PathRecording recording;
    recording.SetPoints({{1, 2}, {3, 4}});
    recording.SetAngles({0.5f, 0.25f});
    EXPECT_EQ(recording.GetSampleCount(), 2);
    EXPECT_EQ(recording.GetChoiceId(), 0);
    PathRecording copy;
    // Two samples are far too few to validate, yet they must read back.
    ASSERT_TRUE(copy.ReadJson(recording.WriteJson()));
    EXPECT_EQ(copy.GetPoints(), recording.GetPoints());
    EXPECT_EQ(copy.GetAngles(), recording.GetAngles());
    // Two points are left with one angle, so the shorter list sets the count.
    recording.SetAngles({0.5f});
    EXPECT_EQ(recording.GetSampleCount(), 1) << "only whole samples count";
}

}  // namespace
}  // namespace game
