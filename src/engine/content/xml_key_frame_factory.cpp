/*
 * Builds typed key-frame animations from XML. Control runs from `LoadFile` through
 * `ParseAnimations` and `ParseAnimation` to `CreateAnimation`, which uses the type name to choose
 * the value type, the class of the interpolating frames and the attribute reader, and has
 * `ReadFrames` collect the children. An unknown element or type comes back as null and is dropped
 * from the list, while a malformed time span or vector throws and so ends the whole parse.
 */
#include "engine/content/xml_key_frame_factory.hpp"

#include <algorithm>
#include <initializer_list>
#include <pugixml.hpp>
#include <type_traits>
#include <utility>

#include "base/strings.hpp"
#include "engine/animation/key_frame_animation.hpp"
#include "engine/content/content_files.hpp"
#include "engine/content/xml_attribute_reader.hpp"

namespace engine::XmlKeyFrameFactory {
namespace {

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words,
                               [word](std::string_view known) { return EqualsIgnoreCase(word, known); });
}

RepeatMode ReadRepeatMode(pugi::xml_node element) {
    bool repeats = false;
    // The answer is ignored, because `repeats` is set to false for every text but "true" and
    // "yes". The other words are compared below, and an absent or unknown word ends as `Once`.
    XmlAttributeReader::TryReadBool(element, "repeat", repeats);
    const std::string_view word = element.attribute("repeat").value();
    if (repeats || EqualsIgnoreCase(word, "repeat")) return RepeatMode::Loop;
    return EqualsIgnoreCase(word, "pingpong") ? RepeatMode::PingPong : RepeatMode::Once;
}

/// `Interpolating` is void for a type that has no values in between.
template <class T, class Interpolating, class Reader>
KeyFrameList<T> ReadFrames(pugi::xml_node animation, Reader readValue) {
    KeyFrameList<T> frames;
    for (const pugi::xml_node element : animation.children()) {
        T value{};
        // The value is read before the element's name is tested, so a malformed vector throws even
        // in a child that would be left out. A missing value leaves the reader's default.
        readValue(element, "value", value);
        // The time is parsed only when a frame is made, so a child of another name needs no valid
        // time.
        const auto keyTime = [element] { return TimeOffset::Parse(element.attribute("time").value()); };
        if (IsOneOf(element.name(), {"discrete", "step"})) {
            // Frames are kept in the order of the file; nothing here sorts them by time.
            frames.push_back(std::make_shared<DiscreteKeyFrame<T>>(value, keyTime()));
        } else if constexpr (!std::is_void_v<Interpolating>) {
            // For a void type this branch is not compiled, as no such frame could be made. A
            // "linear" child of a bool or string animation is therefore skipped.
            if (IsOneOf(element.name(), {"linear", "keyframe"})) {
                frames.push_back(std::make_shared<Interpolating>(value, keyTime()));
            }
        }
    }
    return frames;
}

}  // namespace

AnimationList LoadFile(std::string_view path) {
    AnimationList animations;
    // The animations are built inside the callback because an `xml_node` is only a handle into its
    // document.
    ContentFiles::ReadXml(path, [&](pugi::xml_node root) { animations = ParseAnimations(root); });
    return animations;
}

AnimationList ParseAnimations(pugi::xml_node root) {
    AnimationList animations;
    for (const pugi::xml_node element : root.children()) {
        if (auto animation = ParseAnimation(element)) animations.push_back(std::move(animation));
    }
    return animations;
}

std::shared_ptr<AnimationBase> ParseAnimation(pugi::xml_node element) {
    if (!EqualsIgnoreCase(element.name(), "animation")) return nullptr;
    TimeSpan duration;
    // An absent duration gives zero, and a malformed one throws, even if the type then proves to
    // be unknown.
    XmlAttributeReader::TryReadTimeSpan(element, "duration", duration);
    return CreateAnimation(element, element.attribute("name").value(), element.attribute("type").value(),
                           duration, ReadRepeatMode(element));
}

std::shared_ptr<AnimationBase> CreateAnimation(pugi::xml_node element, std::string name,
                                               std::string_view typeName, TimeSpan duration,
                                               RepeatMode repeatMode) {
    // Moves the name out, so it may run only once per call; each branch below returns at once. `T`
    // is deduced from the list of frames.
    const auto make = [&]<class T>(KeyFrameList<T> frames) -> std::shared_ptr<AnimationBase> {
        return std::make_shared<KeyFrameAnimation<T>>(std::move(name), duration, std::move(frames),
                                                      repeatMode);
    };
    if (IsOneOf(typeName, {"int"})) {
        return make(ReadFrames<int, LinearIntKeyFrame>(element, XmlAttributeReader::TryReadInt));
    }
    if (IsOneOf(typeName, {"float"})) {
        return make(ReadFrames<float, EasedFloatKeyFrame>(element, XmlAttributeReader::TryReadFloat));
    }
    if (IsOneOf(typeName, {"bool"})) {
        return make(ReadFrames<bool, void>(element, XmlAttributeReader::TryReadBool));
    }
    if (IsOneOf(typeName, {"string", "text"})) {
        return make(ReadFrames<std::string, void>(element, XmlAttributeReader::TryReadString));
    }
    if (IsOneOf(typeName, {"vector2", "vec2", "point"})) {
        return make(ReadFrames<Vector2, EasedVector2KeyFrame>(element, XmlAttributeReader::TryReadVector2));
    }
    if (IsOneOf(typeName, {"vector3", "vec3", "point3"})) {
        return make(ReadFrames<Vector3, LinearVector3KeyFrame>(element, XmlAttributeReader::TryReadVector3));
    }
    return nullptr;
}

}  // namespace engine::XmlKeyFrameFactory
