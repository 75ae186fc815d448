/*
 * Packs and unpacks whole strings in memory through zlib, with a guard that frees the stream on
 * each way out.
 */
#include "base/compression.hpp"

#define ZLIB_CONST
#include <zlib.h>

#include <memory>
#include <new>

namespace base {
namespace {

// Adding 16 makes zlib use gzip framing instead of its own.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;
constexpr int kMemoryLevel = 8;

// Zeroed, so that zlib uses its default allocators. The stream only points at the input, which
// must outlive it.
z_stream StreamOver(std::string_view input) {
    z_stream stream{};
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    return stream;
}

}  // namespace

std::string Compress(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();
    }
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> ending(&stream, deflateEnd);

    // With room for the worst case, one call does it all.
    std::string result(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = reinterpret_cast<Bytef*>(result.data());
    stream.avail_out = static_cast<uInt>(result.size());
    deflate(&stream, Z_FINISH);
    result.resize(stream.total_out);
    return result;
}

std::optional<std::string> Decompress(std::string_view compressed, std::size_t sizeLimit) {
    z_stream stream = StreamOver(compressed);
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::bad_alloc();
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> ending(&stream, inflateEnd);

    std::string result;
    int status = Z_OK;
    // Stops once past the limit, so the result overshoots by at most one buffer: with a limit of
    // 20000 it ends at 32768 at the latest.
    while (status == Z_OK && result.size() <= sizeLimit) {
        char buffer[1 << 14];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        result.append(buffer, sizeof buffer - stream.avail_out);
    }
    // Data cut short never reaches the stream's end, and a wrong checksum is an error status.
    if (status != Z_STREAM_END || result.size() > sizeLimit) return std::nullopt;
    return result;
}

}  // namespace base
