#pragma once

#include <cstdint>
#include <ios>
#include <span>
#include <streambuf>

namespace game {

/// Scrambles or unscrambles the bytes of another stream, each according to its position.
/// It keeps a casual editor out of the save file; it is not encryption.
class ScrambleStream {
public:
    enum class Mode { Read = 0, Write = 1 };

    /// `inner` stays the caller's and must outlive this stream.
    ScrambleStream(std::streambuf& inner, Mode mode, std::uint32_t key);

    bool CanRead() const { return mode_ == Mode::Read; }
    bool CanWrite() const { return mode_ == Mode::Write; }
    /// Whatever the inner stream answers.
    bool CanSeek() const;
    std::int64_t GetLength() const;
    std::int64_t GetPosition() const;
    void SetPosition(std::int64_t position);
    /// Moves as the inner stream does, and says where to: -1 when it cannot.
    std::int64_t Seek(std::int64_t offset, std::ios::seekdir origin);
    /// Makes the inner stream that long, as it is, without scrambling: a buffer in memory is cut or padded
    /// with zero bytes, any other stream only padded. Cutting another stream throws std::ios_base::failure,
    /// since a stream buffer has no way to lose its end. The position stays, or moves back to the new end.
    /// What is read stays bounded by the length that the inner stream had when this stream was made.
    void SetLength(std::int64_t length);
    void Flush() { inner_.pubsync(); }

    /// Fills as much of `buffer` as the stream had left when this stream was made, and says how much that
    /// was.
    std::size_t Read(std::span<char> buffer);
    void Write(std::span<const char> bytes);

private:
    std::ios::openmode Side() const { return CanRead() ? std::ios::in : std::ios::out; }
    std::uint8_t KeyByteAt(std::int64_t position) const;

    std::streambuf& inner_;
    Mode mode_;
    std::uint32_t key_;
    std::int64_t length_;  // the inner stream's when this one was made, or -1
};

}  // namespace game
