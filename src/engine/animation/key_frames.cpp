/*
 * Holds the blends of the key frames that are not templates. Colours and vectors go to their own
 * Lerp, while integers are eased as floats and then brought back to whole numbers.
 */
#include "engine/animation/key_frames.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

Color ColorKeyFrame::Interpolate(const Color& from, const Color& to, float progress) const {
    return Color::Lerp(from, to, progress);
}

int LinearIntKeyFrame::Interpolate(const int& from, const int& to, float progress) const {
    // From 0 to 5 at 0.5 the blend is 2.5, which the default rounding mode turns into 2.
    const double value =
        std::nearbyint(Ease(EasingKind::Linear, static_cast<float>(from), static_cast<float>(to), progress));
    // A float can round to just outside the range of an int.
    return static_cast<int>(std::clamp<double>(value, std::min(from, to), std::max(from, to)));
}

Vector3 LinearVector3KeyFrame::Interpolate(const Vector3& from, const Vector3& to, float progress) const {
    return Vector3::Lerp(from, to, progress);
}

}  // namespace engine
