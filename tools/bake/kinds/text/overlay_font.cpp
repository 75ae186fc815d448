// The fixed-width font of the development overlays: one picture of the ASCII characters in equal cells.

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "bake/core/bakery.hpp"
#include "engine/content/content_format.hpp"

namespace bake {
namespace {

constexpr int kColumns = 16;
// 16 * 6 = 96 cells stand for the codes 32 to 127. The first, for the space, and the last stay
// empty.
constexpr int kRows = 6;
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 17;
constexpr int kBaseline = 13;

void Plan(Bakery& bakery) {
    // The group opened here is closed where the whole picture is put together below.
    std::string markup =
        R"(<g font-family="DejaVu Sans Mono" font-weight="bold" font-size="14" fill="#ffffff">)";
    for (int character = '!'; character <= '~'; ++character) {
        const int cell = character - ' ';
        // 'A' is code 65 and cell 33, which is column 1 of row 2: x is 9 and the baseline is at 2
        // * 17 + 13 = 47. Writing characters as numbers keeps '<' and '&' from being read as
        // markup.
        markup += fmt::format(R"(<text x="{}" y="{}">&#{};</text>)", cell % kColumns * kCellWidth,
                              cell / kColumns * kCellHeight + kBaseline, character);
    }

    const int width = kColumns * kCellWidth;
    const int height = kRows * kCellHeight;
    const std::filesystem::path asset = engine::format::font::kOverlay;
    bakery.AddPicture(
        {.name = asset.filename().string(),
         .folder = asset.parent_path().string(),
         .width = width,
         .height = height,
         .svg = fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" )"
                            R"(viewBox="0 0 {0} {1}">{2}</g></svg>)",
                            width, height, markup)});
}

const Kind kOverlayFont("overlay font", Plan);

}  // namespace
}  // namespace bake
