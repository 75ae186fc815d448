#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/animation_library.hpp"

namespace pugi {
class xml_node;
}

/// Reads key-frame files:
///
///     <animations>
///       <animation name="blink" type="float" duration="00:00:00.5" repeat="pingpong">
///         <linear time="50%" value="1"/> <discrete time="00:00:00.4" value="0"/>
///       </animation>
///     </animations>
///
/// Types are int, float, bool, string (or text), vector2 (vec2, point) and vector3 (vec3, point3). Repeat is
/// true, yes or repeat for a loop, pingpong, or false or once. Frames are linear (keyframe) or discrete
/// (step). Unknown animations and frames are left out; a malformed time or vector throws.
namespace engine::XmlKeyFrameFactory {

/// The path is relative to the content root, and any error names it.
AnimationList LoadFile(std::string_view path);
AnimationList ParseAnimations(pugi::xml_node root);
/// Null for an element that is no animation of a known type.
std::shared_ptr<AnimationBase> ParseAnimation(pugi::xml_node element);
/// Takes the key frames from the children of `element`. Null for an unknown type.
std::shared_ptr<AnimationBase> CreateAnimation(pugi::xml_node element, std::string name,
                                               std::string_view typeName, TimeSpan duration,
                                               RepeatMode repeatMode);

}  // namespace engine::XmlKeyFrameFactory
