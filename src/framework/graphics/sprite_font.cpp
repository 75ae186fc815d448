/*
 * Measures and lays out text by turning each character into a cell of one sheet, with the
 * constructor fixing the cell size that every later step counts in.
 */
#include "framework/graphics/sprite_font.hpp"

#include <utility>

#include "framework/graphics/texture_2d.hpp"

namespace framework {

// The cell is computed from `sheet_`, not from the moved-out parameter, so `sheet_` must stay
// declared before `cell_`.
SpriteFont::SpriteFont(std::shared_ptr<Texture2D> sheet)
    : sheet_(std::move(sheet)), cell_{sheet_->GetWidth() / kColumns, sheet_->GetHeight() / kRows} {}

std::shared_ptr<SpriteFont> SpriteFont::FromFile(const std::filesystem::path& file) {
    return std::make_shared<SpriteFont>(Texture2D::FromFile(file));
}

Vector2 SpriteFont::MeasureString(std::string_view text) const {
    Vector2 size;
    ForEachGlyph(text, [&](const Rectangle&, Point offset) {
        // The far corner of each glyph counts, so a trailing line feed adds no height.
        size = Vector2::Max(size, (offset + cell_).ToVector2());
    });
    return size;
}

void SpriteFont::Dispose() {
    sheet_->Dispose();
}

bool SpriteFont::StartsCharacter(char byte) {
    constexpr int kKindMask = 0xc0;
    constexpr int kUtf8Continuation = 0x80;
    return (byte & kKindMask) != kUtf8Continuation;
}

Rectangle SpriteFont::GetGlyph(char character) const {
    int index = static_cast<unsigned char>(character) - ' ';
    // A two-byte character starting with 0xC3 gives 195 - 32 = 163, beyond 95, so it becomes 31:
    // column 15, row 1.
    if (index < 0 || index >= kColumns * kRows) index = '?' - ' ';
    return {index % kColumns * cell_.x, index / kColumns * cell_.y, cell_.x, cell_.y};
}

}  // namespace framework
