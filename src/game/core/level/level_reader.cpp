/*
 * Fills a LevelData from a level's JSON. Read wraps the root in a Node, and each step down to a
 * member or element makes a new Node with a longer path, so a bad value is reported as, say,
 * 'placements.Cars[2].x'. The typed getters check a value before converting it and throw a runtime
 * error if it does not fit. Nodes only point into the JSON, which must outlive them. Records are
 * appended as they are read, so an error leaves the earlier ones in place.
 */
#include "game/core/level/level_reader.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/core/level/content_path.hpp"

namespace game {
namespace {

namespace keys = level_format;

/// No level is 50 km wide, and far larger numbers would overflow in the physics.
constexpr double kLargestCoordinate = 1e6;

/// A value of the file with the way to it, so that an error can say where it is.
class Node {
public:
    explicit Node(const Json& value) : value_(&value) {}

    // An explicit null counts as missing too, so the getters with a fallback treat both alike.
    bool IsMissing() const { return !value_ || value_->is_null(); }

    // An absent member is no error yet: it becomes a Node without a value, and the getter called
    // on it decides. Stepping further down from such a Node throws.
    Node operator[](std::string_view member) const {
        Expect(value_ && value_->is_object(), "an object");
        return {FindMember(*value_, member),
                path_.empty() ? std::string(member) : fmt::format("{}.{}", path_, member)};
    }

    std::vector<std::pair<std::string, Node>> Members() const {
        Expect(value_ && value_->is_object(), "an object");
        std::vector<std::pair<std::string, Node>> members;
        // Goes back through operator[] so that each member carries its path.
        for (const auto& member : value_->items()) members.emplace_back(member.key(), (*this)[member.key()]);
        return members;
    }

    // The count is a minimum: longer arrays pass, and the callers here ignore the surplus.
    std::vector<Node> Elements(std::size_t leastCount = 0) const {
        Expect(value_ && value_->is_array(), "an array");
        Expect(value_->size() >= leastCount, "a longer array");
        std::vector<Node> elements;
        for (const Json& element : *value_) {
            // The size before the push is the index of this element, so paths count from [0].
            elements.push_back({&element, fmt::format("{}[{}]", path_, elements.size())});
        }
        return elements;
    }

    std::string Text() const {
        Expect(value_ && value_->is_string(), "a text");
        return value_->get<std::string>();
    }
    // A number written as 3.0 is refused, since its JSON type is not integer. The range is tested
    // as a double, before narrowing to int could change the value. The test is symmetric, so
    // -2147483647 is the lowest number accepted.
    int Integer() const {
        Expect(value_ && value_->is_number_integer(), "a whole number");
        Expect(std::abs(value_->get<double>()) <= std::numeric_limits<int>::max(), "a smaller number");
        return value_->get<int>();
    }
    float Number() const {
        Expect(value_ && value_->is_number(), "a number");
        Expect(std::abs(value_->get<double>()) <= kLargestCoordinate, "a smaller number");
        return value_->get<float>();
    }
    // Number checks the coordinate limit, then Integer insists on a whole number: 2000000 fails
    // the first and 12.5 the second.
    int Coordinate() const {
        Number();
        return Integer();
    }

    // The fallback stands in for a missing or null value only. A value of the wrong type still
    // throws.
    std::string TextOr(std::string fallback) const { return IsMissing() ? fallback : Text(); }
    int IntegerOr(int fallback) const { return IsMissing() ? fallback : Integer(); }
    float NumberOr(float fallback) const { return IsMissing() ? fallback : Number(); }
    bool BooleanOr(bool fallback) const {
        Expect(IsMissing() || value_->is_boolean(), "true or false");
        return IsMissing() ? fallback : value_->get<bool>();
    }
    // True for a literal false alone. A missing member, null, 0 or the text "false" does not
    // count.
    bool IsFalse() const { return value_ && *value_ == false; }

    void Expect(bool holds, std::string_view what) const {
        if (!holds) Fail(what);
    }

private:
    Node(const Json* value, std::string path) : value_(value), path_(std::move(path)) {}

    // Tells an absent value from a wrong one: "'name' is missing" against "'bounds[2]' must be a
    // whole number". A JSON null is present, so it gets the second form. An empty path is the
    // root, called "the level".
    [[noreturn]] void Fail(std::string_view what) const {
        const std::string subject = path_.empty() ? "the level" : "'" + path_ + "'";
        throw std::runtime_error(value_ ? fmt::format("{} must be {}", subject, what)
                                        : subject + " is missing");
    }

