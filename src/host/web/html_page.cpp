/*
 * Lays out and draws HTML with litehtml, which calls back into `Container` for fonts, images,
 * style sheets and drawing. Building a page parses it, renders it, then adds line breaks before
 * parted links and renders again until no link moves. Sizes, text and link boxes are read from
 * that last layout. Addresses found in the page are resolved against the page's own and looked up
 * through the caller's finder. The two functions at the end build throwaway pages just to measure
 * a fragment.
 */
#include "host/web/html_page.hpp"

#include <litehtml.h>
#include <litehtml/el_break.h>
#include <litehtml/el_text.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/line_breaking.hpp"
#include "base/strings.hpp"
#include "base/utf8.hpp"
#include "host/net/url.hpp"
#include "host/views/text_layout.hpp"

namespace host {
namespace {

constexpr int kDefaultFontSize = 18;  // points
constexpr int kLargestFontSize = 400;
// Weights from 600 up are drawn bold and lighter ones normal, since `TextLayout` knows just these
// two.
constexpr int kBoldWeight = 600;
constexpr int kLargestImageSide = 2048;
// Bounds the work for one background: a tiny tile on a large area ends after this many images.
constexpr int kMostTiles = 256;
/// Those of the base style's body, on both sides.
constexpr float kBodyMargins = 2 * 16;

/// The layout ends a line at a break only where the break is shown as a block.
constexpr const char* kLineBreakStyle = "display: block";

// litehtml takes the look of the tags from this sheet; without it a `p` would not even be a block.
// The body's margin and `kBodyMargins` must change together, or measured heights come out wrong.
// Links are styled by `a[href]`, the same selector by which the code below finds them.
constexpr const char* kBaseStyle = R"(
    html, body, div, p, h1, h2, h3, h4, ul, ol, hr, header, footer, main, section, article, center { display: block }
    head, title, meta, link, style, script { display: none }
    body { margin: 16px; color: #504846; line-height: 1.4 }
    p, ul, ol, h1, h2, h3, h4 { margin: 0.7em 0 }
    h1 { font-size: 1.7em } h2 { font-size: 1.3em } h3 { font-size: 1.1em }
    h1, h2, h3, h4, b, strong, th { font-weight: bold }
    a[href] { color: #1c7fc4; text-decoration: underline }
    center { text-align: center }
    ul, ol { padding-left: 1.6em } li { display: list-item }
    hr { border-top: 1px solid #b3acb2 }
    br { display: block } img { display: inline-block }
    table { display: table; border-collapse: separate } tbody { display: table-row-group }
    tr { display: table-row } td, th { display: table-cell; padding: 2px; vertical-align: middle }
)";

Color ToColor(litehtml::web_color color) {
    return Color(color.red, color.green, color.blue) * (static_cast<float>(color.alpha) / 255);
}

Box ToBox(const litehtml::position& at) {
    return {static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(at.width),
            static_cast<float>(at.height)};
}

// The handle is the address that `HtmlPage::Draw` gives to the document, so it is good just for
// the length of that call.
Canvas& ToCanvas(litehtml::uint_ptr handle) {
    return *reinterpret_cast<Canvas*>(handle);  // NOLINT(performance-no-int-to-ptr): the library's way
}

/// The width of the lines in the block that holds an inline element.
int GetLineWidth(const litehtml::element::ptr& element) {
    litehtml::element::ptr block = element->parent();
    while (block && block->get_display() == litehtml::display_inline) block = block->parent();
    // With no block around it the answer is 0, so that a link with any width counts as too wide
    // and is left as it is.
    return block ? block->get_placement().width : 0;
}

bool IsText(const litehtml::element::ptr& element) {
    return dynamic_cast<const litehtml::el_text*>(element.get()) != nullptr;
}

bool IsWord(const litehtml::element::ptr& element) {
    // litehtml's spaces are text elements too, so the type alone does not tell a word from a
    // space.
    return IsText(element) && !element->is_white_space();
}

std::u32string GetCodePoints(const litehtml::element::ptr& element) {
    std::string text;
    element->get_text(text);
    std::u32string codePoints;
    for (std::string_view rest = text; !rest.empty();) codePoints += TakeCodePoint(rest);
    return codePoints;
}

/// Whether a line may not end between two neighbouring words, as between a word and the comma after it.
bool AreGlued(const litehtml::element::ptr& before, const litehtml::element::ptr& after) {
    if (!IsWord(before) || !IsWord(after)) return false;
    const std::u32string first = GetCodePoints(before);
    const std::u32string second = GetCodePoints(after);
    // Only the two characters that meet are asked about: for `end` before a comma these are `d`
    // and the comma. A piece without text is glued to nothing.
    return !first.empty() && !second.empty() && !CanBreakBetween(first.back(), second.front());
}

/// A link with the words glued to it on either side, such as the comma after it, in the order of the line:
/// the pieces of text that a line should not part. Empty for a link that holds more than text.
std::vector<litehtml::element::ptr> GetUnbreakable(const litehtml::element::ptr& anchor) {
    std::vector<litehtml::element::ptr> pieces;
    for (int index = 0; index < static_cast<int>(anchor->get_children_count()); ++index) {
        // A nested element, such as bold text or an image, gives the empty answer that makes
        // `KeepLinksWhole` pass the link over.
        if (!IsText(anchor->get_child(index))) return {};
        pieces.push_back(anchor->get_child(index));
    }
    if (pieces.empty()) return {};
    const litehtml::element::ptr parent = anchor->parent();
    // The search has no end of its own: the anchor must have a parent and be among its children.
    // The caller checks for the parent.
    int at = 0;
    while (parent->get_child(at) != anchor) ++at;
    // Each word found becomes the new front, so the next is tested against it and not against the
    // link. With a bracket and a quote before the link, the quote is tested against the link, then
    // the bracket against the quote. A space ends the run.
    for (int before = at - 1; before >= 0 && AreGlued(parent->get_child(before), pieces.front()); --before)
        pieces.insert(pieces.begin(), parent->get_child(before));
    const auto count = static_cast<int>(parent->get_children_count());
    for (int after = at + 1; after < count && AreGlued(pieces.back(), parent->get_child(after)); ++after)
        pieces.push_back(parent->get_child(after));
    return pieces;
}

/// Puts a line break into `parent` before its child `first`.
void BreakBefore(const litehtml::element::ptr& parent, const litehtml::element::ptr& first) {
    // The tree is only appended to here, so all children are taken out and put back in order: [a,
    // b, c] with `first` as b becomes [a, break, b, c]. The copied pointers keep the children
    // alive while they are out of the tree.
    std::vector<litehtml::element::ptr> children;
    children.reserve(parent->get_children_count());
    for (int index = 0; index < static_cast<int>(parent->get_children_count()); ++index)
        children.push_back(parent->get_child(index));
    for (const auto& child : children) parent->removeChild(child);
    for (const auto& child : children) {
        if (child == first) {
            const auto lineBreak = std::make_shared<litehtml::el_break>(parent->get_document());
            lineBreak->set_attr("style", kLineBreakStyle);
            lineBreak->parse_attributes();
            parent->appendChild(lineBreak);
            // Styles are parsed after the break has joined its parent, because inherited values
            // are looked up through the parent. The style attribute has to be set before this.
            lineBreak->parse_styles(false);
        }
        parent->appendChild(child);
    }
}

/// A link that fits on a line is read as one: where a line would part it, or part it from a word glued to it,
/// the line breaks before it instead. A link wider than its line, or with more than text in it, keeps the
/// breaks that it gets. Says whether any line changed, and the page must be laid out again.
bool KeepLinksWhole(litehtml::document& document, litehtml::document_container& container,
                    std::vector<litehtml::element::ptr>& moved) {
    // Places are those of the last render. Breaks added in this pass show in them once the caller
    // has rendered again.
    bool changed = false;
    for (const auto& anchor : document.root()->select_all("a[href]")) {
        // One that starts a line and still parts is not helped by another break.
        if (std::ranges::count(moved, anchor) > 0) continue;
        const std::vector<litehtml::element::ptr> pieces =
            anchor->have_parent() ? GetUnbreakable(anchor) : std::vector<litehtml::element::ptr>();
        if (pieces.empty()) continue;
        bool parted = false;
        int width = 0;
        std::optional<int> line;
        for (const auto& piece : pieces) {
            std::string text;
            piece->get_text(text);
            width += container.text_width(text.c_str(), piece->get_font());
            // A space adds to the width, but where it lies does not decide whether the link is
            // parted.
            if (piece->is_white_space()) continue;
            if (!line) line = piece->get_placement().y;
            // Words are on one line when their tops agree: tops of 40, 40 and 65 mean that the
            // link is parted.
            parted = parted || piece->get_placement().y != *line;
        }
        // Pieces of 700 in all cannot stay together on a line of 500, wherever they start, so a
        // break would gain nothing.
        if (!parted || width > GetLineWidth(anchor)) continue;
        // With a word glued in front, the break goes before that word. Otherwise it goes before
        // the anchor itself and not before its first piece, which is a child of the anchor and not
        // of the parent that `BreakBefore` works on.
        const litehtml::element::ptr first = pieces.front()->parent() == anchor ? anchor : pieces.front();
        BreakBefore(anchor->parent(), first);
        moved.push_back(anchor);
        changed = true;
    }
    return changed;
}

litehtml::context& GetContext() {
    static litehtml::context context;
    // The static's initialiser loads the sheet once, on the first call, and all pages share the
    // result.
    [[maybe_unused]] static const bool loaded = (context.load_master_stylesheet(kBaseStyle), true);
    return context;
}

}  // namespace

// What the document asks of its host. The public members are shared with `HtmlPage`, which stores
// the document here and collects the clicked address.
class HtmlPage::Container final : public litehtml::document_container {
public:
    Container(std::string url, Vector2 viewport, ResourceFinder findResource)
        : url(std::move(url)), viewport(viewport), findResource_(std::move(findResource)) {}
    // The document calls its container while it is being destroyed, so it has to go while this
    // object is still whole.
    virtual ~Container() { document.reset(); }

    std::string url;
    Vector2 viewport;
    litehtml::document::ptr document;
    std::optional<std::string> clicked;

private:
    struct Font {
        float size;
        bool bold;
        bool underlined;
    };

    // Looks an address up once and keeps the outcome, also a failed one, so a missing or
    // unreadable image answers null without another try. The pointer stays good when more images
    // are added, as a map does not move its entries.
    const Image* FindImage(const char* source) {
        const std::string address = Url::Resolve(url, source);
        const auto [place, added] = images_.try_emplace(address);
        if (added) {
            const std::string* bytes = findResource_(address);
            if (bytes) place->second = DecodeImage(*bytes, kLargestImageSide);
        }
        return place->second ? &*place->second : nullptr;
    }

    // The handle must be one that `create_font` gave out: handle 1 reads the first font.
    TextLayout Shape(const char* text, litehtml::uint_ptr font) const {
        return {text, fonts_[font - 1].size, fonts_[font - 1].bold};
    }

    litehtml::uint_ptr create_font(const char*, int size, int weight, litehtml::font_style,
                                   unsigned decoration, litehtml::font_metrics* metrics) override {
        fonts_.push_back({static_cast<float>(std::clamp(size, 1, kLargestFontSize)), weight >= kBoldWeight,
                          (decoration & litehtml::font_decoration_underline) != 0});
        // The font is stored before it is measured because `Shape` looks it up by its handle,
        // which is now the count of fonts.
        const TextLayout sample = Shape("x", fonts_.size());
        metrics->height = static_cast<int>(std::ceil(sample.GetSize().y));
        metrics->ascent = PANGO_PIXELS(pango_layout_get_baseline(sample.Get()));
        // The descent is what is left over, so that it and the ascent add up to the height despite
        // the rounding: 22 with a baseline at 17 leaves 5.
        metrics->descent = metrics->height - metrics->ascent;
        metrics->x_height = metrics->height / 2;
        // Spaces in an underlined font are drawn too, so the line runs on between the words.
        metrics->draw_spaces = fonts_.back().underlined;
        return fonts_.size();
    }

    int text_width(const char* text, litehtml::uint_ptr font) override {
        // The layout works in whole pixels, so each piece is rounded by itself: 30.4 becomes 30
        // and 30.6 becomes 31.
        return static_cast<int>(std::lround(Shape(text, font).GetSize().x));
    }

    void draw_text(litehtml::uint_ptr handle, const char* text, litehtml::uint_ptr font,
                   litehtml::web_color color, const litehtml::position& at) override {
        cairo_t* context = ToCanvas(handle).GetContext();
        cairo_set_source_rgba(context, color.red / 255.0, color.green / 255.0, color.blue / 255.0,
                              color.alpha / 255.0);
        cairo_move_to(context, at.x, at.y);
        pango_cairo_show_layout(context, Shape(text, font).Get());
        // Drops the current point left by the move, so that it does not become part of the next
        // path.
        cairo_new_path(context);
        const Box box = ToBox(at);
        // The underline is one unit high and starts two above the bottom: a box from 100 to 122
        // has it from 120 to 121.
        if (fonts_[font - 1].underlined)
            ToCanvas(handle).Fill({box.x, box.GetBottom() - 2, box.width, 1}, ToColor(color));
    }

    void draw_list_marker(litehtml::uint_ptr handle, const litehtml::list_marker& marker) override {
        ToCanvas(handle).Fill(ToBox(marker.pos), ToColor(marker.color), static_cast<float>(marker.pos.width));
    }

    void load_image(const char* source, const char*, bool) override { FindImage(source); }

    void get_image_size(const char* source, const char*, litehtml::size& size) override {
        const Image* image = FindImage(source);
        // Pixels are divided by the density, so 200 pixels at a density of 2 take up 100. An image
        // that was not found takes up no room.
        size.width = image ? static_cast<int>(static_cast<float>(image->width) / image->density) : 0;
        size.height = image ? static_cast<int>(static_cast<float>(image->height) / image->density) : 0;
    }

    void draw_background(litehtml::uint_ptr handle, const litehtml::background_paint& paint) override {
        Canvas& canvas = ToCanvas(handle);
        const Box area = ToBox(paint.clip_box);
        // The top left corner's radius stands for all four.
        const auto radius = static_cast<float>(paint.border_radius.top_left_x);
        if (paint.color.alpha > 0) canvas.Fill(area, ToColor(paint.color), radius);
        const Image* image = paint.image.empty() ? nullptr : FindImage(paint.image.c_str());
        // Sizes of zero must leave here, since the tile's sides are divisors below.
        if (!image || paint.image_size.width <= 0 || paint.image_size.height <= 0) return;

        const Canvas::Scope clipped(canvas, area, true);
        const Vector2 tile(paint.image_size.width, paint.image_size.height);
        // Positions inside the scope count from the area's corner: an image placed at 30 in an
        // area that starts at 20 is drawn at 10.
        const Vector2 first = Vector2(paint.position_x, paint.position_y) - area.GetOrigin();
        const bool across = paint.repeat == litehtml::background_repeat_repeat ||
                            paint.repeat == litehtml::background_repeat_repeat_x;
        const bool down = paint.repeat == litehtml::background_repeat_repeat ||
                          paint.repeat == litehtml::background_repeat_repeat_y;
        // Rounded up so that a partial tile fills the rest: an area 100 wide with tiles of 30
        // needs 4 columns. A direction that does not repeat gets one.
        const int columns = across ? std::max(1, static_cast<int>(std::ceil(area.width / tile.x))) : 1;
        const int rows = down ? std::max(1, static_cast<int>(std::ceil(area.height / tile.y))) : 1;
        // Goes row by row: with 4 columns, index 5 is the second tile of the second row.
        for (int index = 0; index < kMostTiles && index / columns < rows; ++index) {
            const Vector2 at = first + tile * Vector2(index % columns, index / columns);
            canvas.DrawImage(*image, {at.x, at.y, tile.x, tile.y}, radius);
        }
    }

    void draw_borders(litehtml::uint_ptr handle, const litehtml::borders& borders,
                      const litehtml::position& at, bool) override {
        Canvas& canvas = ToCanvas(handle);
        const Box box = ToBox(at);
        const auto width = [](const litehtml::border& side) {
            // The styles for no border and a hidden one come first in the enumeration, so whatever
            // is greater is visible. A width of 0 takes that side out of the drawing below.
            return side.style > litehtml::border_style_hidden ? static_cast<float>(side.width) : 0;
        };
        // A rounded box is drawn as one outline, with the top side's width, colour and radius for
        // all sides. Without a visible top side nothing is drawn.
        if (borders.radius.top_left_x > 0) {
            if (width(borders.top) > 0)
                canvas.Outline(box.Inset(width(borders.top) / 2), ToColor(borders.top.color),
                               width(borders.top), static_cast<float>(borders.radius.top_left_x));
            return;
        }
        // Square sides are filled one by one and overlap at the corners, where the later fill lies
        // on top.
        canvas.Fill({box.x, box.y, box.width, width(borders.top)}, ToColor(borders.top.color));
        canvas.Fill({box.x, box.y, width(borders.left), box.height}, ToColor(borders.left.color));
        canvas.Fill({box.x, box.GetBottom() - width(borders.bottom), box.width, width(borders.bottom)},
                    ToColor(borders.bottom.color));
        canvas.Fill({box.GetRight() - width(borders.right), box.y, width(borders.right), box.height},
                    ToColor(borders.right.color));
    }

    void on_anchor_click(const char* target, const litehtml::element::ptr&) override {
        // Called by the document from within `FindLink`, which takes the address out again.
        clicked = Url::Resolve(url, target);
    }

    /// The page's words are what a line may not break: a line ends at a space, and in Chinese and Japanese
    /// also between two characters, as in the game's own texts.
    void split_text(const char* text, const std::function<void(const char*)>& onWord,
                    const std::function<void(const char*)>& onSpace) override {
        std::string word;
        char32_t last = 0;
        const auto endWord = [&] {
            if (!word.empty()) onWord(word.c_str());
            word.clear();
        };
        for (std::string_view rest = text; !rest.empty();) {
            const char32_t character = TakeCodePoint(rest);
            if (character == U' ' || character == U'\t' || character == U'\n' || character == U'\r' ||
                character == U'\f') {
                // The word before a space is handed over first, to keep the order of the text.
                // Each space goes out on its own: two in a row make two calls.
                endWord();
                std::string space;
                AppendUtf8(space, character);
                onSpace(space.c_str());
            } else {
                // A space empties the word, so when the word is not empty, `last` is its latest
                // character.
                if (!word.empty() && CanBreakBetween(last, character)) endWord();
                AppendUtf8(word, character);
            }
            last = character;
        }
        // The last word has no space behind it to end it.
        endWord();
    }

    void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override {
        // Other transforms, such as capitalising, leave the text as it is.
        if (transform == litehtml::text_transform_uppercase) text = ToUpper(text);
        if (transform == litehtml::text_transform_lowercase) text = ToLower(text);
    }

    void import_css(litehtml::tstring& text, const litehtml::tstring& source, litehtml::tstring&) override {
        // Each sheet once, or one that imports itself would never end.
        const std::string address = Url::Resolve(url, source);
        const std::string* bytes =
            std::ranges::count(sheets_, address) == 0 ? findResource_(address) : nullptr;
        // Noted even when nothing was found, so a missing sheet is asked for once. The text is
        // then left as it came.
        sheets_.push_back(address);
        if (bytes) text = *bytes;
    }

    void get_client_rect(litehtml::position& client) const override {
        client = {0, 0, static_cast<int>(viewport.x), static_cast<int>(viewport.y)};
    }

    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = static_cast<int>(viewport.x);
        media.height = media.device_height = static_cast<int>(viewport.y);
    }

    // 12 points make 16 pixels. The product is taken in 64 bits, so a huge size from a page cannot
    // overflow before the division.
    int pt_to_px(int size) const override { return static_cast<int>(std::int64_t{size} * 4 / 3); }
    int get_default_font_size() const override { return kDefaultFontSize; }
    const char* get_default_font_name() const override { return kFontFamily; }
    void get_language(litehtml::tstring& language, litehtml::tstring&) const override { language = "en"; }

    // What a small page can do without. A page's own base address is ignored, so that it stays in its folder.
    void delete_font(litehtml::uint_ptr) override {}
    void set_caption(const char*) override {}
    void set_base_url(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void set_cursor(const char*) override {}
    void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
    void del_clip() override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override {
        // Null tells litehtml to make its own element for the tag.
        return nullptr;
    }

    ResourceFinder findResource_;
    std::deque<Font> fonts_;  // a font's handle is its index plus one
    std::map<std::string, std::optional<Image>> images_;
    std::vector<std::string> sheets_;
};

HtmlPage::HtmlPage(const std::string& html, std::string url, Vector2 viewport, ResourceFinder findResource)
    : container_(std::make_unique<Container>(std::move(url), viewport, std::move(findResource))) {
    // Parsing already calls the container, which therefore exists first. Its `document` is still
    // null during those calls, so they must not use it.
    container_->document = litehtml::document::createFromUTF8(html.c_str(), container_.get(), &GetContext());
    container_->document->render(static_cast<int>(viewport.x));
    // Every pass moves one link at least, and each only once.
    std::vector<litehtml::element::ptr> moved;
    // A new break moves what follows it, so the page is rendered before places are read again.
    while (KeepLinksWhole(*container_->document, *container_, moved))
        container_->document->render(static_cast<int>(viewport.x));
}

// Defined here, where `Container` is a complete type, as the owning pointer needs to delete it.
HtmlPage::~HtmlPage() = default;

Vector2 HtmlPage::GetSize() const {
    return {container_->document->width(), container_->document->height()};
}

std::string HtmlPage::GetText() const {
    std::string text;
    // Taking the body alone leaves out the title and whatever else is in the head.
    if (const auto body = container_->document->root()->select_one("body")) body->get_text(text);
    return text;
}

void HtmlPage::Draw(Canvas& canvas, const Box& visible) {
    // The casts cut fractions off, so one is added to each side's length: a height of 100.5
    // becomes 101.
    const litehtml::position clip(static_cast<int>(visible.x), static_cast<int>(visible.y),
                                  static_cast<int>(visible.width) + 1, static_cast<int>(visible.height) + 1);
    container_->document->draw(reinterpret_cast<litehtml::uint_ptr>(&canvas), 0, 0, &clip);
}

std::vector<HtmlPage::Link> HtmlPage::GetLinks() const {
    std::vector<Link> links;
    for (const auto& anchor : container_->document->root()->select_all("a[href]")) {
        // Resolved just as a click is, so the address here equals the one `FindLink` answers for
        // the same link.
        Link link{Url::Resolve(container_->url, anchor->get_attr("href", ""))};
        anchor->get_text(link.text);
        litehtml::position place = anchor->get_placement();
        if (place.width > 0) {
            // The placement is the content's box; the padding belongs to what can be clicked.
            place += anchor->get_paddings();
        } else if (anchor->get_children_count() > 0) {
            // A link inside a line has no box of its own: take its words on its first line.
            place = anchor->get_child(0)->get_placement();
            for (int index = 1; index < static_cast<int>(anchor->get_children_count()); ++index) {
                const litehtml::position word = anchor->get_child(index)->get_placement();
                // Words at 10 and 45 with widths of 30 and 20 give a box from 10 to 65. Words on
                // later lines have another top and are left out.
                if (word.y == place.y) place.width = std::max(place.width, word.right() - place.x);
            }
        }
        link.box = ToBox(place);
        links.push_back(std::move(link));
    }
    return links;
}

// Plays a press and a release at the point and lets the document find the link, which reports
// through `on_anchor_click`. The exchange empties the answer, so a later miss does not repeat an
// old address.
std::optional<std::string> HtmlPage::FindLink(Vector2 point) {
    const int x = static_cast<int>(point.x);
    const int y = static_cast<int>(point.y);
    litehtml::position::vector ignored;
    container_->document->on_lbutton_down(x, y, x, y, ignored);
    container_->document->on_lbutton_up(x, y, x, y, ignored);
    return std::exchange(container_->clicked, std::nullopt);
}

float MeasureHtmlHeight(const std::string& fragment, float width) {
    // The margins are added so that the text itself gets the asked width: 300.7 is cut to 300 and
    // makes a viewport of 332. They come off the height again below. The finder answers null, so
    // images count for nothing.
    const float viewport = std::floor(width) + kBodyMargins;
    return HtmlPage(fragment, "", {viewport, viewport}, [](const std::string&) { return nullptr; })
               .GetSize()
               .y -
           kBodyMargins;
}

float BalanceHtmlLines(const std::string& fragment, float width) {
    // Lays the whole fragment out anew for each width tried. The margins stay in these heights, as
    // they do in `height`, so the two can be compared.
    const auto heightAt = [&fragment](float narrower) {
        const float viewport = std::floor(narrower) + kBodyMargins;
        const HtmlPage page(fragment, "", {viewport, viewport}, [](const std::string&) { return nullptr; });
        // A word wider than its line sticks out of the page: so narrow is too narrow.
        return page.GetSize().x > viewport ? std::numeric_limits<float>::infinity() : page.GetSize().y;
    };
    const float height = heightAt(width);
    // When a word sticks out even at the full width, there is nothing to balance and the width is
    // answered unchanged.
    return std::isinf(height) ? width : BalanceLines(heightAt, width, height, 1);
}

}  // namespace host
