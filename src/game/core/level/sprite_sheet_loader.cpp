/*
 * Walks the parsed XML of the two template files and builds plain template values from it. Each
 * public reader first checks the root's name and answers nothing when it differs, so a caller can
 * try both on the same root. Sprites and objects share the step that reads name, tag, cut and
 * image; an object then adds its geometry, outline and attach points. A missing geometry element,
 * or an image path that cannot be normalised, ends the whole read with an exception.
 */
#include "game/core/level/sprite_sheet_loader.hpp"

#include <pugixml.hpp>
#include <stdexcept>

#include "engine/content/xml_attribute_reader.hpp"
#include "game/core/level/content_path.hpp"

namespace game {
namespace {

namespace keys = level_format;

std::string Text(pugi::xml_node element, const char* attribute) {
    return element.attribute(attribute).value();
}

// The reader's answer is ignored, so the result is zero wherever it leaves the value untouched.
int Integer(pugi::xml_node element, const char* attribute) {
    int value = 0;
    XmlAttributeReader::TryReadInt(element, attribute, value);
    return value;
}

Vector2 Position(pugi::xml_node element) {
    return {static_cast<float>(Integer(element, keys::kX)), static_cast<float>(Integer(element, keys::kY))};
}

template <class Template>
Template ReadPicture(pugi::xml_node element, const char* tagAttribute) {
    Template result;
    result.name = Text(element, keys::kName);
    result.tag = Text(element, tagAttribute);
    result.sourceRect = {Integer(element, keys::kX), Integer(element, keys::kY),
                         Integer(element, keys::kWidth), Integer(element, keys::kHeight)};
    // The path's error is thrown again with the template's name in front, so the name must be read
    // before the image.
    try {
        result.image = ContentPath::Normalize(Text(element, keys::kImage));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error("'" + result.name + "': " + error.what());
    }
    return result;
}

void ReadGeometry(pugi::xml_node geometry, ObjectTemplate& object) {
    object.frontAxle = Integer(geometry, keys::kFrontAxle);
    object.frontTrack = Integer(geometry, keys::kFrontTrack);
    object.rearAxle = Integer(geometry, keys::kRearAxle);
    object.rearTrack = Integer(geometry, keys::kRearTrack);
    object.speed = Integer(geometry, keys::kValue);
    object.wheelSizeX = Integer(geometry, keys::kWheelSizeX);
    object.wheelSizeY = Integer(geometry, keys::kWheelSizeY);
    object.hitchOffset = Integer(geometry, keys::kHitchOffset);
    object.modelName = Text(geometry, keys::kType);
    object.note = Text(geometry, keys::kEngine);
    // A class name that is not in the table keeps the member's default, Family; the colour below
    // falls back to Silver in the same way.
    object.optionA = keys::FromName<VehicleClass>(keys::kVehicleClassNames, Text(geometry, keys::kOptionA))
                         .value_or(object.optionA);
    object.optionB = keys::FromName<VehicleColor>(keys::kVehicleColorNames, Text(geometry, keys::kOptionB))
                         .value_or(object.optionB);
}

ObjectTemplate ReadObject(pugi::xml_node element) {
    auto object = ReadPicture<ObjectTemplate>(element, keys::kObjectTag);
    object.isTrailer = std::string_view(element.name()) == keys::kTrailerElement;

    const pugi::xml_node geometry = element.child(keys::kGeometryElement);
    // pugixml answers an absent child with a null node whose attributes read as empty, so without
    // this check the object would get zero lengths.
    if (!geometry) throw std::runtime_error("'" + object.name + "' has no geometry");
    ReadGeometry(geometry, object);

    for (const pugi::xml_node point : element.children(keys::kOutlineElement)) {
        object.outline.push_back(Position(point));
    }
    for (const pugi::xml_node point : element.children(keys::kAttachElement)) {
        // A repeated name overwrites the earlier point, so the last one in the file counts.
        object.attachPoints[Text(point, keys::kName)] = Position(point);
    }
    return object;
}

}  // namespace

std::optional<std::vector<SpriteTemplate>> SpriteSheetLoader::ReadSprites(pugi::xml_node root) {
    if (std::string_view(root.name()) != keys::kSpriteRoot) return std::nullopt;
    std::vector<SpriteTemplate> sprites;
    for (const pugi::xml_node element : root.children(keys::kSpriteElement)) {
        sprites.push_back(ReadPicture<SpriteTemplate>(element, keys::kSpriteTag));
    }
    return sprites;
}

std::optional<std::vector<ObjectTemplate>> SpriteSheetLoader::ReadObjects(pugi::xml_node root) {
    if (std::string_view(root.name()) != keys::kObjectRoot) return std::nullopt;
    std::vector<ObjectTemplate> objects;
    // One pass for each element name: a file that lists trailer T before object C still gives C,
    // then T.
    for (const char* kind : {keys::kObjectElement, keys::kTrailerElement}) {
        for (const pugi::xml_node element : root.children(kind)) objects.push_back(ReadObject(element));
    }
    return objects;
}

}  // namespace game
