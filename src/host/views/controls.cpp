/*
 * Draws the host's basic controls and turns presses, drags, typing and scrolling into changes of
 * their state. Modal calls the pointer handlers with points relative to the control's own corner,
 * and a handler that changes what shows calls Invalidate rather than drawing. ScrollView keeps one
 * offset, which its drag, arrow and wheel paths change only through OnScroll, and its Draw hands
 * the subclass the part of the content to paint.
 */
#include "host/views/controls.hpp"

#include <algorithm>

#include "base/utf8.hpp"

namespace host {
namespace {

// Points.
constexpr float kCornerRadius = 12;
constexpr float kButtonLip = 4;
constexpr float kTextMargin = 14;
constexpr float kDragThreshold = 10;
constexpr float kArrowStep = 64;
constexpr float kThumbWidth = 6;

// Multiplying a colour scales its alpha too, so the alpha is put back: a share of 0.28 leaves 72%
// of the brightness and the same opacity.
Color Darker(Color color, float share) {
    Color dark = color * (1 - share);
    dark.a = color.a;
    return dark;
}

Box InsetSides(const Box& box, float margin) {
    return {box.x + margin, box.y, box.width - 2 * margin, box.height};
}

}  // namespace

void TextView::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Invalidate();
}

void ImageView::Draw(Canvas& canvas) {
    if (insets_) {
        canvas.DrawStretchedImage(image_, GetBounds(), *insets_);
    } else {
        canvas.DrawImage(image_, GetBounds());
    }
}

Button::Button(const Box& frame, std::string caption, Color color, std::function<void()> onClick)
    : View(frame),
      caption_(std::move(caption)),
      captionStyle_{.size = 24, .color = Color::White, .align = TextAlign::Centre, .shrinkToFit = true},
      color_(color),
      onClick_(std::move(onClick)) {}

void Button::SetBackground(Image image, const Insets& insets) {
    background_ = std::move(image);
    insets_ = insets;
    Invalidate();
}

void Button::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Invalidate();
}

void Button::SetColor(Color color) {
    color_ = color;
    Invalidate();
}

// The button is let go before the click runs, since the click may dismiss the modal it belongs to.
// Sliding off before the release cancels the click.
void Button::OnRelease(Vector2 point) {
    SetPressed(false);
    if (GetBounds().Contains(point)) onClick_();
}

void Button::SetPressed(bool pressed) {
    if (std::exchange(pressed_, pressed) != pressed) Invalidate();
}

void Button::Draw(Canvas& canvas) {
    Box face = GetBounds();
    if (!background_.pixels.empty()) {
        canvas.DrawStretchedImage(background_, face, insets_);
        if (pressed_ || !IsEnabled())
            canvas.Fill(face, Color::Black * (pressed_ ? 0.2f : 0.5f), kCornerRadius);
    } else if (color_.a > 0) {
        const Color color = IsEnabled() ? color_ : palette::kMist;
        canvas.Fill(face, Darker(color, 0.28f), kCornerRadius);
        // The dark fill keeps the full height, so the shorter face leaves a lip of 4 points below
        // it. A pressed face moves down over that lip, and the caption goes with it.
        face.height -= kButtonLip;
        if (pressed_) face.y += kButtonLip;
        canvas.FillGradient(face, color, Darker(color, 0.1f), kCornerRadius);
    }
    canvas.DrawText(caption_, captionStyle_, InsetSides(face, kTextMargin));
}

void TextField::OnText(std::string_view text) {
    // The first input replaces a suggestion whole, and later input is appended. The limit counts
    // code points, so no character is cut in half.
    if (std::exchange(suggestion_, false)) text_.clear();
    text_ = std::string(FirstCodePoints(text_.append(text), longest_));
    Invalidate();
}

void TextField::OnBackspace() {
    // A suggestion is deleted whole. An empty text is handled apart, because 0 - 1 would wrap
    // round to a huge length.
    const std::size_t keep =
        std::exchange(suggestion_, false) || text_.empty() ? 0 : CountCodePoints(text_) - 1;
    text_.resize(FirstCodePoints(text_, keep).size());
    Invalidate();
}

void TextField::Draw(Canvas& canvas) {
    canvas.Fill(GetBounds(), palette::kCloud, kCornerRadius);
    canvas.Outline(GetBounds(), HasFocus() ? palette::kBlue : palette::kMist, 2, kCornerRadius);
    canvas.DrawText(HasFocus() ? text_ + '|' : text_, {.size = 24, .shrinkToFit = true},
                    InsetSides(GetBounds(), kTextMargin));
}

void ScrollView::OnPress(Vector2 point) {
    pressedAt_ = point;
    lastY_ = point.y;
    dragged_ = false;
}

void ScrollView::OnDrag(Vector2 point) {
    // Once past the threshold it stays a drag until the next press, even if the finger comes back,
    // so its release is no tap.
    dragged_ = dragged_ || Vector2::Distance(point, pressedAt_) > kDragThreshold;
    // The content follows the finger: from y 100 to 80 the offset grows by 20.
    if (dragged_) OnScroll(std::exchange(lastY_, point.y) - point.y);
}

void ScrollView::OnRelease(Vector2 point) {
    if (!dragged_) OnTap({point.x, point.y + offset_});
}

bool ScrollView::OnArrow(Vector2 direction) {
    // A sideways arrow gives a distance of 0, so this returns false and Modal moves the focus
    // instead.
    return OnScroll(direction.y * kArrowStep);
}

bool ScrollView::OnScroll(float distance) {
    // Content of 500 points in a frame of 200 ends at offset 300; shorter content ends at 0 and
    // cannot move.
    const float end = scrollEnabled_ ? std::max(0.0f, GetContentHeight() - GetFrame().height) : 0;
    const float offset = std::clamp(offset_ + distance, 0.0f, end);
    if (std::exchange(offset_, offset) == offset) return false;
    Invalidate();
    return true;
}

void ScrollView::Draw(Canvas& canvas) {
    const Box bounds = GetBounds();
    {
        const Canvas::Scope clipped(canvas, bounds, true);
        // The clip is set before the shift, so it stays on the frame while the content moves under
        // it.
        const Canvas::Scope scrolled(canvas, {0, -offset_}, false);
        DrawContent(canvas, {0, offset_, bounds.width, bounds.height});
    }
    // With 200 of 500 points in view the share is 0.4: the thumb is 80 long and, at offset 300,
    // runs from 120 to 200. The minimum of 1 avoids dividing by zero.
    const float share = bounds.height / std::max(GetContentHeight(), 1.0f);
    if (scrollEnabled_ && share < 1)
        canvas.Fill({bounds.width - kThumbWidth, offset_ * share, kThumbWidth, bounds.height * share},
                    palette::kMist, kThumbWidth);
}

void ListView::DrawContent(Canvas& canvas, const Box& visible) {
    // Starts at the row that the top edge cuts: offset 130 with rows of 50 gives row 2, at y 100.
    for (int row = static_cast<int>(visible.y / rowHeight_); row < rowCount_; ++row) {
        const Box bounds{0, static_cast<float>(row) * rowHeight_, visible.width - 2 * kThumbWidth,
                         rowHeight_};
        if (bounds.y >= visible.GetBottom()) break;
        painter_(canvas, bounds, row);
    }
}

}  // namespace host
