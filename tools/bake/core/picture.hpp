#pragma once

#include <string>

#include "bake/core/source_error.hpp"

namespace bake {

/// Texels per unit of everything that does not ask for another density.
inline constexpr double kDefaultDensity = 2;
/// The folder of the bundle that is the game's content root.
inline constexpr const char* kContentRoot = "content";

/// A drawing on its way into the bundle: a region of `atlas`, or else the file
/// `<bundle>/<folder>/<name>.<format>`.
struct Picture {
    std::string name{};
    std::string atlas{};
    std::string folder{};
    std::string bundle = kContentRoot;
    /// `png`, or `webp` (lossless) for a file of its own.
    std::string format = "png";
    /// In units.
    int width = 0;
    int height = 0;
    /// A plain SVG document of that size.
    std::string svg{};
    double density = kDefaultDensity;
    /// Whether the atlas may leave out the transparent border. Nine-patches and frames must keep theirs.
    bool trim = true;
    SourceLocation where{};

    /// The path in the bundle of a picture that is a file of its own.
    std::string GetFile() const {
        return bundle + "/" + (folder.empty() ? "" : folder + "/") + name + "." + format;
    }
};

}  // namespace bake
