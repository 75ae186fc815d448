// The album's pictures are drawn and cut under `art/album/`. This puts their pieces together again, so that a
// person can judge the whole pictures and would see a wrong cut.

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bake/core/bakery.hpp"
#include "bake/core/image.hpp"
#include "bake/core/svg.hpp"

namespace bake {
namespace {

struct Theme {
    std::string_view prefix;
    int columns;
    int rows;
};

constexpr std::array kThemes = {Theme{"album_worker", 2, 1}, Theme{"album_car", 2, 1},
                                Theme{"album_sign", 2, 1}, Theme{"album_postcard", 2, 2},
                                Theme{"album_journey", 4, 2}};

/// Joins the picture that begins at `pieces[first]`; its pieces follow row by row.
Image Join(const Theme& theme, const std::vector<const Picture*>& pieces, std::size_t first) {
    const int width = pieces[first]->width;
    const int height = pieces[first]->height;
    Image whole(width * theme.columns, height * theme.rows, 1);
    for (int i = 0; i < theme.columns * theme.rows; ++i) {
        const Image piece = RenderSvg(pieces[first + static_cast<std::size_t>(i)]->svg, 1);
        const int row = i / theme.columns;
        Canvas canvas(whole);
        cairo_set_source_surface(canvas, piece.GetSurface(), i % theme.columns * width, row * height);
        cairo_paint(canvas);
    }
    return whole;
}

void WriteSheets(const Bakery& bakery, const std::filesystem::path& dir) {
    for (const Theme& theme : kThemes) {
        std::vector<const Picture*> pieces;
        for (const Picture& picture : bakery.GetPictures()) {
            if (picture.name.starts_with(theme.prefix)) pieces.push_back(&picture);
        }
        const auto count = static_cast<std::size_t>(theme.columns) * static_cast<std::size_t>(theme.rows);
        ContactSheet sheet;
        for (std::size_t first = 0; first + count <= pieces.size(); first += count) {
            sheet.Add(pieces[first]->name, Join(theme, pieces, first));
        }
        sheet.Write(dir / fmt::format("{}_whole", theme.prefix));
    }
}

const Kind kAlbum(
    "album", [](Bakery&) {}, WriteSheets);

}  // namespace
}  // namespace bake
