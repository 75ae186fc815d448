/*
 * Turns raw bytes into text that can be stored or sent, and back again. OpenSSL supplies the
 * digests, the random bytes and the Base64 blocks, while hexadecimal and percent-encoding are done
 * by hand. Tokens and UUIDs are random bytes passed through `ToHex`. Failing digests or randomness
 * throw, whereas malformed Base64 gives nothing.
 */
#include "base/encoding.hpp"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace base {
namespace {

unsigned char* AsBytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

bool IsLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string Digest(std::string_view bytes, const EVP_MD* algorithm) {
    // Room for the largest digest; the call reports the true size, such as 32 for SHA-256, and the
    // rest is cut off.
    std::string digest(EVP_MAX_MD_SIZE, '\0');
    unsigned size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), AsBytes(digest), &size, algorithm, nullptr) != 1) {
        throw std::runtime_error("The digest algorithm is not available.");
    }
    digest.resize(size);
    return digest;
}

std::string CreateRandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(AsBytes(bytes), static_cast<int>(count)) != 1) {
        throw std::runtime_error("The system has no random bytes to give.");
    }
    return bytes;
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    std::string text;
    // Without the cast, a byte from 0x80 up could be formatted as a negative number.
    for (const char byte : bytes) text += fmt::format("{:02x}", static_cast<unsigned char>(byte));
    return text;
}

std::string Md5(std::string_view bytes) {
    return Digest(bytes, EVP_md5());
}

std::string Sha1(std::string_view bytes) {
    return Digest(bytes, EVP_sha1());
}

std::string Sha256(std::string_view bytes) {
    return Digest(bytes, EVP_sha256());
}

std::string EncodeBase64(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the NUL that OpenSSL
    // appends: 4 bytes need 9. The resize drops the NUL.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const auto* source = reinterpret_cast<const unsigned char*>(bytes.data());
    text.resize(EVP_EncodeBlock(AsBytes(text), source, static_cast<int>(bytes.size())));
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
    const auto isDigit = [](char c) { return IsLetterOrDigit(c) || c == '+' || c == '/'; };
    // Rejects an equals sign before the padding, which `EVP_DecodeBlock` would read as zero bits.
    if (digits.size() % 4 != 0 || !std::all_of(digits.begin(), digits.end() - padding, isDigit)) {
        return std::nullopt;
    }

    std::string bytes(digits.size() / 4 * 3, '\0');
    if (EVP_DecodeBlock(AsBytes(bytes), AsBytes(digits), static_cast<int>(digits.size())) < 0) {
        return std::nullopt;
    }
    // OpenSSL decodes padding as zero bytes and counts them: `TQ==` yields three bytes, of which
    // only `M` is kept.
    return bytes.substr(0, bytes.size() - padding);
}

std::string UrlEncode(std::string_view text, std::string_view keep) {
    std::string result;
    for (const char c : text) {
        if (IsLetterOrDigit(c) || keep.find(c) != std::string_view::npos) {
            result += c;
        } else {
            result += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return result;
}

std::string UrlDecode(std::string_view text) {
    std::string result;
    while (!text.empty()) {
        unsigned char byte = 0;
        // Both digits must be consumed: `%41` becomes `A`, but `%4G` stops after the 4, so its
        // percent sign is copied and reading goes on one character later.
        const bool escaped = text.size() >= 3 && text[0] == '%' &&
                             std::from_chars(&text[1], text.data() + 3, byte, 16).ptr == text.data() + 3;
        result += escaped ? static_cast<char>(byte) : text[0];
        text.remove_prefix(escaped ? 3 : 1);
    }
    return result;
}

std::string CreateRandomToken(std::size_t byteCount) {
    return ToHex(CreateRandomBytes(byteCount));
}

std::string CreateUuid() {
    std::string bytes = CreateRandomBytes(16);
    // The top four bits hold the version, 4, and in byte 8 the top two hold the variant, so that
    // 0xFF there becomes 0xBF.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string text = ToHex(bytes);
    // From the back, so that an inserted dash does not shift the places still to come.
    for (const std::size_t at : {20, 16, 12, 8}) text.insert(at, 1, '-');
    return text;
}

}  // namespace base
