/*
 * Draws shapes, text, repeating tiles, images and soft shadows on a cairo canvas. For a shape, an
 * outline is traced onto the canvas, a colour or gradient becomes the source, and a fill, stroke
 * or clip then uses the path up. Source, dashes and font stay set on the canvas, so methods set
 * what they need again before drawing. Within and Shifted put the canvas back after clipping or
 * moving it. A shadow is first built in a small alpha mask of its own.
 */
#include "levelgen/paint/brush.hpp"

#include <algorithm>
#include <memory>

namespace levelgen {
namespace {

constexpr char kFontFamily[] = "Comfortaa";
constexpr double kShadowSoftness = 0.16;  ///< blur radius for each unit of height
constexpr double kShadowStep = 2;         ///< between the copies of an outline that make up its shadow

using Pattern = std::unique_ptr<cairo_pattern_t, void (*)(cairo_pattern_t*)>;

/// A 1-2-1 blur of a line of alpha values.
void Soften(unsigned char* values, int count, int stride) {
    // Holds the unblurred neighbour, since the array is overwritten on the way. Values past both
    // ends count as zero, so 0, 255, 0 becomes 63, 127, 63.
    int before = 0;
    for (int i = 0; i < count; ++i) {
        const int here = values[i * stride];
        const int after = i + 1 < count ? values[(i + 1) * stride] : 0;
        values[i * stride] = static_cast<unsigned char>((before + 2 * here + after) / 4);
        before = here;
    }
}

void Soften(cairo_surface_t* mask) {
    // Cairo must finish its own drawing before the bytes are touched, and is told of the change by
    // the mark_dirty below.
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int width = cairo_image_surface_get_width(mask);
    const int height = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height; ++y) Soften(data + y * stride, width, 1);
        for (int x = 0; x < width; ++x) Soften(data + x, height, stride);
    }
    cairo_surface_mark_dirty(mask);
}

void TracePoints(cairo_t* context, const Points& points, Vec offset = {}) {
    // With no current point, the first cairo_line_to only sets the start, so this contour is not
    // joined to the one before.
    cairo_new_sub_path(context);
    for (const Vec point : points) cairo_line_to(context, point.x + offset.x, point.y + offset.y);
}

}  // namespace

Rgba Shade(const Rgba& colour, double amount) {
    return amount >= 0 ? colour.Lighter(amount) : colour.Darker(-amount);
}

void Brush::Trace(const Points& points, bool closed) {
    TracePoints(canvas_, points);
    if (closed) cairo_close_path(canvas_);
}

void Brush::Trace(const Region& region) {
    for (const Points& contour : region.GetContours()) Trace(contour, true);
}

void Brush::Use(const Rgba& colour) {
    cairo_set_source_rgba(canvas_, colour.r, colour.g, colour.b, colour.a);
}

void Brush::Fill(const Points& outline, const Rgba& colour) {
    Trace(outline, true);
    Use(colour);
    cairo_fill(canvas_);
}

void Brush::Fill(const Region& region, const Rgba& colour) {
    Trace(region);
    Use(colour);
    cairo_fill(canvas_);
}

void Brush::FillLit(const Points& outline, const Rgba& colour, double contrast) {
    if (outline.empty()) return;
    const auto [dim, bright] = std::ranges::minmax(outline, {}, [](Vec point) { return Dot(point, kSun); });
    // kSun has length 1, so the gradient runs along the light and ends level with dim. For a
    // square from (0, 0) to (10, 10), bright is (0, 0), the depth is -14 and end is (8.4, 11.2).
    const Vec end = bright + kSun * Dot(dim - bright, kSun);
    const Pattern gradient(cairo_pattern_create_linear(bright.x, bright.y, end.x, end.y),
                           cairo_pattern_destroy);
    for (const int side : {0, 1}) {
        const Rgba stop = Shade(colour, side == 0 ? contrast : -contrast);
        cairo_pattern_add_color_stop_rgba(gradient.get(), side, stop.r, stop.g, stop.b, stop.a);
    }
    Trace(outline, true);
    cairo_set_source(canvas_, gradient.get());
    cairo_fill(canvas_);
}

