/*
 * Makes the inputs and reads the results the GUI tests work with: PNG bytes of chosen colour
 * types, theme files in a temporary bundle, texture pixels and counts of live GL objects.
 * EncodePng turns samples into rows, compresses them and frames them as chunks. The fixture hooks
 * the log before it sets the theme, so lines logged from then on collect in logLines, which
 * CountLogLines searches. Its destructor turns a pending GL error into a test failure.
 */
#include "bubble_fixture.hpp"

#include <zlib.h>

#include <algorithm>

#include "base/log.hpp"
#include "publisher/bubblegui/gl/gl_object.hpp"

namespace bubblegui::testing {
namespace {

// Shifting by 24, 16, 8 and 0 puts the highest byte first, as PNG wants it: 300 becomes 00 00 01
// 2c.
void AppendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
}

void AppendChunk(std::string& file, std::string_view type, const std::string& data) {
    AppendBigEndian(file, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so these two are joined first.
    const std::string body = std::string(type) + data;
    file += body;
    AppendBigEndian(file, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                           static_cast<uInt>(body.size()))));
}

}  // namespace

std::string EncodePng(int width, int height, int colourType, int bitDepth, const std::vector<int>& samples) {
    const int channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 4 ? 2 : 4;
    const int bytesPerSample = bitDepth / 8;
    std::string raw;
    std::size_t next = 0;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int i = 0; i < width * channels; ++i) {
            // Too few samples make at() throw; extra ones are ignored.
            const int sample = samples.at(next++);
            if (bytesPerSample == 2) raw.push_back(static_cast<char>(sample >> 8));
            raw.push_back(static_cast<char>(sample & 0xff));
        }
    }
    // Room for the worst case; compress then sets size to the real length and the resize drops the
    // rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string compressed(size, '\0');
    compress(reinterpret_cast<Bytef*>(compressed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    compressed.resize(size);

    std::string header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header += {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, 0};

    // P is no hex digit, so the \x89 escape ends before it.
    std::string file = "\x89PNG\r\n\x1a\n";
    AppendChunk(file, "IHDR", header);
    AppendChunk(file, "IDAT", compressed);
    AppendChunk(file, "IEND", "");
    return file;
}

Image ReadTexture(GLuint texture, int width, int height) {
    // Kept so that the caller's framebuffer is bound again afterwards.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    Image image(width, height);
    // RGBA rows are multiples of four bytes, so this alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return image;
}

std::vector<int> CountGlObjects() {
    std::vector<int> counts;
    for (GlObjectKind kind : {GlObjectKind::Buffer, GlObjectKind::Texture, GlObjectKind::Framebuffer,
                              GlObjectKind::Shader, GlObjectKind::Program, GlObjectKind::VertexArray})
        counts.push_back(GlObject::CountLive(kind));
    return counts;
}

BubbleFixture::BubbleFixture() {
    // logSink_ is declared last and so destroyed first, before the logLines this lambda fills.
    logSink_ = AddLogSink([this](LogLevel, std::string_view line) { logLines.emplace_back(line); });
    resources.themes.SetTheme(kTheme);
}

BubbleFixture::~BubbleFixture() {
    // Runs before the members are destroyed, while platform still exists.
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

void BubbleFixture::WriteThemeFile(const std::filesystem::path& path, std::string_view bytes) const {
    bundle.Write(std::filesystem::path(std::string(kTheme) + ".bundle") / path, bytes);
}

void BubbleFixture::WriteThemeImage(std::string_view name, const Image& image) const {
    bundle.WriteImage(
        std::filesystem::path(std::string(kTheme) + ".bundle") / "images" / (std::string(name) + ".png"),
        image);
}

std::string BubbleFixture::PropertyList(std::string_view body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
           std::string(body) + "\n</dict>\n</plist>\n";
}

int BubbleFixture::CountLogLines(std::string_view part) const {
    return static_cast<int>(std::ranges::count_if(
        logLines, [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

}  // namespace bubblegui::testing