    const Json* value_;
    std::string path_;
};

// Only x and y are required. A placement without a template uses its name as the template name,
// and an unrecognised type becomes Unknown. Rotation must be a whole number, while scale may be a
// fraction.
LevelObjectRecord ReadPlacement(const Node& placement, LevelLayer layer) {
    const std::string name = placement[keys::kName].TextOr("");
    return {
        .name = name,
        .templateName = placement[keys::kTemplate].TextOr(name),
        .kind = LevelObjectKinds::Parse(placement[keys::kType].TextOr("")),
        .layer = layer,
        .x = placement[keys::kX].Number(),
        .y = placement[keys::kY].Number(),
        .rotation = static_cast<float>(placement[keys::kRotation].IntegerOr(0)),
        .scale = placement[keys::kScale].NumberOr(1),
        .visible = placement[keys::kVisible].BooleanOr(true),
        .variant = placement[keys::kVariant].IntegerOr(0),
    };
}

void ReadPlacements(const Node& level, LevelData& data) {
    for (const auto& [layerName, section] : level[keys::kPlacements].Members()) {
        const auto layer = keys::FromName<LevelLayer>(keys::kLayerNames, layerName);
        // Throws for an unknown section name, which is what makes the dereference of `layer` below
        // valid.
        section.Expect(layer.has_value(), "named after a layer");
        for (const Node& placement : section.Elements()) {
            data.placements.push_back(ReadPlacement(placement, *layer));
        }
    }
    // Taken once the list has stopped growing, so that the pointers stay good.
    for (LevelObjectRecord& record : data.placements) {
        if (record.templateName == keys::kStreetLamp || record.templateName == keys::kFloodLamp) {
            data.overlayPlacements.push_back(&record);
        }
    }
}

// The list itself must be there, though it may be empty. Missing members of an entry become empty
// strings, and type names are not checked here.
std::vector<TriggerEntry> ReadEntries(const Node& list) {
    std::vector<TriggerEntry> entries;
    for (const Node& entry : list.Elements()) {
        std::string type = entry[keys::kType].TextOr("");
        std::string first = entry[keys::kArgument1].TextOr("");
        std::string second = entry[keys::kArgument2].TextOr("");
        entries.push_back({std::move(type), std::move(first), std::move(second)});
    }
    return entries;
}

void ReadTriggers(const Node& level, LevelData& data) {
    for (const auto& [name, node] : level[keys::kTriggers].Members()) {
        LevelTrigger& trigger = data.triggers.emplace_back();
        trigger.name = name;
        // A trigger is enabled unless the file says false outright, so leaving the member out
        // enables it.
        trigger.enabled = !node[keys::kEnabled].IsFalse();
        trigger.conditions = ReadEntries(node[keys::kConditions]);
        trigger.actions = ReadEntries(node[keys::kActions]);
    }
}

void ReadShapes(const Node& level, LevelData& data) {
    for (const Node& node : level[keys::kShapes].Elements()) {
        LevelShape& shape = data.shapes.emplace_back();
        shape.name = node[keys::kName].TextOr("");
        shape.type = node[keys::kType].TextOr("");
        for (const Node& point : node[keys::kPoints].Elements()) {
            // A point needs at least two whole numbers. Any further ones are ignored.
            const std::vector<Node> pair = point.Elements(2);
            shape.points.emplace_back(static_cast<float>(pair[0].Coordinate()),
                                      static_cast<float>(pair[1].Coordinate()));
        }
    }
}

void ReadAreas(const Node& level, LevelData& data) {
    for (const Node& node : level[keys::kAreas].Elements()) {
        LevelArea& area = data.areas.emplace_back();
        area.shapeName = node[keys::kAreaShape].TextOr("");
        area.text = node[keys::kAreaText].TextOr("");
        // Required, unlike the two texts above: a lane without a value stops the load.
        area.value = node[keys::kValue].Integer();
    }
}

void ReadCaptions(const Node& level, LevelData& data) {
    for (const Node& node : level[keys::kCaptions].Elements()) {
        LevelCaption& caption = data.captions.emplace_back();
        caption.text = node[keys::kStageText].TextOr("");
        caption.value = node[keys::kStageValue].Integer();
    }
}

}  // namespace

// The lists must be empty on entry, which LoadLevel sees to. Otherwise the new records would join
// the old ones, and the pass over all placements would enter earlier lamps in overlayPlacements a
// second time. The background and four bounds are required, while the name and the night flag have
// defaults.
void LevelReader::Read(const Json& json, LevelData& data) {
    const Node level(json);
    data.name = level[keys::kName].TextOr("");
    data.assetPath = ContentPath::Normalize(level[keys::kAssetPath].Text());
    data.overlayEnabled = level[keys::kNight].BooleanOr(false);
    const std::vector<Node> bounds = level[keys::kBounds].Elements(4);
    data.bounds = {bounds[0].Coordinate(), bounds[1].Coordinate(), bounds[2].Coordinate(),
                   bounds[3].Coordinate()};

    // All five sections must be present, even if empty, because Members and Elements throw on a
    // missing value.
    ReadPlacements(level, data);
    ReadTriggers(level, data);
    ReadShapes(level, data);
    ReadAreas(level, data);
    ReadCaptions(level, data);
}

}  // namespace game
