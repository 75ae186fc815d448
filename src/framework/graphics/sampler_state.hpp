#pragma once

namespace framework {

/// How texels are read. Where the driver cannot wrap a size that is no power of two, it is clamped.
/// PointClamp reads the one nearest texel: for a picture whose texels land on pixels it gives what linear
/// filtering would, for about a third less of a software renderer's time.
enum class SamplerState { LinearClamp, LinearWrap, PointClamp };

}  // namespace framework
