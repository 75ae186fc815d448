#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "bake/core/source_error.hpp"

namespace bake {

/// A parsed XML source that can say on which line each of its elements stands.
class XmlSource {
public:
    /// Throws a `SourceError` when the file is missing or malformed.
    explicit XmlSource(const std::filesystem::path& path);
    /// Parses text that a tool has put together; errors in it are reported at `origin`.
    XmlSource(const std::string& text, SourceLocation origin);

    pugi::xml_node GetRoot() const { return document_.document_element(); }
    SourceLocation Locate(pugi::xml_node node) const { return LocateOffset(node.offset_debug()); }
    /// The text of an attribute that the element must have.
    std::string Require(pugi::xml_node node, const char* attribute) const;

private:
    void Parse(const std::string& text);
    SourceLocation LocateOffset(std::ptrdiff_t offset) const;

    SourceLocation origin_;
    std::vector<std::ptrdiff_t> lineStarts_;
    pugi::xml_document document_;
};

/// The document as indented text.
std::string ToText(const pugi::xml_document& document);

}  // namespace bake
