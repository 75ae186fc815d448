#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/core/image.hpp"

namespace bake {

/// Captioned pictures laid out in rows, for a person to judge.
class ContactSheet {
public:
    /// `zoom` is the sheet's pixels per unit.
    explicit ContactSheet(double zoom = 1) : zoom_(zoom) {}

    void Add(std::string caption, Image image);
    /// Writes `<stem>.png`, and `<stem>_2.png` and so on when one page is not enough. Writes nothing when
    /// empty.
    void Write(const std::filesystem::path& stem) const;

private:
    struct Entry {
        std::string caption;
        Image image;
    };

    double zoom_;
    std::vector<Entry> entries_;
};

}  // namespace bake
