#include "levelgen/level/start_view.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace levelgen {
namespace {

using Footprint = game::ControlsFootprint;
using game::ControlsScheme;
using game::kControlsSchemes;

/// The camera waits this many car lengths ahead of a car that stands.
constexpr double kLookAhead = 0.25;
/// What is closer to a control than this looks covered by it.
constexpr double kMargin = 6;
constexpr double kSampleSpacing = 4;

/// The camera's way of staying within the bounds; in a level smaller than the view it keeps to the low end.
double Confine(double centre, double low, double high) {
    return centre < low ? low : std::min(centre, std::max(low, high));
}

Box ToBox(const Footprint::Box& box) {
    return Box::FromCorner(box.left, box.top, box.right - box.left, box.bottom - box.top).Grown(kMargin);
}

/// A set of places on the screen, one bit each.
using Mask = std::uint64_t;

/// Every place at which some scheme shows a control in one shape of picture, and the bar, each a bit; which
/// of them each scheme shows; and which are the bar. A point is looked up once for all the schemes.
class Places {
public:
    explicit Places(const Footprint& footprint) {
        for (std::size_t i = 0; i < kControlsSchemes.size(); ++i) {
            const Footprint::Controls controls = footprint.GetControls(kControlsSchemes[i]);
            if (controls.wheel) schemes_[i] |= Add(*controls.wheel, true);
            for (const Footprint::Box& box : controls.boxes) schemes_[i] |= Add(box, false);
        }
        for (const Footprint::Box& box : footprint.GetTopBoxes()) bar_ |= Add(box, false);
    }

    /// The places that cover `at`, in the view from its top left corner.
    Mask At(Vec at) const {
        Mask mask = 0;
        for (std::size_t i = 0; i < places_.size(); ++i) {
            const Place& place = places_[i];
            const bool inside =
                place.round ? Length(at - place.box.pose.at) < place.box.size.x / 2 : place.box.Contains(at);
            if (inside) mask |= Mask{1} << i;
        }
        return mask;
    }
    Mask GetControls(std::size_t scheme) const { return schemes_[scheme]; }
    Mask GetBar() const { return bar_; }

private:
    struct Place {
        Footprint::Box edges;
        Box box;
        bool round;
    };

    Mask Add(const Footprint::Box& edges, bool round) {
        const auto same = [&](const Place& place) {
            return place.round == round && place.edges.left == edges.left && place.edges.top == edges.top &&
                   place.edges.right == edges.right && place.edges.bottom == edges.bottom;
        };
        const auto found = std::ranges::find_if(places_, same);
        if (found != places_.end()) return Mask{1} << (found - places_.begin());
        if (places_.size() == 64) throw std::logic_error("Too many places of controls to tell apart");
        places_.push_back({edges, ToBox(edges), round});
        return Mask{1} << (places_.size() - 1);
    }

    std::vector<Place> places_;
    std::array<Mask, kControlsSchemes.size()> schemes_{};
    Mask bar_ = 0;
};

const Places& GetPlaces(const Footprint& footprint) {
    static const std::vector<Places> kShipped = [] {
        std::vector<Places> all;
        for (const Footprint& shipped : game::kControlsFootprints) all.emplace_back(shipped);
        return all;
    }();
    const auto* first = game::kControlsFootprints.data();
    if (&footprint >= first && &footprint < first + game::kControlsFootprints.size())
        return kShipped[static_cast<std::size_t>(&footprint - first)];
    thread_local std::optional<Places> other;
    return other.emplace(footprint);
}

std::size_t IndexOf(const ControlsScheme& scheme) {
    return static_cast<std::size_t>(std::ranges::find(kControlsSchemes, scheme) - kControlsSchemes.begin());
}

/// Calls `visit` with points of the box, in the view whose top left corner is at `corner`, until it answers
/// true: along the box's outline, and across its inside too when `whole` is set. Answers whether one did.
template <class Visit>
bool AnySample(const Box& box, Vec corner, bool whole, const Visit& visit) {
    const auto along = [&](Vec from, Vec to) {
        const int steps = std::max(1, static_cast<int>(Length(to - from) / kSampleSpacing));
        for (int step = 0; step < steps; ++step)
            if (visit(Lerp(from, to, static_cast<double>(step) / steps) - corner)) return true;
        return false;
    };
    const Points corners = box.GetCorners();
    for (std::size_t i = 0; i < corners.size(); ++i)
        if (along(corners[i], corners[(i + 1) % corners.size()])) return true;
    if (!whole) return false;
    // Lines across the box from its first side to the side opposite.
    const int lines = static_cast<int>(Length(corners[3] - corners[0]) / kSampleSpacing);
    for (int line = 1; line < lines; ++line) {
        const double share = static_cast<double>(line) / lines;
        if (along(Lerp(corners[0], corners[3], share), Lerp(corners[1], corners[2], share))) return true;
    }
    return false;
}

/// The view's top left corner in the level while the camera aims at `aim`, within `bounds`.
Vec GetViewCorner(const Footprint& footprint, const Box& bounds, Vec aim) {
    const Vec view{Footprint::kViewWidth, footprint.viewHeight};
    const Vec low = bounds.pose.at - bounds.size * 0.5 + view * 0.5;
    const Vec high = bounds.pose.at + bounds.size * 0.5 - view * 0.5;
    return Vec{Confine(aim.x, low.x, high.x), Confine(aim.y, low.y, high.y)} - view * 0.5;
}

/// What covers the boxes in each of the schemes, in one shape of picture: as `FindAllCoveringControls`.
void AddCovers(const Footprint& footprint, const Box& bounds, Vec aim, const std::vector<Box>& boxes,
               bool whole, bool caption, bool bar, std::span<const ControlsScheme> schemes,
               std::vector<ScreenCover>& covers) {
    const Places& places = GetPlaces(footprint);
    const Vec view{Footprint::kViewWidth, footprint.viewHeight};
    const Vec corner = GetViewCorner(footprint, bounds, aim);
    const Box captionBox = ToBox(footprint.caption);
    Mask covered = 0;
    bool hiddenByCaption = false;
    for (const Box& box : boxes) {
        AnySample(box, corner, whole, [&](Vec at) {
            covered |= places.At(at);
            return false;
        });
        if (!caption || hiddenByCaption) continue;
        // The caption is see-through and leaves after a few seconds: it hides a box only where nothing of the
        // box shows beside it.
        bool underCaption = false;
        const bool shows = AnySample(box, corner, whole, [&](Vec at) {
            const bool inCaption = captionBox.Contains(at);
            underCaption = underCaption || inCaption;
            return !inCaption && at.x >= 0 && at.y >= 0 && at.x <= view.x && at.y <= view.y;
        });
        hiddenByCaption = underCaption && !shows;
    }
    for (const ControlsScheme& scheme : schemes) {
        const char* part = nullptr;
        if (covered & places.GetControls(IndexOf(scheme))) {
            part = "the controls";
        } else if (bar && (covered & places.GetBar())) {
            part = "the top bar";
        } else if (hiddenByCaption) {
            part = "the caption";
        }
        if (part) covers.push_back({&footprint, scheme, part});
    }
}

const char* NameSteering(game::ControlScheme steering) {
    switch (steering) {
        case game::ControlScheme::Wheel: return "the wheel";
        case game::ControlScheme::Slider: return "the slider";
        case game::ControlScheme::Tilt: return "tilting";
    }
    return "";
}

}  // namespace

