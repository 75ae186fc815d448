/*
 * Walks a tree of UI elements once and lists what a player would see as broken. Visit goes down
 * from the root and carries two things along: the nearest control or panel, which should frame the
 * texts inside it, and whether a scroll list lies above. For each text it works out the rectangle
 * that the letters take and compares it with the frame, the screen and the texts seen so far.
 * Faults come out in the order of the visit.
 */
#include "support/game/layout_faults.hpp"

#include <algorithm>
#include <iterator>
#include <optional>

#include "engine/scene/nodes/text_node.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/scroll_list.hpp"
#include "game/ui/style/placement.hpp"
#include "game/ui/style/ui_style.hpp"

namespace support {
namespace {

using namespace game;

constexpr float kTolerance = 2;
/// Of a line of text, after shrinking: three quarters of the smallest font's.
constexpr float kSmallestReadableLine = 15;
/// Of a line's height, the share above and below the letters.
constexpr float kLeading = 0.15f;

struct Box {
    Vector2 corner;
    Vector2 size;

    Vector2 GetEnd() const { return corner + size; }
    bool Contains(const Box& other) const {
        const Vector2 before = corner - other.corner;
        const Vector2 after = other.GetEnd() - GetEnd();
        // The largest overhang of the four sides decides, and a negative one means room to spare.
        // A box that reaches 2 past one side passes, 3 does not.
        return std::max({before.x, before.y, after.x, after.y}) <= kTolerance;
    }
    bool Overlaps(const Box& other) const {
        const Vector2 one = GetEnd() - other.corner;
        const Vector2 two = other.GetEnd() - corner;
        // The smallest of the four distances is how far one box must move to part them, negative
        // if they are apart already. Spans from 0 to 10 and from 7 to 20 give 3.
        return std::min({one.x, one.y, two.x, two.y}) > kTolerance;
    }
};

template <class T>
const T* As(const UiElement& element) {
    return dynamic_cast<const T*>(&element);
}

Box BoxOf(const UiElement& element) {
    Vector2 corner;
    // Positions are relative to the parent, so the sum up to the top gives the corner on the
    // screen.
    for (const UiElement* at = &element; at; at = at->GetParent()) corner += at->GetPosition();
    return {corner, element.GetSize()};
}

/// The room that the letters take, which for a wrapped text is less than its box.
Vector2 InkSize(const TextNode& node) {
    // Measured afresh without the node's wrapping, so a short text in a wide wrapped box counts
    // only its own width.
    TextNode probe(node.GetFont(), node.GetText());
    const Vector2 laidOut = node.MeasureText();
    const float line = TextNode(node.GetFont(), "").MeasureText().y;
    return Vector2(std::min(probe.MeasureText().x, laidOut.x), laidOut.y - 2 * kLeading * line) *
           node.GetScaleX();
}

const TextNode* TextNodeOf(const UiElement& element) {
    if (const auto* label = As<Label>(element)) return label->GetTextNode();
    if (const auto* button = As<CaptionedControl>(element)) return button->GetLabelNode();
    return nullptr;
}

/// The height of one of its lines, as shrunk.
float LineHeightOf(const TextNode& node) {
    return TextNode(node.GetFont(), "").MeasureText().y * node.GetScaleX();
}

std::optional<Box> TextBoxOf(const UiElement& element) {
    if (element.GetDisplayedText().empty()) return {};
    const Box box = BoxOf(element);
    if (const auto* label = As<Label>(element)) {
        const TextNode& node = *label->GetTextNode();
        const Vector2 ink = InkSize(node);
        const float height = node.MeasureText().y * node.GetScaleX();
        const float x =
            AnchorOffset(static_cast<Anchor>(label->GetHorizontalAlignment()), box.size.x - ink.x);
        const float y = AnchorOffset(static_cast<Anchor>(label->GetVerticalAlignment()), box.size.y - height);
        // The full height of the lines is what gets anchored; the letters are then centred within
        // it.
        return Box{box.corner + Vector2(x, y + (height - ink.y) / 2), ink};
    }
    if (const auto* button = As<CaptionedControl>(element)) {
        const Vector2 ink = InkSize(*button->GetLabelNode());
        return Box{box.corner + (box.size - ink) / 2 + button->GetLabelPosition(), ink};
    }
    return {};
}

class Inspection {
public:
    std::vector<std::string> Run(const UiElement& root) {
        Visit(root, nullptr, false);
        return faults_;
    }

private:
    struct Text {
        const UiElement* element;
        Box box;
        bool scrolls;
    };

    void Visit(const UiElement& element, const UiElement* frame, bool scrolls) {
        // A hidden or fully transparent element hides its whole subtree, so nothing below it is
        // checked.
        if (!element.IsSelfVisible() || element.GetOpacity() == 0) return;
        const auto* panel = As<NinePatchPanel>(element);
        const auto* button = As<TextButton>(element);
        if ((panel && !panel->GetRegion()) || (button && !button->GetRegion()))
            Report(element, "has no picture");

        const bool control = As<ClickableControl>(element);
        if (control && !scrolls) CheckOnScreen(element);
        // Set before the text check, so a button's caption is measured against the button itself,
        // while a label keeps the frame of its ancestors.
        if (control || panel) frame = &element;
        if (const auto box = TextBoxOf(element)) {
            CheckText({&element, *box, scrolls}, frame);
            if (LineHeightOf(*TextNodeOf(element)) < kSmallestReadableLine)
                Report(element, "is shrunk too small to read");
        }
        for (const auto& child : element.GetChildren())
            Visit(*child, frame, scrolls || As<ScrollList>(element));
    }

    void CheckOnScreen(const UiElement& control) {
        const Vector2 tabOverhang(0, -UiStyle::CornerButtonPosition.y);
        // A tab may stick out above the screen. With a y of -10 the box starts at -10 and is 10
        // taller, so its lower edge stays at the screen's.
        const Box allowed{-tabOverhang, ScreenSize() + tabOverhang};
        if (!allowed.Contains(BoxOf(control))) Report(control, "is off the screen");
    }

    void CheckText(const Text& text, const UiElement* frame) {
        if (frame && !BoxOf(*frame).Contains(text.box))
            Report(*text.element, "is outside " + Describe(*frame));
        if (!text.scrolls && !Box{{}, ScreenSize()}.Contains(text.box))
            Report(*text.element, "is off the screen");
        // Each pair is compared once, since a text joins the list only after its own check. The
        // later one is reported.
        for (const Text& other : texts_) {
            // A list's items pass under whatever surrounds it.
            if (other.scrolls == text.scrolls && other.box.Overlaps(text.box))
                Report(*text.element, "overlaps " + Describe(*other.element));
        }
        texts_.push_back(text);
    }

    static std::string Describe(const UiElement& element) {
        const std::string text = element.GetDisplayedText();
        return element.GetTypeName() + " \"" + (text.empty() ? element.GetName() : text) + "\"";
    }

    void Report(const UiElement& element, const std::string& fault) {
        faults_.push_back(Describe(element) + " " + fault);
    }

    std::vector<Text> texts_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> FindLayoutFaults(const UiElement& root) {
    return Inspection().Run(root);
}

std::vector<std::string> FindMissingRegions(const std::vector<std::string>& logLines) {
    std::vector<std::string> missing;
    std::ranges::copy_if(logLines, std::back_inserter(missing), [](const std::string& line) {
        return line.find("No loaded atlas has the region") != std::string::npos;
    });
    return missing;
}

}  // namespace support