void Brush::StrokePath(const Rgba& colour, double width, Vec dash) {
    const double dashes[] = {dash.x, dash.y};
    // A count of zero switches dashes off, which is needed because those of an earlier stroke stay
    // on the canvas. Dashed lines get butt caps, as round ones would lengthen each dash by the
    // line's width.
    cairo_set_dash(canvas_, dashes, dash.x > 0 ? 2 : 0, 0);
    cairo_set_line_cap(canvas_, dash.x > 0 ? CAIRO_LINE_CAP_BUTT : CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(canvas_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(canvas_, width);
    Use(colour);
    cairo_stroke(canvas_);
}

void Brush::Stroke(const Points& line, const Rgba& colour, double width, bool closed, Vec dash) {
    Trace(line, closed);
    StrokePath(colour, width, dash);
}

void Brush::Stroke(const Region& region, const Rgba& colour, double width, Vec dash) {
    Trace(region);
    StrokePath(colour, width, dash);
}

double Brush::MeasureText(const std::string& text, double size) {
    cairo_select_font_face(canvas_, kFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(canvas_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(canvas_, text.c_str(), &extents);
    return extents.x_advance;
}

void Brush::Write(const std::string& text, const Pose& pose, double size, const Rgba& colour) {
    constexpr double kHalfCapitalHeight = 0.39;
    constexpr double kExtraWeight = 0.07;
    Shifted(pose.at, [&] {
        cairo_rotate(canvas_, pose.heading);
        // MeasureText also selects the font and size that cairo_text_path uses, so it has to run
        // first. The baseline lies below the middle to centre capitals in height.
        cairo_move_to(canvas_, -MeasureText(text, size) / 2, size * kHalfCapitalHeight);
        cairo_text_path(canvas_, text.c_str());
        Use(colour);
        cairo_fill_preserve(canvas_);
        // The outline thickens the letters. A translucent colour gets width 0, because a stroke
        // overlapping the fill would show as a denser rim; the call still uses up the preserved
        // path.
        StrokePath(colour, colour.a < 1 ? 0 : size * kExtraWeight, {});
    });
}

void Brush::Tile(const Region& region, const bake::Image& tile, double opacity) {
    Within(region, [&] {
        // The clip is already set and stays in place when the matrix is reset. Tiles then start at
        // the picture's corner, so neighbouring regions with the same tile match up.
        cairo_identity_matrix(canvas_);  // tiles have the density of the picture
        cairo_set_source_surface(canvas_, tile.GetSurface(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(canvas_), CAIRO_EXTEND_REPEAT);
        cairo_paint_with_alpha(canvas_, opacity);
    });
}

void Brush::Stamp(const bake::Image& image, const Pose& pose) {
    Shifted(pose.at, [&] {
        cairo_rotate(canvas_, pose.heading);
        const double half = 0.5 / image.GetDensity();
        canvas_.Draw(image, -image.GetWidth() * half, -image.GetHeight() * half);
    });
}

void Brush::CastShadow(const std::vector<Points>& outlines, double height, double opacity) {
    // The shadow is drawn small and enlarged, which does most of the blurring.
    const double texel = std::max(0.9, height * kShadowSoftness);
    // Since kSun points up and left, reach has only positive parts: height 30 gives (18, 24). The
    // mask therefore grows to the right and down while its corner stays put.
    const Vec reach = kSun * -height;
    Points all;
    for (const Points& outline : outlines) all.insert(all.end(), outline.begin(), outline.end());
    const Box bounds = BoundsOf(all).Grown(4 * texel);
    const Vec corner = bounds.pose.at - bounds.size * 0.5;
    const Vec texels = (bounds.size + reach) * (1 / texel);

    const std::shared_ptr<cairo_surface_t> mask(
        cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(texels.x) + 1,
                                   static_cast<int>(texels.y) + 1),
        cairo_surface_destroy);
    const std::shared_ptr<cairo_t> small(cairo_create(mask.get()), cairo_destroy);
    cairo_scale(small.get(), 1 / texel, 1 / texel);
    // At least one, so the division below holds. Copy 0 lies under the thing itself and the last
    // one at full reach; height 30 gives 16 steps of 1.875.
    const int copies = static_cast<int>(height / kShadowStep) + 1;
    for (const Points& outline : outlines) {
        for (int copy = 0; copy <= copies; ++copy) {
            TracePoints(small.get(), outline, reach * (double(copy) / copies) - corner);
            cairo_fill(small.get());
        }
    }
    Soften(mask.get());

    Shifted(corner, [&] {
        cairo_scale(canvas_, texel, texel);
        // Opacity is applied once, to the finished mask, so overlapping outlines and copies do not
        // add up to a darker shadow.
        Use(Fade(Colour("shadow"), opacity));
        cairo_mask_surface(canvas_, mask.get(), 0, 0);
    });
}

void Brush::Within(const Region& region, const std::function<void()>& draw) {
    if (region.IsEmpty()) return;
    cairo_save(canvas_);
    Trace(region);
    cairo_clip(canvas_);
    draw();
    cairo_restore(canvas_);
}

void Brush::Shifted(Vec offset, const std::function<void()>& draw) {
    cairo_save(canvas_);
    cairo_translate(canvas_, offset.x, offset.y);
    draw();
    cairo_restore(canvas_);
}

}  // namespace levelgen