std::string ScreenCover::DescribeScreen() const {
    std::string text =
        fmt::format("the screen of {} x {}", footprint->pictureWidth, footprint->pictureHeight);
    if (scheme == ControlsScheme{}) return text;
    return text + fmt::format(" with {} and {}{}", NameSteering(scheme.steering),
                              scheme.throttle == game::ThrottleControl::Lever ? "the lever" : "the pedals",
                              scheme.mirrored ? ", mirrored" : "");
}

CoveredShares MeasureCoveredShares(const Footprint& footprint, const Box& bounds, Vec aim, const Box& box) {
    const Places& places = GetPlaces(footprint);
    const Vec corner = GetViewCorner(footprint, bounds, aim);
    const Box caption = ToBox(footprint.caption);
    const Points corners = box.GetCorners();
    // A grid over the box's inside, a sample in the middle of each cell.
    const int across = std::max(1, static_cast<int>(Length(corners[1] - corners[0]) / kSampleSpacing));
    const int down = std::max(1, static_cast<int>(Length(corners[3] - corners[0]) / kSampleSpacing));
    std::array<int, kControlsSchemes.size()> controls{};
    std::array<int, kControlsSchemes.size()> controlsOrBar{};
    int captioned = 0;
    for (int row = 0; row < down; ++row) {
        const double v = (row + 0.5) / down;
        const Vec from = Lerp(corners[0], corners[3], v);
        const Vec to = Lerp(corners[1], corners[2], v);
        for (int column = 0; column < across; ++column) {
            const Vec at = Lerp(from, to, (column + 0.5) / across) - corner;
            captioned += caption.Contains(at);
            const Mask covered = places.At(at);
            if (covered == 0) continue;
            const bool underBar = (covered & places.GetBar()) != 0;
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const bool underControls = (covered & places.GetControls(i)) != 0;
                controls[i] += underControls;
                controlsOrBar[i] += underControls || underBar;
            }
        }
    }
    const double samples = static_cast<double>(across) * down;
    CoveredShares shares;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        shares.controls[i] = controls[i] / samples;
        shares.controlsOrBar[i] = controlsOrBar[i] / samples;
    }
    shares.caption = captioned / samples;
    return shares;
}

Vec GetRestingAim(const Pose& car, double carLength, bool backwards) {
    return car.Moved((backwards ? -kLookAhead : kLookAhead) * carLength).at;
}

std::vector<ScreenCover> FindAllCoveringControls(const Box& bounds, Vec aim, const std::vector<Box>& boxes,
                                                 bool whole, bool caption, bool bar,
                                                 std::span<const Footprint> footprints,
                                                 std::span<const ControlsScheme> schemes) {
    std::vector<ScreenCover> covering;
    for (const Footprint& footprint : footprints)
        AddCovers(footprint, bounds, aim, boxes, whole, caption, bar, schemes, covering);
    return covering;
}

ScreenCover FindCoveringControls(const Box& bounds, const Pose& car, double carLength,
                                 const std::vector<Box>& boxes, bool caption,
                                 std::span<const Footprint> footprints,
                                 std::span<const ControlsScheme> schemes) {
    const std::vector<ScreenCover> covering = FindAllCoveringControls(
        bounds, GetRestingAim(car, carLength), boxes, false, caption, true, footprints, schemes);
    return covering.empty() ? ScreenCover{} : covering.front();
}

}  // namespace levelgen
