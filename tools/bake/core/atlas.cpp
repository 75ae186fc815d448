#include "bake/core/atlas.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "bake/core/packing.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/svg.hpp"
#include "bake/core/xml_source.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

namespace format = engine::format;

constexpr int kVersion = 3;
/// How far each region's edge is repeated outwards, so that filtering never picks up a neighbour.
constexpr int kExtrusionUnits = 2;
/// Well below a full texture, because packing leaves gaps.
constexpr double kMostTexelsPerPage = 0.6 * kLongestTextureSide * kLongestTextureSide;

/// One texture of an atlas. It is laid out in cells: the fewest whole units that are also whole texels.
struct Page {
    std::string file;
    double density;
    std::vector<const Picture*> pictures{};
    double texels = 0;

    int GetCellUnits() const { return density == std::floor(density) ? 1 : 2; }
    int GetCellTexels() const { return static_cast<int>(density * GetCellUnits()); }
};

std::vector<Page> AssignPages(const std::string& atlas, const std::vector<const Picture*>& pictures) {
    std::vector<Page> pages;
    for (const Picture* picture : pictures) {
        const double texels = picture->width * picture->height * picture->density * picture->density;
        auto page = std::ranges::find_if(pages, [&](const Page& candidate) {
            return candidate.density == picture->density && candidate.texels + texels <= kMostTexelsPerPage;
        });
        if (page == pages.end()) {
            page = pages.insert(
                page, {fmt::format("{}_{}{}", atlas, pages.size(), format::kImageSuffix), picture->density});
        }
        const int cell = page->GetCellUnits();
        if (std::fmod(picture->density, 0.5) != 0 || picture->width % cell != 0 ||
            picture->height % cell != 0) {
            throw SourceError(picture->where,
                              "in an atlas the density is whole, or a half with an even picture size");
        }
        page->pictures.push_back(picture);
        page->texels += texels;
    }
    return pages;
}

