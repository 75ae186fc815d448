/*
 * Checks the vehicle designs in the source tree against their own rendered drawings, Box2D's
 * polygon rules and the size limits of the races. MeasureFit renders a design and compares its
 * solid pixels with its outline through MeasureOutside; the test that uses it collects the results
 * in parallel before it asserts anything. The last test builds a source folder of its own, so that
 * it can feed the reader broken attributes and inspect the message that comes back.
 */
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "bake/core/job_runner.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/svg.hpp"
#include "bake/kinds/vehicles/vehicle_sources.hpp"
#include "support/base/temporary_folder.hpp"

namespace bake {
namespace {

// Box2D welds close corners by a fixed distance in metres, so this scale affects which corners
// survive. A car of 100 units becomes 5 m long.
constexpr float kMetresPerUnit = 0.05f;
// Fainter pixels, such as the softened edge of a shape, do not count as solid.
constexpr int kSolidAlpha = 200;

/// How far the point is outside the convex outline; negative inside.
double MeasureOutside(const std::vector<BodyPoint>& outline, double x, double y) {
    // Starting below every number lets a point inside keep its negative result, which is the
    // distance to the nearest edge.
    double distance = -std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const BodyPoint a = outline[i];
        const BodyPoint b = outline[(i + 1) % outline.size()];
        // The cross product over the edge length is the signed distance to the line through a and
        // b, so the sign depends on the winding: from (0, 0) to (10, 0), the point (5, -3) is 3
        // outside. Beyond a corner the largest line distance falls short of the true one: for a
        // square from 0 to 10, (13, 14) gives 4 and not 5.
        distance = std::max(
            distance, ((x - a.x) * (b.y - a.y) - (y - a.y) * (b.x - a.x)) / std::hypot(b.x - a.x, b.y - a.y));
    }
    return distance;
}

/// How well an outline and a picture agree, in units.
struct Fit {
    /// How far anything solid sticks out of the outline.
    double overhang = 0;
    /// How far the outline's worst corner is from anything solid.
    double gap = 0;
    /// How much of the outline is filled.
    double filled = 0;
};

Fit MeasureFit(const VehicleDesign& vehicle, const ArtLibrary& art) {
    // The loops below take one pixel for one unit, which needs the scale of 1.
    const Image image = RenderSvg(vehicle.Draw(art).svg, 1);
    const std::vector<BodyPoint> outline = vehicle.GetOutline();
    // If nothing solid is drawn, these stay infinite and the gap fails its limit.
    std::vector<double> gaps(outline.size(), std::numeric_limits<double>::infinity());
    Fit fit;
    double area = 0;
    for (int row = 0; row < image.GetHeight(); ++row) {
        for (int column = 0; column < image.GetWidth(); ++column) {
            // Pixel centres are measured from the middle of the picture, where the outline has its
            // origin. In a picture 100 wide, column 0 lies at -49.5 and column 99 at 49.5.
            const double x = column + 0.5 - image.GetWidth() / 2.0;
            const double y = row + 0.5 - image.GetHeight() / 2.0;
            const double outside = MeasureOutside(outline, x, y);
            // Counted before the alpha test, so that holes in the drawing lower the filled share.
            area += outside < 0;
            if (image.GetAlpha(column, row) < kSolidAlpha) continue;
            fit.filled += outside < 0;
            fit.overhang = std::max(fit.overhang, outside);
            for (std::size_t i = 0; i < gaps.size(); ++i) {
                gaps[i] = std::min(gaps[i], std::hypot(x - outline[i].x, y - outline[i].y));
            }
        }
    }
    fit.filled /= area;
    fit.gap = std::ranges::max(gaps);
    return fit;
}

TEST(Vehicles, Box2DTakesEveryOutlineAsItIs) {
    const auto vehicles = ReadVehicles(BAKE_SOURCE_DIR);
    ASSERT_FALSE(vehicles.empty());
    for (const VehicleDesign& vehicle : vehicles) {
        std::vector<b2Vec2> corners;
        for (const BodyPoint p : vehicle.GetOutline())
            corners.push_back(kMetresPerUnit * b2Vec2(float(p.x), float(p.y)));
        b2PolygonShape shape;
        // Set builds its own convex hull and drops corners that are welded, dented or in line with
        // their neighbours. An equal count therefore shows that the outline was usable unchanged.
        shape.Set(corners.data(), static_cast<int>(corners.size()));
        EXPECT_EQ(shape.m_count, std::ssize(corners)) << vehicle.GetName() << " lost a corner";
        EXPECT_TRUE(shape.Validate()) << vehicle.GetName();
    }
}

TEST(Vehicles, EveryOutlineHugsItsPictureAndHoldsItsLamps) {
    const ArtLibrary art(BAKE_SOURCE_DIR);
    const auto vehicles = ReadVehicles(BAKE_SOURCE_DIR);
    std::vector<Fit> fits(vehicles.size());
    // Each job writes only its own slot, which exists beforehand, so the jobs need no lock. The
    // assertions wait until the jobs are done.
    ParallelFor(vehicles.size(), [&](std::size_t i) { fits[i] = MeasureFit(vehicles[i], art); });
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        SCOPED_TRACE(vehicles[i].GetName());
        EXPECT_LT(fits[i].overhang, 4);  // a wing mirror
        EXPECT_LT(fits[i].gap, 3);
        EXPECT_GT(fits[i].filled, 0.7);  // open wheels and drawbars leave holes
        for (const BodyPoint lamp : vehicles[i].GetLamps()) {
            // Only the lamps of a trailer from its middle backwards have to lie within the
            // outline.
            if (vehicles[i].IsTrailer() && lamp.x > 0) continue;
            EXPECT_LT(MeasureOutside(vehicles[i].GetOutline(), lamp.x, lamp.y), 0);
        }
    }
}

