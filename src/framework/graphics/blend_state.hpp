#pragma once

namespace framework {

enum class Blend {
    One = 0,
    Zero = 1,
    SourceColor = 2,
    InverseSourceColor = 3,
    SourceAlpha = 4,
    InverseSourceAlpha = 5,
    DestinationColor = 6,
    InverseDestinationColor = 7,
    DestinationAlpha = 8,
    InverseDestinationAlpha = 9,
};

/// How a drawn pixel is added to the one beneath it. States are long-lived constants that are passed by
/// address and compared by identity: `inline constexpr BlendState kMultiply{Blend::DestinationColor,
/// Blend::Zero};`
struct BlendState {
    Blend colorSource;
    Blend colorDestination;
    Blend alphaSource;
    Blend alphaDestination;

    constexpr BlendState(Blend source, Blend destination)
        : BlendState(source, destination, source, destination) {}
    constexpr BlendState(Blend colorFrom, Blend colorOnto, Blend alphaFrom, Blend alphaOnto)
        : colorSource(colorFrom),
          colorDestination(colorOnto),
          alphaSource(alphaFrom),
          alphaDestination(alphaOnto) {}
    BlendState(const BlendState&) = delete;
    BlendState& operator=(const BlendState&) = delete;

    /// Premultiplied alpha: the default everywhere.
    static const BlendState AlphaBlend;
    static const BlendState Opaque;
};

inline constexpr BlendState BlendState::AlphaBlend{Blend::One, Blend::InverseSourceAlpha};
inline constexpr BlendState BlendState::Opaque{Blend::One, Blend::Zero};

}  // namespace framework
