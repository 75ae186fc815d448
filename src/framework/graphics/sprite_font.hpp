#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "framework/content/asset.hpp"
#include "framework/math/rectangle.hpp"

namespace framework {

class Texture2D;

/// The fixed-width ASCII font of the development overlays. Its file is a picture of the characters 32 to 127
/// in 16 columns and 6 rows of equal cells. Any other character shows as a question mark.
class SpriteFont : public Asset {
public:
    static constexpr const char* kFileSuffix = ".png";
    static constexpr int kColumns = 16;
    static constexpr int kRows = 6;

    explicit SpriteFont(std::shared_ptr<Texture2D> sheet);
    static std::shared_ptr<SpriteFont> FromFile(const std::filesystem::path& file);

    /// Line feeds start new lines.
    Vector2 MeasureString(std::string_view text) const;
    int GetLineSpacing() const { return cell_.y; }
    const Texture2D& GetTexture() const { return *sheet_; }

    /// Calls `visit(source rectangle, offset from the text's top left corner)` for each character.
    template <typename Visit>
    void ForEachGlyph(std::string_view text, Visit visit) const {
        Point offset;
        for (const char byte : text) {
            if (byte == '\n') {
                offset = {0, offset.y + cell_.y};
            } else if (StartsCharacter(byte)) {
                visit(GetGlyph(byte), offset);
                offset.x += cell_.x;
            }
        }
    }

    void Dispose() override;

private:
    static bool StartsCharacter(char byte);
    Rectangle GetGlyph(char character) const;

    std::shared_ptr<Texture2D> sheet_;
    Point cell_;
};

}  // namespace framework
