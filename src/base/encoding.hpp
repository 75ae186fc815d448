#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);

// Digests, as raw bytes.
std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);

std::string EncodeBase64(std::string_view bytes);
/// Nothing unless the text is padded Base64; white space is skipped.
std::optional<std::string> DecodeBase64(std::string_view text);

/// Percent-encodes every byte but letters, digits and those in `keep`.
std::string UrlEncode(std::string_view text, std::string_view keep = "-._~");
/// Undoes percent-encoding. A broken escape stays as it is, and so does a plus sign.
std::string UrlDecode(std::string_view text);

/// `byteCount` unguessable bytes in hexadecimal.
std::string CreateRandomToken(std::size_t byteCount = 24);
/// A random (version 4) UUID in lower case.
std::string CreateUuid();

}  // namespace base
