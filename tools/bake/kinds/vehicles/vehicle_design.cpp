/*
 * Turns one vehicle's settings into its outline, lamps, exhausts and picture. The constructor
 * first fills in the settings that follow from others, then validates the whole, and the getters
 * read the same settings map on each call. Lengths are measured from the middle of the body, with
 * h as half the length and w as half the width.
 */
#include "bake/kinds/vehicles/vehicle_design.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr const char* kPictureFolder = "vehicles";

// In units.
constexpr int kEndMargin = 3;
constexpr int kSideMargin = 5;
constexpr int kTowBallReach = 4;
constexpr int kTyreBulge = 1;
constexpr int kCouplingHalfWidth = 2;
constexpr int kExhaustFromSide = 10;
constexpr double kRearLampInset = 2.4;

/// How much of a rounded corner the outline's straight cut takes off, so that it runs just inside the curve.
constexpr double kCornerCut = 0.46;

// Halves go away from zero, 2.5 to 3 and -2.5 to -3, so mirrored points stay mirrored.
int Round(double value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

VehicleDesign::VehicleDesign(Variables settings, std::string drawing, SourceLocation where)
    : settings_(std::move(settings)), drawing_(std::move(drawing)), where_(std::move(where)) {
    Blaming([this] { return where_; }, [this] { DeriveSettings(); });
    // Must follow DeriveSettings, because the rules read h, w and hitch.
    Validate();
}

const std::string& VehicleDesign::GetText(const std::string& setting) const {
    const auto found = settings_.find(setting);
    if (found == settings_.end()) throw SourceError(where_, fmt::format("the vehicle has no '{}'", setting));
    return found->second;
}

int VehicleDesign::GetNumber(const std::string& setting) const {
    return Blaming([this] { return where_; }, [&] { return Round(ToNumber(GetText(setting))); });
}

bool VehicleDesign::IsTrailer() const {
    return IsTrue(GetText("towed"));
}

// Starts at the front left and goes round by the right side. The nose and tail points hold cut
// sizes, not positions: x along the body, y across it. With h 40, w 18, nose 10 and noseWidth 8
// the cuts are 5 and 4, so the front runs from (40, -14) to (40, 14) and the right side starts at
// (35, 18).
std::vector<BodyPoint> VehicleDesign::GetOutline() const {
    const int h = GetNumber("h");
    const int w = GetNumber("w");
    const auto cut = [this](const char* corner) {
        // A cut of 0 would merge two corners or line up three, and the strict test in Validate
        // would refuse the outline.
        return std::max(1, Round(GetNumber(corner) * kCornerCut));
    };
    const int drawbar = GetNumber("drawbar");
    // With a drawbar the front narrows to the coupling, from y -2 to 2, and reaches full width one
    // drawbar length behind the tip.
    const BodyPoint nose = drawbar > 0 ? BodyPoint{drawbar, w - kCouplingHalfWidth}  //
                                       : BodyPoint{cut("nose"), cut("noseWidth")};
    const BodyPoint tail{cut("tail"), cut("tailWidth")};
    return {{h, nose.y - w},  {h, w - nose.y},  {h - nose.x, w},  {tail.x - h, w},
            {-h, w - tail.y}, {-h, tail.y - w}, {tail.x - h, -w}, {h - nose.x, -w}};
}

std::array<BodyPoint, 4> VehicleDesign::GetLamps() const {
    const int front = GetNumber("frontLampX");
    const int rear = GetNumber("rearLampX");
    const int side = GetNumber("lampY");
    return {{{front, -side}, {front, side}, {rear, -side}, {rear, side}}};
}

std::vector<BodyPoint> VehicleDesign::GetExhausts() const {
    const int x = -GetNumber("h") - 1;
    const int y = GetNumber("w") - kExhaustFromSide;
    std::vector<BodyPoint> pipes = {{x, y}, {x, -y}};
    // The right pipe comes first, so a single exhaust sits on the right. An electric vehicle has
    // none, and its exhausts setting is not read.
    pipes.resize(GetText("engine") == "electric" ? 0 : std::clamp(GetNumber("exhausts"), 0, 2));
    return pipes;
}

int VehicleDesign::GetPictureWidth() const {
    return GetNumber("length") + 2 * kEndMargin;
}

int VehicleDesign::GetPictureHeight() const {
    return GetNumber("width") + 2 * kSideMargin;
}

Picture VehicleDesign::Draw(const ArtLibrary& art) const {
    const int width = GetPictureWidth();
    const int height = GetPictureHeight();
    // The halves are exact because Validate demands an even length and width: a length of 80 gives
    // a picture 86 wide with its middle at 43.
    const std::string centred = fmt::format(R"(<g at="{} {}">{}</g>)", width / 2, height / 2, drawing_);
    return {.name = GetName(),
            .folder = kPictureFolder,
            .width = width,
            .height = height,
            .svg = art.Compose(centred, width, height, settings_, where_),
            .where = where_};
}

void VehicleDesign::DeriveSettings() {
    const auto number = [this](const char* setting) { return ToNumber(GetText(setting)); };
    const auto derive = [this](const char* setting, double value) {
        // emplace keeps a value that the sources already set, so a derived one is merely a
        // default. A trailer depends on this to place its own hitch.
        settings_.emplace(setting, FormatNumber(value));
    };
    const double h = number("length") / 2;
    const double w = number("width") / 2;
    derive("h", h);
    derive("w", w);
    derive("hitch", -h - kTowBallReach);
    // The tyres' outer edges stand one unit outside the body: w 18 and wheelWidth 6 give a track
    // of 32, and 16 + 3 is 19.
    derive("track", 2 * (w + kTyreBulge) - number("wheelWidth"));
    derive("frontLampX", h - number("lampInset"));
    derive("rearLampX", kRearLampInset - h);
    derive("lampY", w - number("lampSide"));
    settings_.emplace("roof", GetText("paint"));
}

void VehicleDesign::Validate() const {
    const auto require = [this](bool holds, const char* rule) {
        if (!holds) throw SourceError(where_, fmt::format("{}: {}", GetName(), rule));
    };
    require(GetNumber("length") % 2 == 0 && GetNumber("width") % 2 == 0, "length and width must be even");
    require(GetNumber("speed") > 0, "the speed must be positive");
    require(GetNumber("rearAxle") < 0, "the rear axle must be behind the middle");
    require(IsTrailer() || GetNumber("frontAxle") > 0, "the front axle must be ahead of the middle");
    // The derived hitch lies behind the tail and is negative, so a trailer has to state a positive
    // one itself.
    require((GetNumber("hitch") > 0) == IsTrailer(),
            "the hitch is ahead of a trailer and behind anything else");

    const std::vector<BodyPoint> outline = GetOutline();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const BodyPoint a = outline[i];
        const BodyPoint b = outline[(i + 1) % outline.size()];
        const BodyPoint c = outline[(i + 2) % outline.size()];
        // The cross product of two successive edges is positive where the outline turns clockwise
        // on the screen. Cuts that overlap turn an edge round: with h 10 and cuts of 12 at both
        // ends, the side would run from x -2 to 2 and the product falls below zero. The modulo
        // brings the closing corners into the test.
        require((b.x - a.x) * (c.y - b.y) > (b.y - a.y) * (c.x - b.x),
                "the corners are too large for the body");
    }
}

}  // namespace bake
