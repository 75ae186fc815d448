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

/// Where a colour that multiplies the finished picture of an opaque target goes instead while a pixel is
/// drawn with this blend: into the drawn colour (`Source`), nowhere, since the drawn colour only scales
/// what is beneath (`Destination`), or it cannot go in (`None`). Blending is linear in the colours, so a
/// multiplier laid over the whole stack equals one folded into every layer this way, as long as no sum is
/// cut off at 1 (which a premultiplied colour drawn over what it lets through never reaches) and the target
/// stays opaque (see KeepsTargetOpaque).
enum class MultiplierFold { Source, Destination, None };

constexpr MultiplierFold GetMultiplierFold(const BlendState& blend) {
    // With the target's alpha at 1, its factors are constants too.
    const Blend onto = blend.colorDestination;
    if (onto != Blend::Zero && onto != Blend::InverseSourceAlpha && onto != Blend::InverseDestinationAlpha)
        return MultiplierFold::None;
    switch (blend.colorSource) {
        case Blend::One:
        case Blend::Zero:
        case Blend::SourceAlpha:
        case Blend::DestinationAlpha:
        case Blend::InverseDestinationAlpha: return MultiplierFold::Source;
        case Blend::DestinationColor: return MultiplierFold::Destination;
        default: return MultiplierFold::None;
    }
}

/// Whether a target of alpha 1 keeps it, whatever the alpha drawn.
constexpr bool KeepsTargetOpaque(const BlendState& blend) {
    const Blend onto = blend.alphaDestination;
    if (onto == Blend::One || onto == Blend::DestinationAlpha) return true;
    return onto == Blend::InverseSourceAlpha &&
           (blend.alphaSource == Blend::One || blend.alphaSource == Blend::DestinationAlpha);
}

}  // namespace framework
