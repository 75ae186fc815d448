#include "levelgen/level/start_view.hpp"

#include <algorithm>

namespace levelgen {
namespace {

constexpr Vec kView = {1024, 576};
constexpr double kPixelsPerUnit = 1.25;
constexpr Vec kScreen = {kView.x * kPixelsPerUnit, kView.y* kPixelsPerUnit};
/// The camera waits this many car lengths ahead of a car that stands.
constexpr double kLookAhead = 0.25;
/// What is closer to a control than this looks covered by it.
constexpr double kMargin = 6;
/// In screen pixels: the wheel from the lower left corner, the pedals from the lower right one.
constexpr Vec kWheelCentre = {165, 235};
constexpr double kWheelRadius = 120;
constexpr Vec kPedalsNear = {30, 130};
constexpr Vec kPedalsFar = {110, 445};
constexpr double kSampleSpacing = 4;

/// The camera's way of staying within the bounds; in a level smaller than the view it keeps to the low end.
double Confine(double centre, double low, double high) {
    return centre < low ? low : std::min(centre, std::max(low, high));
}

bool IsCovered(Vec pixel) {
    const Vec fromLowerLeft{pixel.x, kScreen.y - pixel.y};
    if (Length(fromLowerLeft - kWheelCentre) < kWheelRadius + kMargin) return true;
    const Vec fromLowerRight{kScreen.x - pixel.x, kScreen.y - pixel.y};
    return fromLowerRight.x > kPedalsNear.x - kMargin && fromLowerRight.x < kPedalsFar.x + kMargin &&
           fromLowerRight.y > kPedalsNear.y - kMargin && fromLowerRight.y < kPedalsFar.y + kMargin;
}

}  // namespace

bool IsUnderControls(const Box& bounds, const Pose& car, double carLength, const std::vector<Box>& boxes) {
    const Vec ahead = car.Moved(kLookAhead * carLength).at;
    const Vec low = bounds.pose.at - bounds.size * 0.5 + kView * 0.5;
    const Vec high = bounds.pose.at + bounds.size * 0.5 - kView * 0.5;
    const Vec corner = Vec{Confine(ahead.x, low.x, high.x), Confine(ahead.y, low.y, high.y)} - kView * 0.5;
    for (const Box& box : boxes) {
        const Points corners = box.GetCorners();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Vec from = corners[i];
            const Vec to = corners[(i + 1) % corners.size()];
            const int steps = std::max(1, static_cast<int>(Length(to - from) / kSampleSpacing));
            for (int step = 0; step < steps; ++step) {
                const Vec at = Lerp(from, to, static_cast<double>(step) / steps);
                if (IsCovered((at - corner) * kPixelsPerUnit)) return true;
            }
        }
    }
    return false;
}

}  // namespace levelgen
