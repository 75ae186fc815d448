/*
 * Parses XML with pugixml and turns the byte offsets that it reports, for elements and for errors,
 * into line numbers. The constructor for a path has to fill the table of line starts before it
 * calls `Parse`, since a parse error already looks up its line there. Text that comes with an
 * origin gets no table, so each of its errors is reported at that one place.
 */
#include "bake/core/xml_source.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

#include "bake/core/source_files.hpp"

namespace bake {

XmlSource::XmlSource(const std::filesystem::path& path) : origin_{path}, lineStarts_{0} {
    const std::string text = ReadSource(path);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') lineStarts_.push_back(static_cast<std::ptrdiff_t>(i + 1));
    }
    Parse(text);
}

XmlSource::XmlSource(const std::string& text, SourceLocation origin) : origin_(std::move(origin)) {
    Parse(text);
}

std::string XmlSource::Require(pugi::xml_node node, const char* attribute) const {
    const pugi::xml_attribute found = node.attribute(attribute);
    if (!found)
        throw SourceError(Locate(node), fmt::format("<{}> needs the attribute '{}'", node.name(), attribute));
    return found.value();
}

void XmlSource::Parse(const std::string& text) {
    const pugi::xml_parse_result result = document_.load_buffer(text.data(), text.size());
    if (!result) throw SourceError(LocateOffset(result.offset), result.description());
}

SourceLocation XmlSource::LocateOffset(std::ptrdiff_t offset) const {
    if (lineStarts_.empty()) return origin_;
    return {origin_.file,
            static_cast<int>(std::ranges::upper_bound(lineStarts_, offset) - lineStarts_.begin())};
}

std::string ToText(const pugi::xml_document& document) {
    std::ostringstream text;
    document.save(text, "  ");
    return std::move(text).str();
}

}  // namespace bake
