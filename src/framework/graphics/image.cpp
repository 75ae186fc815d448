/*
 * Turns PNG and JPEG bytes into premultiplied RGBA pixels and pixels back into PNG files. Decoding
 * starts by walking the file's chunks or segments for the header, so that format and size are
 * judged before any pixel is decoded. Both DecodeImage overloads share DecodeSurface, which
 * premultiplies in the decoder's own surface; one copies the result, the other lends it.
 * DecodePngStrips goes to zlib directly and holds one strip at a time. EncodePng divides the alpha
 * out through ToSdlSurface and splices the density in as a text chunk, where ReadPngHeader finds
 * it again.
 */
#include "framework/graphics/image.hpp"

#include <SDL_image.h>
#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>

#include "base/files.hpp"
#include "base/log.hpp"
#include "base/parse.hpp"
#include "framework/graphics/sdl_surface.hpp"
#include "framework/prelude.hpp"

namespace framework {
namespace {

using namespace std::string_view_literals;

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8";
/// A PNG chunk is its length, its type, its data and a checksum; the first chunk is the header.
constexpr std::size_t kPngFieldSize = 4;
constexpr std::size_t kPngChunkOverhead = 3 * kPngFieldSize;
constexpr std::size_t kPngHeaderSize = 13;
// Offset just behind the header chunk, 8 + 12 + 13 = 33, where EncodePng inserts the density
// chunk.
constexpr std::size_t kPngHeaderEnd = kPngSignature.size() + kPngChunkOverhead + kPngHeaderSize;
// The suffix keeps the zero byte that ends the keyword; a plain literal would be cut off before
// it.
constexpr std::string_view kDensityChunk = "tEXtdensity\0"sv;
constexpr float kMinDensity = 1.0f / 64;
constexpr int kOpaque = 255;

/// Saturates, so that an absurd size stays absurd.
int ReadBigEndian(std::string_view bytes) {
    std::uint32_t value = 0;
    // The cast matters where char is signed: a byte from 80 up would otherwise extend its sign
    // over the bytes already gathered.
    for (const char byte : bytes) value = value << 8 | static_cast<unsigned char>(byte);
    // Four ff bytes give 2147483647 here. A plain cast would give -1, which would pass a check
    // against an upper limit.
    return static_cast<int>(std::min<std::uint32_t>(value, std::numeric_limits<int>::max()));
}

std::string ToBigEndian(std::size_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

/// Insists on whole chunks up to the closing one: the decoder does not notice the end of its input, and would
/// go round for ever on a file that is cut short.
std::optional<ImageHeader> ReadPngHeader(std::string_view chunks) {
    std::optional<ImageHeader> header;
    // Each round needs room for an empty chunk, which also keeps the subtraction below from
    // wrapping under zero.
    while (chunks.size() >= kPngChunkOverhead) {
        const std::size_t length = ReadBigEndian(chunks.substr(0, kPngFieldSize));
        if (length > chunks.size() - kPngChunkOverhead) break;
        // Type and data without length and checksum, so in the header chunk the width is at 4 and
        // the height at 8.
        const std::string_view chunk = chunks.substr(kPngFieldSize, kPngFieldSize + length);
        chunks.remove_prefix(kPngChunkOverhead + length);

        if (!header) {
            if (!chunk.starts_with("IHDR") || length != kPngHeaderSize) break;
            header = ImageHeader{{ReadBigEndian(chunk.substr(kPngFieldSize, kPngFieldSize)),
                                  ReadBigEndian(chunk.substr(2 * kPngFieldSize, kPngFieldSize))}};
        } else if (chunk.starts_with(kDensityChunk)) {
            // Text that is no number counts as 1. A density below the minimum, or one that is not
            // a number, fails the comparison and leaves the header as it was.
            const float density = ParseFloat(chunk.substr(kDensityChunk.size())).value_or(1);
            if (density >= kMinDensity) header->density = density;
        } else if (chunk == "IEND") {
            return header;
        }
    }
    return std::nullopt;
}

/// Each segment is ff, a marker and a length; a frame segment goes on with precision, height and width.
std::optional<ImageHeader> ReadJpegHeader(std::string_view segments) {
    constexpr std::string_view kFrameMarkers = "\xc0\xc1\xc2";
    // No length follows these markers, so the walk cannot step over them and gives up.
    constexpr std::string_view kMarkersWithoutLength =
        "\x00\x01\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd7\xd8\xd9\xff"sv;
    constexpr std::size_t kFrameSegmentSize = 9;
    while (segments.size() >= kFrameSegmentSize && segments[0] == '\xff') {
        if (kMarkersWithoutLength.find(segments[1]) != std::string_view::npos) break;
        if (kFrameMarkers.find(segments[1]) != std::string_view::npos) {
            // The file stores height before width, at 5 and 7, while the size takes the width
            // first.
            return ImageHeader{{ReadBigEndian(segments.substr(7, 2)), ReadBigEndian(segments.substr(5, 2))}};
        }
        // The length counts its own two bytes but not the ff and the marker: a length of 16 moves
        // on by 18. Even a length of 0 moves on by 2, so the loop ends, and the minimum keeps a
        // segment that overruns the file within the view.
        segments.remove_prefix(
            std::min<std::size_t>(segments.size(), 2 + ReadBigEndian(segments.substr(2, 2))));
    }
    return std::nullopt;
}

// Returns the empty optional so that a caller can log and give up in one statement.
std::nullopt_t Refuse(std::string_view reason) {
    LogWarning("Cannot decode a picture: {}", reason);
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ReadImageHeader(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return ReadPngHeader(bytes.substr(kPngSignature.size()));
    if (bytes.starts_with(kJpegSignature)) return ReadJpegHeader(bytes.substr(kJpegSignature.size()));
    return std::nullopt;
}

namespace {

struct DecodedSurface {
    SdlSurface surface;
    float density = 1;
};

/// Premultiplied RGBA rows without padding, in the decoder's own buffer. Null (and a log line) for anything
/// that DecodeImage refuses.
std::optional<DecodedSurface> DecodeSurface(std::string_view bytes, int maxSide) {
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    if (!header) return Refuse("it is not a whole PNG or JPEG file");
    // SDL takes the byte count as an int, so a longer file has to be refused before the cast
    // below.
    if (header->size.x > maxSide || header->size.y > maxSide ||
        bytes.size() > std::numeric_limits<int>::max()) {
        return Refuse("it is too large");
    }

    // SDL reads the bytes in place, so they must stay until this returns. SDL_TRUE has the stream
    // closed whether or not the loading succeeds.
    SdlSurface surface(
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        // The conversion finishes before reset frees the old surface. If it fails, the surface
        // becomes null and is refused below.
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) return Refuse(SDL_GetError());
    // Premultiplies the rows and closes them up, should the decoder have padded them.
    auto* pixels = static_cast<char*>(surface->pixels);
    const auto rowBytes = static_cast<std::size_t>(surface->w) * sizeof(Color);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<Color*>(pixels + std::ptrdiff_t{y} * surface->pitch);
        std::transform(row, row + surface->w, row, [](Color c) {
            return c.a == kOpaque ? c : Color::FromNonPremultiplied(c.r, c.g, c.b, c.a);
        });
        // Rows move towards the start, never over one still to be read: with 12 bytes in a pitch
        // of 16, row 1 goes from 16 to 12, overlapping itself, hence memmove. The surface's pitch
        // keeps its old value, so callers must step by the width.
        if (static_cast<std::size_t>(surface->pitch) != rowBytes)
            std::memmove(pixels + y * rowBytes, row, rowBytes);
    }
    return DecodedSurface{std::move(surface), header->density};
}

}  // namespace

std::optional<Image> DecodeImage(std::string_view bytes, int maxSide) {
    const std::optional<DecodedSurface> decoded = DecodeSurface(bytes, maxSide);
    if (!decoded) return std::nullopt;
    const SDL_Surface& surface = *decoded->surface;
    Image image(surface.w, surface.h);
    image.density = decoded->density;
    const auto* pixels = static_cast<const Color*>(surface.pixels);
    std::copy(pixels, pixels + image.pixels.size(), image.pixels.begin());
    return image;
}

bool DecodeImage(std::string_view bytes, const std::function<void(Color* pixels, Point size)>& use,
                 int maxSide) {
    const std::optional<DecodedSurface> decoded = DecodeSurface(bytes, maxSide);
    if (!decoded) return false;
    SDL_Surface& surface = *decoded->surface;
    // The pixels are freed when this function returns, so the callback must not keep the pointer.
    use(static_cast<Color*>(surface.pixels), {surface.w, surface.h});
    return true;
}

namespace {

/// The filter of a PNG row undone, in place, given the row above (zeros above the first).
bool Unfilter(std::uint8_t filter, std::span<std::uint8_t> row, std::span<const std::uint8_t> above,
              std::size_t channels) {
    // The same channel of the pixel to the left, already restored because the loop runs forwards
    // in place; zero for the first pixel.
    const auto left = [&](std::size_t i) { return i >= channels ? row[i - channels] : 0; };
    const auto upperLeft = [&](std::size_t i) { return i >= channels ? above[i - channels] : 0; };
    for (std::size_t i = 0; i < row.size(); ++i) {
        int predicted = 0;
        switch (filter) {
            case 0: return true;
            case 1: predicted = left(i); break;
            case 2: predicted = above[i]; break;
            case 3: predicted = (left(i) + above[i]) / 2; break;
            case 4: {
                const int a = left(i);
                const int b = above[i];
                const int c = upperLeft(i);
                const int p = a + b - c;
                const int pa = std::abs(p - a);
                const int pb = std::abs(p - b);
                const int pc = std::abs(p - c);
                // The neighbour closest to a + b - c, ties going to a, then b. With a = 50, b = 60
                // and c = 40, p is 70, the distances are 20, 10 and 30, and b is taken. The order
                // of the comparisons is part of the PNG format.
                predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default: return false;
        }
        // The sum wraps modulo 256 as the filter requires: 200 + 100 gives 44.
        row[i] = static_cast<std::uint8_t>(row[i] + predicted);
    }
    return true;
}

// Owns the zlib state, so that every early return of DecodePngStrips releases it. The zeroed
// stream selects zlib's default allocator, and copying is barred because two owners would end the
// same state.
struct Inflater {
    z_stream stream{};
    Inflater() {
        if (inflateInit(&stream) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
};

}  // namespace

// The outer loop walks the chunks and the inner one feeds the IDAT data to a single zlib stream, a
// row at a time. A row may straddle chunks, so the stream and the count of bytes filled live
// outside both loops.
StripDecode DecodePngStrips(std::string_view bytes, int stripRows,
                            const std::function<bool(std::span<Color> pixels, int top)>& use) {
    constexpr std::size_t kWidthAt = kPngSignature.size() + 2 * kPngFieldSize;
    if (!bytes.starts_with(kPngSignature) || bytes.size() < kPngHeaderEnd) return StripDecode::Unsupported;
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    // The five header bytes behind width and height. The size check above makes sure that they are
    // there.
    const std::string_view fields = bytes.substr(kWidthAt + 2 * kPngFieldSize, kPngHeaderSize - 8);
    // Depth, colour type, compression, filter method, interlacing.
    if (!header || fields[0] != 8 || (fields[1] != 2 && fields[1] != 6) || fields[2] != 0 || fields[3] != 0 ||
        fields[4] != 0) {
        return StripDecode::Unsupported;
    }
    const auto [width, height] = header->size;
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide || stripRows < 1)
        return StripDecode::Unsupported;

    const auto damaged = [](std::string_view reason) {
        LogWarning("Cannot decode a picture: {}", reason);
        return StripDecode::Damaged;
    };
    const std::size_t channels = fields[1] == 6 ? 4 : 3;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> above(rowBytes, 0);
    std::vector<std::uint8_t> row(rowBytes + 1);  // after its filter
    // Never taller than the picture, however many rows are asked for, and used again for each
    // strip.
    std::vector<Color> strip(static_cast<std::size_t>(width) * std::min(stripRows, height));
    std::size_t filled = 0;
    int rowsDone = 0;
    int stripTop = 0;
    Inflater inflater;
    z_stream& stream = inflater.stream;

    std::string_view chunks = bytes.substr(kPngSignature.size());
    while (chunks.size() >= kPngChunkOverhead) {
        const std::size_t length = ReadBigEndian(chunks.substr(0, kPngFieldSize));
        if (length > chunks.size() - kPngChunkOverhead) break;
        const std::string_view typed = chunks.substr(kPngFieldSize, kPngFieldSize + length);
        std::uint32_t checksum = 0;
        for (const char byte : chunks.substr(2 * kPngFieldSize + length, kPngFieldSize))
            checksum = checksum << 8 | static_cast<unsigned char>(byte);
        chunks.remove_prefix(kPngChunkOverhead + length);
        // The checksum covers type and data but not the length. It is tested before the data
        // reaches zlib, and for skipped chunks too.
        if (crc32_z(0, reinterpret_cast<const Bytef*>(typed.data()), typed.size()) != checksum)
            return damaged("a chunk fails its checksum");
        if (typed.starts_with("IEND")) break;
        if (!typed.starts_with("IDAT")) continue;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(typed.data() + kPngFieldSize));
        stream.avail_in = static_cast<uInt>(length);
        while (stream.avail_in > 0 && rowsDone < height) {
            stream.next_out = row.data() + filled;
            stream.avail_out = static_cast<uInt>(row.size() - filled);
            const int status = inflate(&stream, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END) return damaged("its pixels do not inflate");
            filled = row.size() - stream.avail_out;
            // The chunk ran out in mid-row: what is filled stays, and the next IDAT chunk carries
            // on behind it.
            if (filled < row.size()) {
                if (status == Z_STREAM_END) return damaged("its pixels end early");
                continue;
            }
            filled = 0;
            const std::span<std::uint8_t> texels = std::span(row).subspan(1);
            if (!Unfilter(row[0], texels, above, channels)) return damaged("a row has an unknown filter");
            Color* out = strip.data() + static_cast<std::size_t>(rowsDone - stripTop) * width;
            for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
                const std::uint8_t* texel = texels.data() + x * channels;
                const int alpha = channels == 4 ? texel[3] : kOpaque;
                out[x] = alpha == kOpaque ? Color(texel[0], texel[1], texel[2], kOpaque)
                                          : Color::FromNonPremultiplied(texel[0], texel[1], texel[2], alpha);
            }
            // Keeps the raw bytes, not the premultiplied colours, since the next row's filter
            // predicts from the raw ones.
            std::copy(texels.begin(), texels.end(), above.begin());
            ++rowsDone;
            // The last strip may be shorter: 10 rows in strips of 4 are handed over as 4, 4 and 2,
            // with tops 0, 4 and 8.
            if (rowsDone - stripTop == stripRows || rowsDone == height) {
                const std::span<Color> done =
                    std::span(strip).first(static_cast<std::size_t>(rowsDone - stripTop) * width);
                if (!use(done, stripTop)) return StripDecode::Stopped;
                stripTop = rowsDone;
            }
        }
    }
    return rowsDone == height ? StripDecode::Done : damaged("it is cut short");
}

SdlSurface ToSdlSurface(const Image& image) {
    SdlSurface surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 0, SDL_PIXELFORMAT_RGBA32));
    if (!surface) throw std::runtime_error(SDL_GetError());
    std::ranges::transform(image.pixels, static_cast<Color*>(surface->pixels), [](Color c) {
        // Clear pixels have no colour to restore, and would divide by zero below.
        if (c.a == 0 || c.a == kOpaque) return c;
        // Adding half the alpha rounds to the nearest: 64 at alpha 128 becomes (16320 + 64) / 128
        // = 128.
        const auto restore = [c](int channel) { return (channel * kOpaque + c.a / 2) / c.a; };
        return Color(restore(c.r), restore(c.g), restore(c.b), c.a);
    });
    return surface;
}

std::string EncodePng(const Image& image) {
    // Room for pixels that do not compress at all.
    constexpr std::size_t kOverheadBytes = 4096;
    // The memory stream cannot grow its buffer, so the room is set aside first: 100 by 100 pixels
    // get 64096 bytes.
    std::string bytes(image.pixels.size() * (sizeof(Color) + 2) + kOverheadBytes, '\0');
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> output(
        SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size())), &SDL_RWclose);
    if (IMG_SavePNG_RW(ToSdlSurface(image).get(), output.get(), SDL_FALSE) != 0) {
        throw std::runtime_error(fmt::format("cannot encode a picture: {}", SDL_GetError()));
    }
    // The stream is still open, as SDL_FALSE asked, and its position is the number of bytes
    // written.
    bytes.resize(SDL_RWtell(output.get()));

    if (image.density != 1) {
        const std::string chunk = fmt::format("{}{}", kDensityChunk, image.density);
        const uLong checksum = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
        // The length leaves out the type while the checksum includes it: for a density of 1.5 the
        // chunk text has 15 bytes and the length is 11.
        bytes.insert(kPngHeaderEnd,
                     ToBigEndian(chunk.size() - kPngFieldSize) + chunk + ToBigEndian(checksum));
    }
    return bytes;
}

void SavePng(const Image& image, const std::filesystem::path& file) {
    // Pictures are for looking at, also by others.
    if (!WriteFileAtomically(std::filesystem::absolute(file), EncodePng(image), {.ownerOnly = false})) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

// Filters premultiplied colours, so clear pixels do not tint their neighbours. The density is not
// carried over: the result has the default of 1.
Image ResizeImage(const Image& image, Point size) {
    Image result(size.x, size.y);
    // The surfaces borrow the vectors' memory, so the stretch writes straight into the result and
    // freeing them leaves the pixels alone.
    const auto wrap = [](const Image& each) {
        // SDL takes the source as writable too, but only reads it.
        return SdlSurface(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<Color*>(each.pixels.data()), each.width, each.height, 0,
            each.width * int{sizeof(Color)}, SDL_PIXELFORMAT_RGBA32));
    };
    const SdlSurface from = wrap(image);
    const SdlSurface to = wrap(result);
    if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0) {
        throw std::runtime_error(fmt::format("cannot resize a picture: {}", SDL_GetError()));
    }
    return result;
}

}  // namespace framework
