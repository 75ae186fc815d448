#include "framework/graphics/texture_2d.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "framework/content/content_load_error.hpp"
#include "framework/files/bundle.hpp"
#include "framework/game/game_platform.hpp"
#include "framework/graphics/gl.hpp"
#include "framework/graphics/graphics_device.hpp"
#include "framework/graphics/image.hpp"

#include <sys/mman.h>
#include <unistd.h>

namespace framework {
namespace {

std::size_t CountPixels(Point size) {
    return static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
}

bool IsOpaquePixel(Color pixel) {
    return pixel.a == Color::White.a;
}

/// A picture goes to the device in strips of about this size as it is decoded.
constexpr std::size_t kStripBytes = std::size_t{1} << 18;

/// Gives the whole memory pages between the two back to the system; they read as zeros after.
void ReleasePages(void* from, void* to) {
    static const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    // Moved along the pointers themselves, so that the compiler keeps track of what they point into.
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(from);
    char* first = static_cast<char*>(from) + (pageSize - start % pageSize) % pageSize;
    char* last = static_cast<char*>(to) - reinterpret_cast<std::uintptr_t>(to) % pageSize;
    if (first < last) madvise(first, static_cast<std::size_t>(last - first), MADV_DONTNEED);
}

}  // namespace

Texture2D::Texture2D(GraphicsDevice& device, int pixelWidth, int pixelHeight, float density)
    : device_(device), deviceAlive_(device.pipeline_) {
    SetSize({pixelWidth, pixelHeight}, density);
    Create(Image(pixelWidth, pixelHeight).pixels.data());  // GL would leave the texels undefined
}

Texture2D::Texture2D(GraphicsDevice& device, const Image& image)
    : device_(device), deviceAlive_(device.pipeline_) {
    SetSize({image.width, image.height}, image.density);
    if (image.pixels.size() != CountPixels(pixelSize_))
        throw std::invalid_argument("the image is not of its size");
    Create(image.pixels.data());
}

Texture2D::Texture2D(GraphicsDevice& device, const std::filesystem::path& file)
    : device_(device), deviceAlive_(device.pipeline_) {
    std::string bytes = Bundle::ReadAll(file);
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    if (!header) throw ContentLoadError(file, "is not a picture");
    try {
        SetSize(header->size, header->density);
    } catch (const std::invalid_argument& error) {
        throw ContentLoadError(file, error.what());
    }
    if (device.deferTextureLoads_) {
        pendingFile_ = Bundle::Resolve(file);
    } else {
        CreateFromFile(file, std::move(bytes));
    }
}

Texture2D::~Texture2D() {
    Texture2D::Dispose();
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::filesystem::path& file) {
    return std::make_shared<Texture2D>(GamePlatform::Require().GetGraphicsDevice(), file);
}

void Texture2D::SetSize(Point pixelSize, float density) {
    const int limit = device_.GetMaxTextureSize();
    if (pixelSize.x < 1 || pixelSize.y < 1 || pixelSize.x > limit || pixelSize.y > limit) {
        throw std::invalid_argument("a texture of " + std::to_string(pixelSize.x) + "x" +
                                    std::to_string(pixelSize.y) + " is not within 1 to " +
                                    std::to_string(limit) + " texels a side");
    }
    if (!(density > 0)) throw std::invalid_argument("a texture's density must be positive");
    const auto toUnits = [density](int texels) {
        return std::max(1, static_cast<int>(std::lround(texels / density)));
    };
    pixelSize_ = pixelSize;
    size_ = {toUnits(pixelSize.x), toUnits(pixelSize.y)};
    density_ = density;
}

/// Straight from the decoder's buffer, which saves a copy of a picture that may take tens of megabytes.
void Texture2D::CreateFromFile(const std::filesystem::path& file, std::string bytes) const {
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    if (header && header->size != pixelSize_) throw ContentLoadError(file, "has changed");
    if (CreateInStrips(file, bytes)) return;
    bool changed = false;
    const bool decoded = DecodeImage(bytes, [&](Color* pixels, Point size) {
        std::string().swap(bytes);  // decoded: the file's memory is free for the texture
        changed = size != pixelSize_;
        if (!changed) CreateFromPixels({pixels, CountPixels(size)});
    });
    if (!decoded) throw ContentLoadError(file, "is a damaged picture");
    if (changed) throw ContentLoadError(file, "has changed");
    if (whiteOnly_) sourceFile_ = Bundle::Resolve(file);
}

/// A coloured picture goes to the device a strip at a time as it is decoded, so that it is never held whole
/// beside its texture. False, with nothing made, for a file that the strips cannot read or whose top strip is
/// white: a white picture may keep only its opacity, which only the whole picture can tell.
bool Texture2D::CreateInStrips(const std::filesystem::path& file, std::string_view bytes) const {
    const int stripRows = std::max(1, static_cast<int>(kStripBytes / (sizeof(Color) * pixelSize_.x)));
    const StripDecode result = DecodePngStrips(bytes, stripRows, [this](std::span<Color> pixels, int top) {
        if (top == 0) {
            if (std::ranges::all_of(pixels, [](Color c) { return c.r == c.a && c.g == c.a && c.b == c.a; }))
                return false;
            whiteOnly_ = false;
            opaque_ = true;
            whitePixel_ = pixelSize_ == Point{1, 1} && pixels[0] == Color::White;
            glGenTextures(1, &handle_);
            glBindTexture(GL_TEXTURE_2D, handle_);
            SetFiltering();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelSize_.x, pixelSize_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         nullptr);
        }
        opaque_ = opaque_ && std::ranges::all_of(pixels, IsOpaquePixel);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, pixelSize_.x,
                        static_cast<int>(pixels.size()) / pixelSize_.x, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
        return true;
    });
    if (result == StripDecode::Damaged) {
        if (handle_ != 0) glDeleteTextures(1, &handle_);
        handle_ = 0;
        throw ContentLoadError(file, "is a damaged picture");
    }
    return result == StripDecode::Done;
}

