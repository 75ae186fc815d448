#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bake/core/palette.hpp"
#include "levelgen/source/statement.hpp"

namespace levelgen {

/// One stroke of a prop's drawing, or a marking on the ground.
struct Figure {
    enum class Kind {
        Fill,    ///< `points` filled
        Line,    ///< `points` stroked `width` wide
        Facets,  ///< sloping faces from each edge of `points` up to the matching edge of `ridge`
        Leaves,  ///< a tree's crown within `points`
        Text,    ///< `text`, `width` high, at `origin`
    };

    Kind kind = Kind::Fill;
    std::string colour;     ///< a palette colour; `own` stands for the colour the placement chose
    std::string alternate;  ///< of every second facet
    Pose origin;
    Points points;
    Points ridge;
    std::string text;
    double width = 0;
    double dash = 0;
    double lift = 0;        ///< how high it stands above the figures before it, for its shadow
    double towardsSun = 0;  ///< a shift that does not turn with the prop, for highlights
    bool closed = false;
    bool shaded = true;
};

/// A thing that maps and levels place. Its solid shape comes from its drawing.
struct Prop {
    std::string name;
    std::vector<Figure> figures;
    std::vector<std::string> paints;  ///< the colours that `own` may stand for
    double height = 0;                ///< the length of its shadow; zero lies flat and can be driven over
    double sizeSpread = 0;            ///< placements are up to this share larger or smaller
    bool spins = false;               ///< placements face any way
    std::string glow;                 ///< the decoration that shines at its origin at night, if any
    Points hull;
    double radius = 0;

    bool IsSolid() const { return height > 0; }
};

/// A kind of ground, painted as a repeating tile.
struct Surface {
    std::string name;
    std::string colour;
    double grain = 0;   ///< strength of the fine speckle, in percent
    double mottle = 0;  ///< strength of the broad patches, in percent
    Vec slab;           ///< size of slabs, bricks or planks; zero for none
    double slabRounding = 0;
    double slabVariety = 0;  ///< in percent
    bool staggered = false;
    double stripe = 0;  ///< width of mown stripes or furrows
    std::string stripeColour;
    std::vector<const Prop*> litter;  ///< tufts, pebbles or ripples strewn over it
    int litterCount = 0;              ///< on one tile
    std::string rim;                  ///< the colour of a patch's outline, if any
    bool sunken = false;              ///< water: it gets a shore and the shadow of its banks
};

/// What stands where the drivable ground ends.
struct Edging {
    std::string colour;
    double width = 0;
    double height = 0;
    std::string dashColour;  ///< joints or warning stripes
    Vec dash;                ///< their length and the gap between them
    std::vector<const Prop*> posts;
    double postSpacing = 0;
};

/// The props, surfaces and edgings that all maps share.
class Scenery {
public:
    /// Reads the palette and `levels/scenery` of the content sources.
    explicit Scenery(const std::filesystem::path& sourceFolder);
    Scenery(const Scenery&) = delete;
    Scenery& operator=(const Scenery&) = delete;

    // `asker` is blamed for an unknown name.
    const Prop& GetProp(const std::string& name, const Statement& asker) const;
    std::vector<const Prop*> GetProps(const std::string& list, const Statement& asker) const;
    const Surface& GetSurface(const std::string& name, const Statement& asker) const;
    const Edging& GetEdging(const std::string& name, const Statement& asker) const;
    /// A prop that the generator itself names.
    const Prop& GetProp(const std::string& name) const;

    /// `name` is a palette colour without its `@`: `grass-10/50`.
    bake::Rgba GetColour(const std::string& name) const;
    /// Returns `name`, which must be empty or a colour.
    std::string CheckColour(const std::string& name, const Statement& asker) const;

    /// The figures that a drawing statement stands for, its repetitions included.
    std::vector<Figure> ReadFigures(const Statement& statement) const;

    /// The text of every source read, for telling whether a picture is out of date.
    const std::string& GetSourceText() const { return sourceText_; }

private:
    Prop& ReadProp(const Statement& statement);
    void ReadSurface(const Statement& statement);
    void ReadEdging(const Statement& statement);

    bake::Palette palette_;
    std::string sourceText_;
    std::map<std::string, Prop> props_;
    std::map<std::string, Surface> surfaces_;
    std::map<std::string, Edging> edgings_;
};

/// The word in a figure's colour that stands for its placement's paint.
inline constexpr std::string_view kPaintWord = "own";

}  // namespace levelgen
