/*
 * Turns pictures and texts into GL textures. The factories all end in Make, which takes a decoded
 * picture or nothing and uploads it through CreateTextureWithImage, with PackPixels laying out the
 * bytes. A failed load or upload still gives a texture object, without a GL name, and Use then
 * does nothing. Uploading and binding need a current GL context.
 */
#include "publisher/bubblegui/gl/texture.hpp"

#include <cmath>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/strings.hpp"
#include "framework/files/bundle.hpp"
#include "host/views/canvas.hpp"

namespace bubblegui {
namespace {

constexpr const char* kImagesFolder = "images";
constexpr const char* kDefaultImageType = "png";

// Channels are clamped to 0..1 and rounded to a byte: 0.5 becomes 128 and 1.7 becomes 255.
Color ToColor(const Colour4f& colour) {
    const auto byte = [](float value) {
        return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return Color::FromNonPremultiplied(byte(colour.red), byte(colour.green), byte(colour.blue),
                                       byte(colour.alpha));
}

TextAlign ToTextAlign(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Centre: return TextAlign::Centre;
        case TextAlignment::Right: return TextAlign::Right;
        case TextAlignment::Left: break;
    }
    // A value outside the enumeration ends here too and is drawn as Left.
    return TextAlign::Left;
}

std::optional<Image> DecodeFile(const std::filesystem::path& file) {
    const auto bytes = ReadFile(file);
    if (!bytes) return std::nullopt;
    return DecodeImage(*bytes);
}

}  // namespace

// The size is taken from the picture before the upload, so it stays set even when the upload is
// refused. HasImage, not the width or height, tells whether there is something to draw.
std::unique_ptr<Texture> Texture::Make(const std::optional<Image>& image, const TextureOptions& options) {
    auto texture = std::make_unique<Texture>();
    if (image) {
        texture->width_ = image->width;
        texture->height_ = image->height;
        texture->texture_ = CreateTextureWithImage(*image, options);
    }
    texture->ready_ = true;
    return texture;
}

std::unique_ptr<Texture> Texture::FromImageFile(std::string_view name,
                                                const std::optional<std::filesystem::path>& bundle,
                                                const TextureOptions& options) {
    // Null comes back for unusable arguments alone; a picture that fails to load gives an empty
    // texture instead.
    if (name.empty() || !bundle) return nullptr;
    return Make(ImageWithName(name, *bundle), options);
}

std::unique_ptr<Texture> Texture::FromImageFile(std::string_view name, const TextureOptions& options) {
    if (name.empty()) return nullptr;
    // Unlike the overload with a bundle, this one uses the name as a whole path: no folder is put
    // before it and no file type added.
    auto image = DecodeFile(Bundle::Resolve(std::string(name)));
    if (!image) LogError("Failed to create sprite context for image {}", name);
    return Make(image, options);
}

std::unique_ptr<Texture> Texture::FromImage(const Image& image, const TextureOptions& options) {
    return Make(image, options);
}

std::unique_ptr<Texture> Texture::FromString(std::string_view text, Point2f dimensions,
                                             TextAlignment alignment, float fontSize,
                                             std::optional<Colour4f> textColour,
                                             std::optional<Colour4f> backgroundColour,
                                             const TextureOptions& options) {
    // Sides are rounded up to whole points and are at least 1, so 12.3 by 0 becomes 13 by 1 and
    // the canvas never has an empty side.
    const Vector2 size(std::max(1.0f, std::ceil(dimensions.x)), std::max(1.0f, std::ceil(dimensions.y)));
    // The density is held between 1 and 4: an option of 0 draws at 1, and one of 6 at 4.
    Canvas canvas(size, std::clamp(options.pixelsPerPoint, 1.0f, 4.0f));
    const Box box{0, 0, size.x, size.y};
    // The background has to be filled before the text is drawn, or it would cover it.
    if (backgroundColour) canvas.Fill(box, ToColor(*backgroundColour));
    TextStyle style;
    style.size = fontSize;
    style.color = ToColor(textColour.value_or(Colour4f{0, 0, 0, 1}));
    style.align = ToTextAlign(alignment);
    style.shrinkToFit = true;
    // An empty text still yields a texture, with the background alone if one was given.
    if (!text.empty()) canvas.DrawText(text, style, box);
    return Make(canvas.ToImage(), options);
}

std::optional<Image> Texture::ImageWithName(std::string_view name, const std::filesystem::path& bundle) {
    const auto parts = Split(name, ".");
    // "star" becomes "star.png" and "star.jpg" stays as it is; parts after the second are dropped.
    const std::string file = parts.size() >= 2 ? std::string(parts[0]) + "." + std::string(parts[1])
                                               : std::string(name) + "." + kDefaultImageType;
    auto image = DecodeFile(bundle / kImagesFolder / file);
    if (!image) LogError("Failed to create sprite context for image {}", name);
    return image;
}

std::vector<std::uint8_t> Texture::PackPixels(const Image& image, bool reduceTo16Bits) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(image.pixels.size() * (reduceTo16Bits ? 2 : 4));
    for (const Color& pixel : image.pixels) {
        if (reduceTo16Bits) {
            // Each channel keeps its upper four bits: red 255, green 128, blue 64 and alpha 255
            // pack to 0xF84F.
            const auto packed = static_cast<std::uint16_t>((pixel.r >> 4) << 12 | (pixel.g >> 4) << 8 |
                                                           (pixel.b >> 4) << 4 | pixel.a >> 4);
            // GL reads each 16-bit value in the machine's own byte order.
            const std::uint8_t* raw = reinterpret_cast<const std::uint8_t*>(&packed);
            bytes.insert(bytes.end(), raw, raw + 2);
        } else {
            bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    }
    return bytes;
}

GlObject Texture::CreateTextureWithImage(const Image& image, const TextureOptions& options) {
    GLint maximum = options.maximumSide;
    // A limit of zero or less is replaced by GL's own.
    if (maximum <= 0) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
    // The pixel count is checked as well, because glTexImage2D reads width times height pixels and
    // would run past the end of a shorter buffer. The cast makes the product a size_t, so large
    // sides do not overflow an int.
    if (image.width <= 0 || image.height <= 0 || image.width > maximum || image.height > maximum ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        LogError("[Rivave] A picture of {} x {} pixels cannot be a texture; the limit is {}", image.width,
                 image.height, maximum);
        return {};
    }
    const std::vector<std::uint8_t> bytes = PackPixels(image, options.reduceTo16Bits);
    // Textures may be made outside a drawing pass, so the game's bindings are put back here.
    GLint boundTexture = 0;
    GLint unpackAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
    GlObject texture = GlObject::CreateTexture();
    glBindTexture(GL_TEXTURE_2D, texture.Get());
    // GL's default minifying filter expects mipmaps; as none are uploaded, the texture would be
    // incomplete without this line. The clamped edges below are what ES 2 demands for sides that
    // are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of an odd number of 16-bit pixels are not whole words.
    glPixelStorei(GL_UNPACK_ALIGNMENT, options.reduceTo16Bits ? 2 : 4);
    // ES 2 wants the internal format and the format to be the same. A row of three 16-bit pixels
    // takes 6 bytes here; with an alignment of 4, GL would step 8.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA,
                 options.reduceTo16Bits ? GL_UNSIGNED_SHORT_4_4_4_4 : GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(boundTexture));
    return texture;
}

void Texture::Use() const {
    // An empty texture leaves the earlier binding in place, so a caller must check HasImage before
    // drawing.
    if (!ready_ || !texture_) return;
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    if (unit != GL_TEXTURE0) glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_.Get());
}

}  // namespace bubblegui
