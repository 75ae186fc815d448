/*
 * Loads the palette and the scenery's drawings, and then answers lookups of props, surfaces,
 * edgings and colours by name. Loading goes in stages: props with their figures in file order,
 * then their hulls and radii, then surfaces and edgings, which refer to props. A figure is read as
 * a shape, coloured and then copied into place, and `use` copies the figures of a prop that has
 * been read before. Lookups return references and pointers to what the scenery itself holds, so it
 * has to outlive whoever keeps them.
 */
#include "levelgen/map/scenery.hpp"

#include <stdexcept>

#include "bake/core/source_files.hpp"
#include "levelgen/geometry/dice.hpp"

namespace levelgen {
namespace {

constexpr int kRockCorners = 7;

Box CentredBox(const Statement& s, std::size_t first) {
    return {{s.Point(first), Radians(s.Option("turn", 0))}, s.Point(first + 2)};
}

Points Disc(const Statement& s, std::size_t first) {
    return Ellipse(s.Point(first), {s.Number(first + 2), s.Number(first + 2)});
}

/// `cone x y radius sides`: a parasol, a round roof or, with `star`, one tier of a fir.
void ShapeCone(const Statement& s, Figure& figure) {
    const int sides = static_cast<int>(s.Number(3));
    const Pose centre{s.Point(0), Radians(s.Option("turn", 0))};
    for (int i = 0; i < sides; ++i) {
        const Vec spoke = Direction(2 * kPi * i / sides) * s.Number(2);
        // With `star` each second spoke is shortened: a radius of 10 and a star of 0.5 give 10, 5,
        // 10, 5 and so on, which takes an even number of sides to close evenly. Each ridge point
        // lies on the spoke of the outline point with the same index; with no `top` they all meet
        // in the centre.
        figure.points.push_back(centre.ToWorld(spoke * (i % 2 == 1 ? s.Option("star", 1) : 1)));
        figure.ridge.push_back(centre.ToWorld(spoke * s.Option("top", 0)));
    }
}

/// `roof x y length width`, with the ridge stopping `hip` short of each end.
void ShapeRoof(const Statement& s, Figure& figure) {
    const Box eaves = CentredBox(s, 0);
    figure.points = eaves.GetCorners();
    // A length of 100 and a hip of 20 leave a ridge of 60. Without `top` the ridge box has no
    // width, yet it keeps four corners to match those of the eaves.
    figure.ridge = Box{eaves.pose, {eaves.size.x - 2 * s.Option("hip", 0), s.Option("top", 0)}}.GetCorners();
}

void ShapeRock(const Statement& s, Figure& figure) {
    // The seed comes from the rock's own numbers, so it keeps its shape when other drawings
    // change. For x 10, y 20 and radius 8 it is 70 + 260 + 248 = 578.
    Dice dice("rock", std::llround(s.Number(0) * 7 + s.Number(1) * 13 + s.Number(2) * 31));
    for (int i = 0; i < kRockCorners; ++i) {
        const Vec direction = Direction(2 * kPi * (i + dice.Spread(0.3)) / kRockCorners);
        // The ridge point below reuses this spoke at 0.45 to 0.7 of its length, which keeps it
        // inside the outline.
        const Vec spoke = direction * (s.Number(2) * dice.Between(0.8, 1.05));
        figure.points.push_back(s.Point(0) + spoke);
        figure.ridge.push_back(s.Point(0) + spoke * dice.Between(0.45, 0.7));
    }
}

Figure ReadShape(const Statement& s) {
    Figure figure;
    const std::string& shape = s.GetKeyword();
    const double rounding = s.Option("r", 0);
    if (shape == "box") {
        figure.points = RoundCorners(CentredBox(s, 0).GetCorners(), rounding, true);
    } else if (shape == "disc") {
        figure.points = Disc(s, 0);
    } else if (shape == "oval") {
        // The ellipse is made around the origin and then moved and turned by the pose, since it
        // takes no angle itself.
        figure.points = CentredBox(s, 0).pose.ToWorld(Ellipse({}, s.Point(2)));
    } else if (shape == "poly") {
        figure.points = RoundCorners(s.PointsFrom(0), rounding, true);
    } else if (shape == "line" || shape == "ring" || shape == "frame") {
        figure.kind = Figure::Kind::Line;
        figure.width = s.Number(0);
        figure.dash = s.Option("dash", 0);
        figure.closed = shape != "line";
        // Number 0 is the line's width, so the coordinates start at 1.
        const Points corners = shape == "line"   ? s.PointsFrom(1)
                               : shape == "ring" ? Disc(s, 1)
                                                 : CentredBox(s, 1).GetCorners();
        figure.points = RoundCorners(corners, rounding, figure.closed);
    } else if (shape == "cone" || shape == "roof" || shape == "rock") {
        figure.kind = Figure::Kind::Facets;
        (shape == "cone" ? ShapeCone : shape == "roof" ? ShapeRoof : ShapeRock)(s, figure);
    } else if (shape == "leaves") {
        figure.kind = Figure::Kind::Leaves;
        figure.points = Disc(s, 0);
    } else if (shape == "text") {
        figure.kind = Figure::Kind::Text;
        figure.width = s.Number(0);
        figure.origin = {s.Point(1), Radians(s.Option("turn", 0))};
        // Word 0 is the colour, as with the other shapes. Text gets no points, so it adds nothing
        // to a prop's hull or radius.
        figure.text = s.Word(1);
    } else {
        s.Fail("unknown statement");
    }
    return figure;
}

Figure Placed(Figure figure, const Pose& pose) {
    figure.points = pose.ToWorld(figure.points);
    figure.ridge = pose.ToWorld(figure.ridge);
    figure.origin = {pose.ToWorld(figure.origin.at), figure.origin.heading + pose.heading};
    return figure;
}

Figure Mirrored(Figure figure) {
    for (Points* points : {&figure.points, &figure.ridge}) {
        for (Vec& point : *points) point.y = -point.y;
        // Flipping y reverses the winding, and reversing the order restores it. Outline and ridge
        // are both reversed, so their points still pair up by index.
        std::ranges::reverse(*points);
    }
    // Only the position is mirrored; the heading stays as it was.
    figure.origin.at.y = -figure.origin.at.y;
    return figure;
}

void Measure(Prop& prop) {
    Points all;
    for (const Figure& figure : prop.figures) {
        for (const Vec point : figure.points) {
            // Each point is widened to a square of the figure's width, so that the hull takes in
            // the thickness of lines. A line of width 4 that ends at (10, 0) reaches the corner
            // (12, 2).
            const Points dab = Box{{point}, {figure.width, figure.width}}.GetCorners();
            all.insert(all.end(), dab.begin(), dab.end());
        }
    }
    prop.hull = ConvexHull(all);
    // The radius is measured from the prop's own origin and not from the middle of its hull, so a
    // drawing that lies off centre gets a larger one.
    for (const Vec point : prop.hull) prop.radius = std::max(prop.radius, Length(point));
}

}  // namespace

Scenery::Scenery(const std::filesystem::path& sourceFolder)
    : palette_(bake::Palette::Load(sourceFolder / "palette.txt")),
      sourceText_(bake::ReadSource(sourceFolder / "palette.txt")) {
    std::vector<Statement> grounds;  // read last, since they name props
    for (const auto& file : bake::ListSources(sourceFolder / "levels" / "scenery", ".txt")) {
        sourceText_ += bake::ReadSource(file);
        // Starts afresh for each file, so a file cannot go on drawing the last prop of the one
        // before.
        Prop* prop = nullptr;
        for (const Statement& s : Statement::Load(file)) {
            if (s.GetKeyword() == "surface" || s.GetKeyword() == "edging") {
                grounds.push_back(s);
                continue;
            }
            if (s.GetKeyword() == "prop") {
                prop = &ReadProp(s);
            } else {
                if (!prop) s.Fail("a drawing must follow a 'prop'");
                // A `use` finds only props read up to this point and copies their figures as they
                // are now, so the order of files and statements matters.
                for (Figure& figure : ReadFigures(s)) prop->figures.push_back(std::move(figure));
            }
            s.RequireAllUsed();
        }
    }
    // A hull needs all of a prop's figures, so this waits until the last file has been read.
    for (auto& [name, prop] : props_) Measure(prop);
    for (const Statement& s : grounds) {
        s.GetKeyword() == "surface" ? ReadSurface(s) : ReadEdging(s);
        s.RequireAllUsed();
    }
}

Prop& Scenery::ReadProp(const Statement& s) {
    // Tested before the next line, which creates the entry.
    if (props_.contains(s.Word(0))) s.Fail("'" + s.Word(0) + "' is defined twice");
    Prop& prop = props_[s.Word(0)];
    prop.name = s.Word(0);
    prop.height = s.NumberOr(0, 0);
    // Given in percent: `vary=15` is stored as 0.15.
    prop.sizeSpread = s.Option("vary", 0) / 100;
    prop.spins = s.Flag("spin");
    prop.glow = s.Text("glow");
    for (const std::string& paint : SplitList(s.Text("paints", "white")))
        prop.paints.push_back(CheckColour(paint, s));
    return prop;
}

void Scenery::ReadSurface(const Statement& s) {
    // `alt` and `rim` may be left out, since CheckColour lets an empty name through.
    surfaces_[s.Word(0)] = {
        .name = s.Word(0),
        .colour = CheckColour(s.Word(1), s),
        .grain = s.Option("grain", 0),
        .mottle = s.Option("mottle", 0),
        .slab = s.Pair("slabs", {}),
        .slabRounding = s.Option("r", 0),
        .slabVariety = s.Option("vary", 0),
        .staggered = s.Flag("staggered"),
        .stripe = s.Option("stripes", 0),
        .stripeColour = CheckColour(s.Text("alt"), s),
        .litter = GetProps(s.Text("litter"), s),
        .litterCount = static_cast<int>(s.Option("count", 0)),
        .rim = CheckColour(s.Text("rim"), s),
        .sunken = s.Flag("sunken"),
    };
}

void Scenery::ReadEdging(const Statement& s) {
    edgings_[s.Word(0)] = {
        .colour = CheckColour(s.Word(1), s),
        .width = s.Number(0),
        .height = s.Number(1),
        .dashColour = CheckColour(s.Text("alt"), s),
        .dash = s.Pair("dash", {}),
        .posts = GetProps(s.Text("posts"), s),
        .postSpacing = s.Option("every", 0),
    };
}

std::vector<Figure> Scenery::ReadFigures(const Statement& s) const {
    Figure figure;
    if (s.GetKeyword() == "use") {
        std::vector<Figure> figures;
        // Returns before the colour and the repeats are read, so the parts keep their own colours
        // and `use` takes only a name and a pose.
        for (const Figure& part : GetProp(s.Word(0), s).figures) figures.push_back(Placed(part, s.PoseAt(0)));
        return figures;
    }
    figure = ReadShape(s);
    figure.colour = CheckColour(s.Word(0), s);
    figure.alternate = CheckColour(s.Text("alt", figure.colour), s);
    figure.lift = s.Option("up", 0);
    figure.towardsSun = s.Option("lit", 0);
    figure.shaded = !s.Flag("flat");

    std::vector<Figure> figures;
    const double around = s.Option("around", 1);
    const Vec step = s.Pair("by", {});
    for (int turn = 0; turn < around; ++turn) {
        for (int i = 0; i < s.Option("times", 1); ++i) {
            // The step is applied first and the turn about the origin second, so repeats form arms
            // that point outwards. `around=4 times=2` with a step of (10, 0) gives 8 figures, two
            // in each of four directions, and `mirror` doubles them to 16.
            figures.push_back(Placed(Placed(figure, {step * i}), {{}, 2 * kPi * turn / around}));
            if (s.Flag("mirror")) figures.push_back(Mirrored(figures.back()));
        }
    }
    return figures;
}

const Prop& Scenery::GetProp(const std::string& name, const Statement& asker) const {
    return asker.Lookup(props_, name, "prop");
}

const Prop& Scenery::GetProp(const std::string& name) const {
    // There is no statement to blame here, so the error names just the prop.
    if (!props_.contains(name)) throw std::runtime_error("the scenery lacks the prop '" + name + "'");
    return props_.at(name);
}

std::vector<const Prop*> Scenery::GetProps(const std::string& list, const Statement& asker) const {
    std::vector<const Prop*> props;
    for (const std::string& name : SplitList(list)) props.push_back(&GetProp(name, asker));
    return props;
}

const Surface& Scenery::GetSurface(const std::string& name, const Statement& asker) const {
    return asker.Lookup(surfaces_, name, "surface");
}

const Edging& Scenery::GetEdging(const std::string& name, const Statement& asker) const {
    return asker.Lookup(edgings_, name, "edging");
}

bake::Rgba Scenery::GetColour(const std::string& name) const {
    return palette_.Parse("@" + name);
}

std::string Scenery::CheckColour(const std::string& name, const Statement& asker) const {
    try {
        // An empty name means no colour and passes. A leading kPaintWord is swapped for "white"
        // just for this test, so whatever follows it is still checked, and the name is returned as
        // it was written.
        if (!name.empty())
            GetColour(name.starts_with(kPaintWord) ? "white" + name.substr(kPaintWord.size()) : name);
    } catch (const std::exception&) {
        asker.Fail("'" + name + "' is not a colour of the palette");
    }
    return name;
}

}  // namespace levelgen
