#pragma once

#include <optional>
#include <string>

namespace host {

/// The parts of an absolute address. The scheme and the host are in lower case.
struct Url {
    std::string scheme;
    std::string host;
    std::string port;  ///< empty when the address names none
    std::string path;
    std::string query;

    /// Nothing unless the text has the form `scheme://...`.
    static std::optional<Url> Parse(const std::string& text);
    /// Where a link on the page `base` leads. A link with a scheme of its own comes back untouched.
    static std::string Resolve(const std::string& base, const std::string& link);

    bool IsWeb() const { return scheme == "http" || scheme == "https"; }
};

}  // namespace host
