#pragma once

#include <array>
#include <string>
#include <vector>

#include "bake/core/art_library.hpp"
#include "bake/core/picture.hpp"

namespace bake {

/// Whole units from the middle of a vehicle; the nose points to +x and its right side to +y.
struct BodyPoint {
    int x = 0;
    int y = 0;
};

/// One vehicle: its settings and its drawing. The picture and the physical shape both come from the same
/// settings.
class VehicleDesign {
public:
    /// Throws a `SourceError` when the settings do not describe a vehicle that can be driven.
    VehicleDesign(Variables settings, std::string drawing, SourceLocation where);

    /// Both throw a `SourceError` when there is no such setting.
    const std::string& GetText(const std::string& setting) const;
    int GetNumber(const std::string& setting) const;

    const std::string& GetName() const { return GetText("name"); }
    const SourceLocation& GetSource() const { return where_; }
    bool IsTrailer() const;

    /// Convex, with eight corners, clockwise on the screen.
    std::vector<BodyPoint> GetOutline() const;
    /// Front left, front right, rear left, rear right.
    std::array<BodyPoint, 4> GetLamps() const;
    std::vector<BodyPoint> GetExhausts() const;

    /// The picture is larger than the outline by room for mirrors and a soft edge.
    int GetPictureWidth() const;
    int GetPictureHeight() const;
    Picture Draw(const ArtLibrary& art) const;

private:
    void DeriveSettings();
    void Validate() const;

    Variables settings_;
    std::string drawing_;
    SourceLocation where_;
};

}  // namespace bake
