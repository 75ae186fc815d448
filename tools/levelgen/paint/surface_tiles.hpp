#pragma once

#include <map>
#include <mutex>

#include "bake/core/image.hpp"
#include "levelgen/map/scenery.hpp"

namespace levelgen {

/// Texels to a unit in the maps' pictures.
inline constexpr double kMapDensity = 1;

/// The repeating picture of each surface, drawn when first asked for. Safe to share between threads.
class SurfaceTiles {
public:
    explicit SurfaceTiles(const Scenery& scenery) : scenery_(scenery) {}

    /// A copy, because Cairo cannot read one surface from several threads.
    bake::Image Get(const Surface& surface);

private:
    struct Entry {
        std::once_flag drawn;
        bake::Image image;
    };

    const Scenery& scenery_;
    std::mutex mutex_;
    std::map<const Surface*, Entry> entries_;
};

}  // namespace levelgen