TEST(Vehicles, TheGarageHas45DifferentCarsThatFitTheRaces) {
    const ArtLibrary art(BAKE_SOURCE_DIR);
    const auto vehicles = ReadVehicles(BAKE_SOURCE_DIR);
    std::set<std::string> drawings;
    for (int number = 1; number <= 45; ++number) {
        SCOPED_TRACE(number);
        const auto car = std::ranges::find(vehicles, "car" + std::to_string(number), &VehicleDesign::GetName);
        // A fatal check, because the lines below dereference the iterator.
        ASSERT_NE(car, vehicles.end());
        EXPECT_LE(car->GetNumber("length"), 100);
        EXPECT_LE(car->GetNumber("width"), 46);
        EXPECT_LE(car->GetNumber("frontAxle") - car->GetNumber("rearAxle"), 62);
        // The set compares the SVG text, so insert reports false only for a drawing identical to
        // an earlier one.
        EXPECT_TRUE(drawings.insert(car->Draw(art).svg).second);
    }
}

TEST(Vehicles, AMistakeIsReportedWithItsFileAndLine) {
    const struct {
        const char* attributes;
        const char* complaint;
    } cases[] = {
        {R"(style="rocket" colour="red")", "'rocket'"},
        {R"(style="hatch" colour="red" speed="0")", "speed"},
        {R"(style="hatch" colour="red" length="long")", "long"},
        {R"(style="hatch" colour="red" noseWidth="90")", "corners"},
        {R"(style="caravan" colour="red" hitch="-50")", "hitch"},
    };
    const support::TemporaryFolder folder;
    const auto sources = folder.GetPath() / "vehicles";
    // The real styles are copied so that names such as hatch are known and the attributes under
    // test cause the complaint.
    WriteOutput(sources / "styles.xml", ReadSource(BAKE_SOURCE_DIR "/vehicles/styles.xml"));
    for (const auto& c : cases) {
        WriteOutput(sources / "mine.xml",
                    std::string("<vehicles>\n<vehicle name=\"a\" ") + c.attributes + "/></vehicles>");
        try {
            ReadVehicles(folder.GetPath());
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << c.attributes;
        } catch (const SourceError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("mine.xml:2: "), message.npos) << message;
            EXPECT_NE(message.find(c.complaint), message.npos) << message;
        }
    }
}

}  // namespace
}  // namespace bake