/// Uses the pixels' memory for the opacity of a white picture, and gives the three quarters it no longer
/// needs back to the system, so that a large one, such as a font page, costs no more than its decoded
/// picture while it goes to the device.
void Texture2D::CreateFromPixels(std::span<Color> pixels) const {
    // White texels at every opacity, as a font's glyphs are, keep the same value in all four premultiplied
    // channels: their opacity alone holds them, a quarter of what the picture costs in colour. The device
    // draws such a texture as white at that opacity.
    whiteOnly_ = std::ranges::all_of(pixels, [](Color c) { return c.r == c.a && c.g == c.a && c.b == c.a; });
    if (!whiteOnly_) {
        Create(pixels.data());
        return;
    }
    opaque_ = std::ranges::all_of(pixels, IsOpaquePixel);
    whitePixel_ = pixelSize_ == Point{1, 1} && pixels[0] == Color::White;
    // Each opacity lands at or before the texel it comes from, which has been read by then.
    auto* texels = reinterpret_cast<std::uint8_t*>(pixels.data());
    for (std::size_t i = 0; i < pixels.size(); ++i) texels[i] = pixels[i].a;
    ReleasePages(texels + pixels.size(), pixels.data() + pixels.size());
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    SetFiltering();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, pixelSize_.x, pixelSize_.y, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 texels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, sizeof(Color));
}

void Texture2D::SetFiltering() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture2D::Create(const Color* pixels) const {
    opaque_ = std::all_of(pixels, pixels + CountPixels(pixelSize_), IsOpaquePixel);
    whitePixel_ = pixelSize_ == Point{1, 1} && pixels[0] == Color::White;
    glGenTextures(1, &handle_);
    glBindTexture(GL_TEXTURE_2D, handle_);
    SetFiltering();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelSize_.x, pixelSize_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

unsigned Texture2D::GetHandle() const {
    if (!pendingFile_.empty()) {
        CreateFromFile(pendingFile_, Bundle::ReadAll(pendingFile_));
        pendingFile_.clear();
    }
    return handle_;
}

bool Texture2D::IsWhitePixel() const {
    GetHandle();
    return whitePixel_;
}

bool Texture2D::IsOpaque() const {
    GetHandle();  // a deferred texture learns it once decoded
    return opaque_;
}

void Texture2D::SetData(std::span<const Color> pixels) {
    SetData({0, 0, pixelSize_.x, pixelSize_.y}, pixels);
}

void Texture2D::SetData(const Rectangle& pixelArea, std::span<const Color> pixels) {
    if (IsDisposed()) throw std::logic_error("the texture has been disposed");
    if (IsWhiteOnly()) throw std::logic_error("the texture keeps only the opacity of its white texels");
    if (pixelArea.IsEmpty() || !Rectangle{0, 0, pixelSize_.x, pixelSize_.y}.Contains(pixelArea) ||
        pixels.size() != CountPixels(pixelArea.GetSize())) {
        throw std::invalid_argument("the pixels do not fit that area of the texture");
    }
    glBindTexture(GL_TEXTURE_2D, GetHandle());
    opaque_ = opaque_ && std::ranges::all_of(pixels, IsOpaquePixel);
    whitePixel_ = whitePixel_ && pixels.front() == Color::White;
    glTexSubImage2D(GL_TEXTURE_2D, 0, pixelArea.x, pixelArea.y, pixelArea.width, pixelArea.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels.data());
    MarkChanged();
}

std::vector<Color> Texture2D::GetData() const {
    if (IsDisposed()) throw std::logic_error("the texture has been disposed");
    if (IsWhiteOnly()) {
        // The device cannot read such a texture back, but its file holds the same texels.
        std::vector<Color> pixels;
        DecodeImage(Bundle::ReadAll(sourceFile_),
                    [&](Color* decoded, Point size) { pixels.assign(decoded, decoded + CountPixels(size)); });
        return pixels;
    }
    std::vector<Color> pixels(CountPixels(pixelSize_));
    const FramebufferScope scope;
    const GLuint framebuffer = CreateFramebufferFor(GetHandle());
    glReadPixels(0, 0, pixelSize_.x, pixelSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

void Texture2D::Dispose() {
    if (handle_ != 0 && IsDeviceAlive()) {
        glDeleteTextures(1, &handle_);
        // The software renderer frees a deleted texture's storage only once the frames that drew it are done:
        // without the wait, a scene's atlases could stay resident long after the scene had unloaded them.
        // Textures go at loads, between frames, where waiting costs next to nothing.
        glFinish();
    }
    handle_ = 0;
    pendingFile_.clear();
    MarkChanged();
}

std::uint64_t Texture2D::NextContentVersion() {
    // Textures are made and changed on the main thread only.
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace framework
