#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bake/core/expression.hpp"
#include "bake/core/palette.hpp"
#include "bake/core/picture.hpp"
#include "bake/core/xml_source.hpp"

namespace bake {

/// The palette and every drawing under `art/`: SVG with templates, loops and expressions (see
/// docs/content.md). Once loaded it never changes, so jobs may use it from any thread.
class ArtLibrary {
public:
    /// An element together with the file it stands in.
    struct Markup {
        const XmlSource* source;
        pugi::xml_node node;
    };

    explicit ArtLibrary(const std::filesystem::path& sourceDir);

    const Palette& GetPalette() const { return palette_; }
    bool HasTemplate(std::string_view name) const { return FindTemplate(name) != nullptr; }
    const Markup* FindTemplate(std::string_view name) const;
    /// Changes whenever the palette or any drawing does.
    std::uint64_t GetHash() const { return hash_; }

    /// Every `<picture>` of every file, as plain SVG.
    std::vector<Picture> CollectPictures() const;

    /// Turns markup that a tool has put together into a plain SVG document. Its mistakes are reported at
    /// `where`.
    std::string Compose(const std::string& body, double width, double height, const Variables& variables = {},
                        const SourceLocation& where = {}) const;

private:
    void AddTemplates(const XmlSource& source);

    Palette palette_;
    std::vector<std::unique_ptr<XmlSource>> sources_;
    std::map<std::string, Markup, std::less<>> templates_;
    std::uint64_t hash_ = 0;
};

}  // namespace bake
