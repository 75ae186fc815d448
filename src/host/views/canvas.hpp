#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/graphics/image.hpp"
#include "host/views/box.hpp"

// NOLINTNEXTLINE(bugprone-reserved-identifier): the library's own name, declared ahead of its header
using cairo_t = struct _cairo;

namespace host {

/// The game's colours, for what the host draws.
namespace palette {
inline constexpr Color kInk(0x50, 0x48, 0x46);
inline constexpr Color kPlum(0x46, 0x30, 0x42);
inline constexpr Color kMist(0xb3, 0xac, 0xb2);
inline constexpr Color kCloud(0xee, 0xf0, 0xf4);
inline constexpr Color kBlue(0x31, 0xa2, 0xf2);
inline constexpr Color kGreen(0x00, 0xb8, 0x00);
inline constexpr Color kGold(0xff, 0xc2, 0x1f);
}  // namespace palette

/// The game's face; the system supplies what it lacks.
inline constexpr const char* kFontFamily = "Comfortaa";

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    float size = 22;  ///< points
    Color color = palette::kInk;
    TextAlign align = TextAlign::Left;
    /// One line, made smaller until it fits its box; otherwise it wraps.
    bool shrinkToFit = false;
    /// In the middle of its box from top to bottom, not at the top.
    bool centreVertically = true;
    std::optional<Color> outline;
};

/// A stretch of a text, in bytes, that is drawn underlined in a colour of its own.
struct TextSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    Color color;
};

/// The size of a text when wrapped at `width`; 0 for no wrapping.
Vector2 MeasureText(std::string_view text, const TextStyle& style, float width = 0);

/// Draws into pixels, in points. Colours are premultiplied, as everywhere in the game.
class Canvas {
public:
    /// It starts transparent.
    Canvas(Vector2 size, float pixelsPerPoint);
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas();

    /// While it lives, drawing is relative to the box and, if asked, confined to it.
    class Scope {
    public:
        Scope(Canvas& canvas, const Box& box, bool clip);
        Scope(const Scope&) = delete;
        ~Scope();

    private:
        Canvas& canvas_;
    };

    void Fill(const Box& box, Color color, float cornerRadius = 0);
    void FillGradient(const Box& box, Color top, Color bottom, float cornerRadius = 0);
    void Outline(const Box& box, Color color, float thickness, float cornerRadius = 0);
    /// Straight strokes with round ends through the points.
    void Stroke(const std::vector<Vector2>& points, Color color, float thickness);

    void DrawImage(const Image& image, const Box& box, float cornerRadius = 0);
    /// Draws the corners as they are, stretches the edges along themselves and the middle both ways.
    void DrawStretchedImage(const Image& image, const Box& box, const Insets& insets);

    void DrawText(std::string_view text, const TextStyle& style, const Box& box,
                  const std::vector<TextSpan>& spans = {});

    Image ToImage() const;

    /// For the web view.
    cairo_t* GetContext() const { return context_; }

private:
    cairo_t* context_;
};

}  // namespace host
