#pragma once

namespace framework {

/// How texels are read. Where the driver cannot wrap a size that is no power of two, it is clamped.
enum class SamplerState { LinearClamp, LinearWrap };

}  // namespace framework