/// The cells that hold anything, with one clear cell around them so that the edge still fades out when
/// filtered.
Box FindUsedCells(const Image& image, int cellTexels) {
    int left = image.GetWidth();
    int top = image.GetHeight();
    int right = -1;
    int bottom = -1;
    for (int y = 0, width = image.GetWidth(); y < image.GetHeight(); ++y) {
        const std::uint32_t* row = image.GetRow(y);
        for (int x = 0; x < width; ++x) {
            if (row[x] == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    const int x = std::max(0, left / cellTexels - 1);
    const int y = std::max(0, top / cellTexels - 1);
    return {x, y, std::min(image.GetWidth() / cellTexels, right / cellTexels + 2) - x,
            std::min(image.GetHeight() / cellTexels, bottom / cellTexels + 2) - y};
}

/// The largest rectangle of wholly opaque texels inside the area, in texels; empty when there is none.
Box FindOpaqueTexels(const Image& image, const Box& area) {
    // Each row is the base of a histogram of the opaque runs that end on it; the largest rectangle under a
    // histogram is found with a stack of rising bars.
    std::vector<int> heights(static_cast<std::size_t>(area.width) + 1, 0);
    std::vector<int> rising;
    Box best{};
    for (int y = area.y; y < area.y + area.height; ++y) {
        const std::uint32_t* row = image.GetRow(y) + area.x;
        for (int x = 0; x < area.width; ++x) heights[x] = row[x] >> 24 == 0xFF ? heights[x] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= area.width; ++x) {
            while (!rising.empty() && heights[rising.back()] >= heights[x]) {
                const int height = heights[rising.back()];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if ((x - left) * height > best.width * best.height)
                    best = {area.x + left, y - height + 1, x - left, height};
            }
            rising.push_back(x);
        }
    }
    return best;
}

/// The part of the cut, in whole units from its top left, that is opaque wherever it is sampled: bilinear
/// filtering reaches half a texel beyond the point sampled, so a texel is kept clear of any edge that is not
/// the cut's own, beyond which the extruded texels repeat it. Empty when there is none.
Box FindOpaqueUnits(const Image& image, const Box& cutTexels, double density) {
    const Box texels = FindOpaqueTexels(image, cutTexels);
    if (texels.width == 0) return {};
    const auto inner = [&](int from, int to, int cutFrom, int cutTo) {
        const int low = from == cutFrom ? from : from + 1;
        const int high = to == cutTo ? to : to - 1;
        return std::pair{static_cast<int>(std::ceil((low - cutFrom) / density)),
                         static_cast<int>(std::floor((high - cutFrom) / density))};
    };
    const auto [left, right] =
        inner(texels.x, texels.x + texels.width, cutTexels.x, cutTexels.x + cutTexels.width);
    const auto [top, bottom] =
        inner(texels.y, texels.y + texels.height, cutTexels.y, cutTexels.y + cutTexels.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

/// How far along both sides each corner of the cut is transparent wherever it is sampled, in whole units:
/// the triangle cut off by the line through those points, 0 when that is less than a unit. A sample reaches
/// the texels whose centres lie within a texel of it in each direction, and the extruded texels beside
/// the cut repeat its edge one texel further out.
int FindClearCornerUnits(const Image& image, const Box& cutTexels, double density) {
    double nearest = cutTexels.width + cutTexels.height;
    for (int y = 0; y < cutTexels.height; ++y) {
        const std::uint32_t* row = image.GetRow(cutTexels.y + y) + cutTexels.x;
        const double down = y + 0.5;
        const double up = cutTexels.height - down;
        for (int x = 0; x < cutTexels.width; ++x) {
            if (row[x] >> 24 == 0) continue;
            const double right = x + 0.5;
            const double left = cutTexels.width - right;
            nearest = std::min({nearest, right + down, left + down, right + up, left + up});
        }
    }
    constexpr double kReach = 3;
    const int units = static_cast<int>(std::floor((nearest - kReach) / density));
    return std::clamp(units, 0, std::min(cutTexels.width, cutTexels.height) / 2);
}

Box Scale(const Box& box, int factor) {
    return {box.x * factor, box.y * factor, box.width * factor, box.height * factor};
}

/// Copies `cut` to the middle of the larger `slot` and fills the rest with its edge texels.
void CopyExtruded(const Image& source, const Box& cut, const Image& page, const Box& slot) {
    const int margin = (slot.width - cut.width) / 2;
    for (int y = 0; y < slot.height; ++y) {
        const std::uint32_t* from = source.GetRow(cut.y + std::clamp(y - margin, 0, cut.height - 1)) + cut.x;
        std::uint32_t* to = page.GetRow(slot.y + y) + slot.x;
        for (int x = 0; x < slot.width; ++x) to[x] = from[std::clamp(x - margin, 0, cut.width - 1)];
    }
}

void Describe(pugi::xml_node entry, const Picture& picture, const Page& page, const Box& cut, const Box& slot,
              const Box& opaque, int clearCorner) {
    namespace atlas = format::atlas;
    entry.append_attribute(atlas::kName) = (picture.name + format::kImageSuffix).c_str();
    entry.append_attribute(atlas::kTexture) = page.file.c_str();
    entry.append_attribute(atlas::kX) = slot.x + kExtrusionUnits;
    entry.append_attribute(atlas::kY) = slot.y + kExtrusionUnits;
    entry.append_attribute(atlas::kWidth) = cut.width;
    entry.append_attribute(atlas::kHeight) = cut.height;
    if (cut.width != picture.width || cut.height != picture.height) {
        entry.append_attribute(atlas::kTrimX) = cut.x;
        entry.append_attribute(atlas::kTrimY) = cut.y;
        entry.append_attribute(atlas::kUntrimmedWidth) = picture.width;
        entry.append_attribute(atlas::kUntrimmedHeight) = picture.height;
    }
    if (opaque.width != 0) {
        entry.append_attribute(atlas::kOpaqueX) = opaque.x;
        entry.append_attribute(atlas::kOpaqueY) = opaque.y;
        entry.append_attribute(atlas::kOpaqueWidth) = opaque.width;
        entry.append_attribute(atlas::kOpaqueHeight) = opaque.height;
    }
    if (clearCorner > 0) entry.append_attribute(atlas::kClearCorner) = clearCorner;
}

Image BakePage(const Page& page, pugi::xml_node atlas) {
    const int cellUnits = page.GetCellUnits();
    const int cellTexels = page.GetCellTexels();
    const int margins = 2 * kExtrusionUnits / cellUnits;
    std::vector<Image> images(page.pictures.size());
    std::vector<Box> cuts(images.size());
    std::vector<Box> slots(images.size());
    std::vector<Box> opaque(images.size());
    std::vector<int> clearCorners(images.size());
    ParallelFor(images.size(), [&](std::size_t i) {
        const Picture& picture = *page.pictures[i];
        images[i] = Render(picture);
        cuts[i] = picture.trim ? FindUsedCells(images[i], cellTexels)
                               : Box{0, 0, picture.width / cellUnits, picture.height / cellUnits};
        slots[i] = {0, 0, cuts[i].width + margins, cuts[i].height + margins};
        opaque[i] = FindOpaqueUnits(images[i], Scale(cuts[i], cellTexels), page.density);
        clearCorners[i] = FindClearCornerUnits(images[i], Scale(cuts[i], cellTexels), page.density);
    });

    const Box size = Scale(Pack(slots, kLongestTextureSide / cellTexels), cellTexels);
    Image texture(size.width, size.height, page.density);
    for (std::size_t i = 0; i < images.size(); ++i) {
        CopyExtruded(images[i], Scale(cuts[i], cellTexels), texture, Scale(slots[i], cellTexels));
        Describe(atlas.append_child(format::atlas::kEntry), *page.pictures[i], page,
                 Scale(cuts[i], cellUnits), Scale(slots[i], cellUnits), opaque[i], clearCorners[i]);
    }
    return texture;
}

}  // namespace

Job MakeAtlasJob(const std::string& name, const std::vector<const Picture*>& pictures,
                 const std::filesystem::path& outputDir) {
    const std::string folder = fmt::format("{}/{}", kContentRoot, format::atlas::kFolder);
    const std::string description = folder + name + format::kXmlSuffix;
    const std::vector<Page> pages = AssignPages(name, pictures);

    Hash key;
    key.Add(kVersion);
    for (const Picture* picture : pictures)
        key.Add(picture->name).Add(picture->svg).Add(picture->density).Add(picture->trim);

    Job job{.name = "atlas " + name, .key = key.Get(), .outputs = {description}};
    for (const Page& page : pages) job.outputs.push_back(folder + page.file);
    job.run = [=] {
        pugi::xml_document document;
        const pugi::xml_node root = document.append_child(format::atlas::kRoot);
        for (const Page& page : pages) WritePng(BakePage(page, root), outputDir / folder / page.file);
        WriteOutput(outputDir / description, ToText(document));
    };
    return job;
}

}  // namespace bake
