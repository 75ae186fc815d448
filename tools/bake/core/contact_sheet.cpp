/*
 * Arranges captioned images in rows on pages of a fixed width and writes each page as a PNG.
 * `Write` places every entry before anything is drawn, then `WritePage` makes a page as tall as
 * its lowest cell needs and draws it. Cells point into `entries_`, which must stay unchanged until
 * the last page is written.
 */
#include "bake/core/contact_sheet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "bake/core/packing.hpp"

namespace bake {
namespace {

// In pixels of the sheet.
constexpr int kPageWidth = 1800;
// Only decides when a new page starts. The page itself can come out taller, as captions are not
// counted and a single image may exceed it.
constexpr int kPageHeight = 1400;
constexpr int kGap = 10;
constexpr int kCaptionHeight = 16;
constexpr double kCaptionSize = 11;
// An estimate that saves measuring the text: a caption of 20 bytes reserves 128 pixels.
constexpr double kCaptionLetterWidth = 6.4;

struct Cell {
    const std::string* caption;
    const Image* image;
    double scale;
    Box box;
};

// Middle tones, on which both white glyphs and dark shadows show.
void DrawCell(const Canvas& canvas, const Cell& cell) {
    cairo_set_source_rgb(canvas, 0.47, 0.51, 0.58);
    cairo_rectangle(canvas, cell.box.x, cell.box.y, cell.box.width, cell.box.height);
    cairo_fill(canvas);
    cairo_set_source_rgb(canvas, 1, 1, 1);
    cairo_move_to(canvas, cell.box.x, cell.box.y + cell.box.height + kCaptionSize + 1);
    cairo_show_text(canvas, cell.caption->c_str());

    cairo_save(canvas);
    cairo_translate(canvas, cell.box.x, cell.box.y);
    // Scaling comes after the move, so the box position stays in page pixels. `Draw` already
    // allows for the image's density, so this factor is pixels per unit.
    cairo_scale(canvas, cell.scale, cell.scale);
    canvas.Draw(*cell.image, 0, 0);
    cairo_restore(canvas);
}

void WritePage(const std::vector<Cell>& cells, const std::filesystem::path& path) {
    int height = 0;
    for (const Cell& cell : cells)
        height = std::max(height, cell.box.y + cell.box.height + kCaptionHeight + kGap);
    const Image page(kPageWidth, height);
    const Canvas canvas(page);
    cairo_set_source_rgb(canvas, 0.36, 0.39, 0.46);
    cairo_paint(canvas);
    cairo_select_font_face(canvas, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(canvas, kCaptionSize);
    for (const Cell& cell : cells) DrawCell(canvas, cell);
    WritePng(page, path);
}

}  // namespace

void ContactSheet::Add(std::string caption, Image image) {
    entries_.push_back({std::move(caption), std::move(image)});
}

void ContactSheet::Write(const std::filesystem::path& stem) const {
    std::vector<std::vector<Cell>> pages;
    int x = kGap;
    int y = kGap;
    int nextRow = kGap;
    for (const auto& [caption, image] : entries_) {
        const double unitsWide = image.GetWidth() / image.GetDensity();
        // Shrinks an image that is too wide for the page: 3560 units at zoom 1 get the scale 1780
        // / 3560 = 0.5.
        const double scale = std::min(zoom_, (kPageWidth - 2 * kGap) / unitsWide);
        const int width = static_cast<int>(std::ceil(unitsWide * scale));
        const int height = static_cast<int>(std::ceil(image.GetHeight() / image.GetDensity() * scale));
        const int room =
            std::max(width, static_cast<int>(static_cast<double>(caption.size()) * kCaptionLetterWidth));
        if (x + room > kPageWidth) {
            x = kGap;
            y = nextRow;
        }
        // A page ends only where a row starts. A tall image further along a row stays there and
        // lengthens the page.
        if (pages.empty() || (x == kGap && y + height > kPageHeight)) {
            pages.emplace_back();
            y = nextRow = kGap;
        }
        pages.back().push_back({&caption, &image, scale, {x, y, width, height}});
        x += room + kGap;
        nextRow = std::max(nextRow, y + height + kCaptionHeight + kGap);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        WritePage(pages[i], stem.string() + (i == 0 ? "" : fmt::format("_{}", i + 1)) + ".png");
    }
}

}  // namespace bake
