#pragma once

#include <functional>
#include <optional>

#include "host/views/view.hpp"

namespace host {

class TextView : public View {
public:
    TextView(const Box& frame, std::string text, const TextStyle& style = {})
        : View(frame), text_(std::move(text)), style_(style) {}

    std::string GetText() const override { return text_; }
    void SetText(std::string text);

private:
    void Draw(Canvas& canvas) override { canvas.DrawText(text_, style_, GetBounds()); }

    std::string text_;
    TextStyle style_;
};

/// A picture that fills its frame. With insets, only its middle is stretched.
class ImageView : public View {
public:
    /// With insets the picture is stretched as a nine-patch, else it is scaled.
    ImageView(const Box& frame, Image image, std::optional<Insets> insets = {})
        : View(frame), image_(std::move(image)), insets_(insets) {}

private:
    void Draw(Canvas& canvas) override;

    Image image_;
    std::optional<Insets> insets_;
};

/// Draws whatever its function draws.
class PaintView : public View {
public:
    using Painter = std::function<void(Canvas&, const Box& bounds)>;

    PaintView(const Box& frame, Painter painter) : View(frame), painter_(std::move(painter)) {}

private:
    void Draw(Canvas& canvas) override { painter_(canvas, GetBounds()); }

    Painter painter_;
};

/// A coloured button with a caption. With a transparent colour only its caption shows.
class Button : public View {
public:
    Button(const Box& frame, std::string caption, Color color, std::function<void()> onClick);

    /// Shows a stretched picture in place of the colour.
    void SetBackground(Image image, const Insets& insets);
    void SetCaptionStyle(const TextStyle& style) { captionStyle_ = style; }
    void SetCaption(std::string caption);
    void SetColor(Color color);

    std::string GetText() const override { return caption_; }
    bool IsControl() const override { return true; }
    void OnPress(Vector2 point) override { OnDrag(point); }
    void OnDrag(Vector2 point) override { SetPressed(GetBounds().Contains(point)); }
    void OnRelease(Vector2 point) override;
    void OnActivate() override { onClick_(); }

protected:
    void Draw(Canvas& canvas) override;

private:
    void SetPressed(bool pressed);

    std::string caption_;
    TextStyle captionStyle_;
    Color color_;
    Image background_;
    Insets insets_;
    std::function<void()> onClick_;
    bool pressed_ = false;
};

/// One line that the player can type into while it has the focus.
class TextField : public View {
public:
    TextField(const Box& frame, std::string text, std::size_t longest)
        : View(frame), text_(std::move(text)), longest_(longest) {}

    /// What Enter does.
    void SetSubmitAction(std::function<void()> action) { submit_ = std::move(action); }

    std::string GetText() const override { return text_; }
    bool IsControl() const override { return true; }
    void OnActivate() override { submit_(); }
    void OnText(std::string_view text) override;
    void OnBackspace() override;

private:
    void Draw(Canvas& canvas) override;

    std::string text_;
    std::size_t longest_;
    std::function<void()> submit_ = [] {};
    bool suggestion_ = true;  // the first key replaces the text
};

/// Content that is taller than its frame, moved by dragging, the wheel or the arrows.
class ScrollView : public View {
public:
    using View::View;

    void SetScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    float GetScrollOffset() const { return offset_; }

    bool IsControl() const override { return true; }
    void OnPress(Vector2 point) override;
    void OnDrag(Vector2 point) override;
    void OnRelease(Vector2 point) override;
    bool OnArrow(Vector2 direction) override;
    bool OnScroll(float distance) override;

protected:
    virtual float GetContentHeight() const = 0;
    /// Draws in the content's coordinates; `visible` is the part that shows.
    virtual void DrawContent(Canvas& canvas, const Box& visible) = 0;
    /// A press and release without a drag, in the content's coordinates.
    virtual void OnTap(Vector2 /*point*/) {}

private:
    void Draw(Canvas& canvas) final;

    float offset_ = 0;
    Vector2 pressedAt_;
    float lastY_ = 0;
    bool dragged_ = false;
    bool scrollEnabled_ = true;
};

/// Rows of one height, each drawn by a function.
class ListView : public ScrollView {
public:
    using RowPainter = std::function<void(Canvas&, const Box& bounds, int row)>;

    ListView(const Box& frame, int rowCount, float rowHeight, RowPainter painter)
        : ScrollView(frame), rowCount_(rowCount), rowHeight_(rowHeight), painter_(std::move(painter)) {}

private:
    float GetContentHeight() const override { return static_cast<float>(rowCount_) * rowHeight_; }
    void DrawContent(Canvas& canvas, const Box& visible) override;

    int rowCount_;
    float rowHeight_;
    RowPainter painter_;
};

}  // namespace host
