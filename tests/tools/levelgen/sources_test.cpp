#include <gtest/gtest.h>

#include <fmt/ranges.h>

#include "levelgen/level/approach_view.hpp"
#include "levelgen/level/start_view.hpp"
#include "levelgen/level/trail.hpp"
#include "levelgen/map/map_reader.hpp"
#include "levelgen/route/clearance.hpp"
#include "levelgen/route/planner.hpp"
#include "shipped_levels.hpp"

namespace levelgen {
namespace {

constexpr char kYard[] = R"(map "Yard" 1100 800
lot 100 300 900 200; bays A 300 300 6 up
spot west 260 390 0; block middle 420 400 0 200
)";

Map ReadYard(const std::string& more = {}) {
    return ReadMap(kYard + more, "city_yard.map", GetShippedLevels().GetScenery());
}

Layout LayOutOn(const Map& map, const std::string& text) {
    std::map<int, Recipe> recipes;
    ReadRecipes(Statement::Parse(text, "recipe.txt"), recipes);
    const Recipe& recipe = recipes.begin()->second;
    return LayOut(recipe, map, GetShippedLevels().GetScenery(), GetShippedLevels().GetFleet());
}

std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const bake::SourceError& error) {
        return error.what();
    }
    return "no error";
}

TEST(MapSource, OnlyWhatStandsUpIsSolid) {
    const Map map = ReadYard(
        "put cone 200 400; put manhole 300 400; building flat red 600 420 100 200; island lawn 850 400 40");
    const DistanceField free(map.free, map.size, 2);
    const struct {
        const char* what;
        Vec at;
        bool solid;
    } cases[] = {{"cone", {200, 400}, true},   {"manhole", {300, 400}, false}, {"building", {650, 450}, true},
                 {"island", {850, 400}, true}, {"bay", {333, 240}, false},     {"grass", {150, 200}, true}};
    for (const auto& c : cases) EXPECT_EQ(free.At(c.at) == 0, c.solid) << c.what;
}

TEST(MapSource, MistakesAreReportedWithTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"put conee 1 1", "city_yard.map:4: put: there is no prop 'conee'"},
        {"\nlot 1 1 50 50 radius=3", "city_yard.map:5: lot: 'radius' means nothing here"},
        {"bays B 1 1 up", "city_yard.map:4: bays: a number is missing"},
        {"building flat beige 1 1 9 9", "city_yard.map:4: building: 'beige' is not a colour of the palette"},
        {"tree 1 1", "city_yard.map:4: tree: unknown statement"},
        {"put barrel 333 240", "city_yard.map:2: something solid reaches into bay A1"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(ErrorOf([text = text] { ReadYard(text); }), error);
}

TEST(RecipeSource, MistakesAreReportedWithTheirLine) {
    const Map map = ReadYard();
    const std::pair<const char*, const char*> cases[] = {
        {"car=hatch_red\npark A9", "recipe.txt:2: park: there is no bay 'A9'"},
        {"car=bus_red\npark A4", "recipe.txt:2: park: 'bus_red' does not fit"},
        {"car=hatch_red\ndrop A4", "recipe.txt:2: drop: the car tows nothing"},
        {"car=hatch_red traffic=5\npark A4", "recipe.txt:1: level: the map has no lanes"},
        {"car=hatch_red\nvia 600 400 0", "recipe.txt:1: level: a level must end with a stop"},
        {"car=hatch_red closed=middle\npark A6", "recipe.txt:1: no way leads through stage 1"},
    };
    for (const auto& [text, error] : cases) {
        // With every bay taken there is no way around the barriers.
        EXPECT_EQ(ErrorOf([&, text = text] {
                      Solve(LayOutOn(map, std::string("level 11 from=west fill=100 ") + text));
                  }),
                  error);
    }
}

TEST(RecipeSource, NeighboursAreInOtherPlacesAndAPackRepeatsNoStepFromMapToMap) {
    const auto orderError = [](const std::vector<std::pair<const char*, const char*>>& files) {
        std::map<int, Recipe> recipes;
        for (const auto& [name, text] : files) ReadRecipes(Statement::Parse(text, name), recipes);
        return ErrorOf([&] { CheckOrderOfMaps(recipes); });
    };
    const std::pair<const char*, const char*> cases[] = {
        {"level 11 a; level 12 b; level 13 c; level 14 a; level 15 c", "no error"},
        {"level 11 a; level 12 b; level 13 b", "p.txt:1: level: the same map as level 12"},
        {"level 11 a; level 12 b; level 13 c; level 14 a; level 15 b",
         "p.txt:1: level: 'b' follows 'a' again, as in level 12"},
        // The lessons may come back to a place, and a race may be where the last level was.
        {"level 1 a; level 2 b; level 3 a; level 4 b; level 300 a; race 1 a; race 2 b; race 3 a", "no error"},
        {"race 1 a; race 2 a", "p.txt:1: race: the same map as race 1"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(orderError({{"p.txt", text}}), error) << text;
    // Two packs may both step from one map to the other, but not into the same map across their border.
    EXPECT_EQ(orderError({{"p.txt", "level 11 a; level 12 b"}, {"q.txt", "level 13 a; level 14 b"}}),
              "no error");
    EXPECT_EQ(orderError({{"p.txt", "level 11 a; level 12 b"}, {"q.txt", "level 13 b"}}),
              "q.txt:1: level: the same map as level 12");
}

TEST(RecipeSource, AStartUnderTheControlsMovesAheadOnTheGround) {
    // Near the left edge the camera stops at the bounds, and the wheel covers the car. Near the bottom edge
    // the taller view of a 4:3 picture lifts the wheel onto a car that a 16:9 one leaves clear.
    const Map map = ReadYard("spot corner 130 400 0; spot wall 190 400 180; spot low 250 470 0");
    const struct {
        const char* spot;
        bool wide, tall;  // under the controls at 16:9, and at 4:3
    } cases[] = {{"corner", true, true}, {"low", false, true}, {"west", false, false}};
    int shapesTried = 0;
    for (const game::ControlsFootprint& shape : game::kControlsFootprints) {
        if (shape.viewHeight != 576 && shape.viewHeight != 768) continue;
        ++shapesTried;
        for (const auto& c : cases) {
            const Pose start = map.spots.at(c.spot);
            EXPECT_EQ(static_cast<bool>(FindCoveringControls(map.GetBounds(), start, 80, {{start, {80, 40}}},
                                                             false, {&shape, 1})),
                      shape.viewHeight == 576 ? c.wide : c.tall)
                << c.spot << " at " << shape.pictureWidth << "x" << shape.pictureHeight;
        }
    }
    EXPECT_GE(shapesTried, 2);

    for (const char* spot : {"corner", "low"}) {
        const Pose start = map.spots.at(spot);
        const Layout layout = LayOutOn(map, fmt::format("level 11 from={} car=hatch_red\npark A4", spot));
        const PlacedVehicle& car = layout.vehicles.front();
        EXPECT_GT(car.pose.at.x, start.at.x) << spot;
        EXPECT_NEAR(car.pose.at.y, start.at.y, 1e-9) << spot;
        EXPECT_FALSE(FindCoveringControls(map.GetBounds(), car.pose, car.model->size.x, {car.GetBox()}, true))
            << spot;
    }
    EXPECT_EQ(ErrorOf([&] { LayOutOn(map, "level 11 from=wall car=hatch_red\npark A4"); }),
              "recipe.txt:1: level: the car starts under the controls on the screen of 1024 x 768");
}

TEST(RecipeSource, ATargetUnderTheControlsFailsALessonAndTheBundleAndALaterLevelListsIt) {
    // At the right edge the camera stops at the bounds, and the lever covers a bay there: as the level
    // starts, and still once the car stands in it. At the top edge the bar covers a bay in the same way. The
    // caption below the bar hides a bay that has a quarter of it or more underneath: as the level starts in
    // a 16:9 picture, C1 lies within it, D1 reaches below it and E1 has only a strip under it.
    const Map map = ReadYard(
        "lot 1000 360 100 80; bays R 1000 400 1 right size=96,60; lot 300 20 300 120; bays T 320 140 1 up "
        "size=100,60; bays C 500 240 1 up parallel size=120,60; bays D 700 270 1 up parallel size=120,60; "
        "bays E 850 300 1 up parallel size=120,60");
    const struct {
        const char* bay;
        const char* hidden;               // empty when clear
        const char* inALesson = nullptr;  // when it is not the same: a lesson looks with every scheme
    } cases[] = {
        // The mirrored car button covers E1's corner.
        {"E1", "",
         "recipe.txt:2: park: the target of stage 1 lies under the controls on the screen of 1024 x 768 with "
         "the wheel and the lever, mirrored as the level starts"},
        // A later stage's target is marked only as its stage begins.
        {"E1; park T1",
         "recipe.txt:2: park: the target of stage 2 lies under the top bar on the screen of 1024 x 768 once "
         "the car stands in it"},
        {"D1",
         "recipe.txt:2: park: the target of stage 1 lies under the caption on the screen of 1024 x 576 as "
         "the level starts"},
        {"R1",
         "recipe.txt:2: park: the target of stage 1 lies under the controls on the screen of 1024 x 768 as "
         "the level "
         "starts"},
        {"T1",
         "recipe.txt:2: park: the target of stage 1 lies under the top bar on the screen of 1024 x 768 as "
         "the "
         "level starts"},
        {"C1",
         "recipe.txt:2: park: the target of stage 1 lies under the caption on the screen of 1024 x 576 as "
         "the "
         "level starts"},
    };
    for (const auto& c : cases) {
        const std::string steps = fmt::format("\npark {}", c.bay);
        const Layout later = LayOutOn(map, "level 11 from=west car=hatch_red" + steps);
        EXPECT_EQ(later.hiddenTargets, std::vector<std::string>(*c.hidden ? 1 : 0, c.hidden)) << c.bay;
        // The bundle takes no level with a hidden target.
        EXPECT_EQ(ErrorOf([&] { RequireTargetsShown(later, {}); }), *c.hidden ? c.hidden : "no error")
            << c.bay;
        EXPECT_EQ(ErrorOf([&] { LayOutOn(map, "level 1 from=west car=hatch_red" + steps); }),
                  c.inALesson ? c.inALesson
                  : *c.hidden ? c.hidden
                              : "no error")
            << c.bay;
    }

    // A bay that only the pedals or the mirrored wheel cover is listed, and fails a lesson but not the
    // bundle.
    const Map low = ReadYard("lot 810 500 70 100; bays M 820 500 1 down size=90,50");
    const std::string underThePedals =
        "recipe.txt:2: park: the target of stage 1 lies under the controls on the screen of 1024 x 768 with "
        "the "
        "wheel and the pedals as the level starts";
    const Layout covered = LayOutOn(low, "level 11 from=west car=hatch_red\npark M1");
    EXPECT_EQ(covered.hiddenTargets, std::vector<std::string>{});
    EXPECT_EQ(covered.coveredTargets, std::vector<std::string>{underThePedals});
    EXPECT_EQ(ErrorOf([&] { RequireTargetsShown(covered, {}); }), "no error");
    EXPECT_EQ(ErrorOf([&] { LayOutOn(low, "level 1 from=west car=hatch_red\npark M1"); }), underThePedals);

    // Backing a trailer into a dock at the top edge, the camera watches the trailer to the end and sees the
    // whole dock below the bar; the car, further down, would see its far end under the bar.
    const Map depot = ReadMap(
        "map \"Depot\" 1300 1400\nlot 100 400 1100 800; bays K 300 400 4 up size=240,86\nspot south 900 1100 "
        "-90",
        "city_depot.map", GetShippedLevels().GetScenery());
    const Layout dropped =
        LayOutOn(depot, "level 11 from=south car=semi_white tow=semibox_blue room=22\ndrop K2");
    EXPECT_EQ(dropped.hiddenTargets, std::vector<std::string>{});

    // Where the start shows a target beside the lever, the car starts nearer to it.
    const Map wide =
        ReadMap("map \"Wide\" 2000 800\nlot 100 300 1800 200; bays R 1000 500 2 down\nspot west 260 400 0",
                "city_wide.map", GetShippedLevels().GetScenery());
    const Layout moved = LayOutOn(wide, "level 11 from=west car=hatch_red\npark R1");
    EXPECT_EQ(moved.hiddenTargets, std::vector<std::string>{});
    EXPECT_GT(moved.vehicles.front().pose.at.x, 400);
    EXPECT_LE(moved.vehicles.front().pose.at.x, 660);
    EXPECT_EQ(FindAllCoveringControls(wide.GetBounds(), GetRestingAim(wide.spots.at("west"), 90),
                                      {moved.stages.front().area}, true, false, true,
                                      game::kControlsFootprints, {game::kControlsSchemes.data(), 1})
                  .size(),
              game::kControlsFootprints.size());
}

TEST(RecipeSource, ALevelFailsOnATargetThatTheControlsHideForMuchOfTheWay) {
    // A bay at the end of a long aisle, straight ahead, comes out from under the lever only a few car lengths
    // before the car gets there, which is early enough. A bay above the aisle stays clear of the controls all
    // the way; the bar that it passes under covers it only for a moment. In the rail yard, a tipper
    // that comes along the top aisle from the east has the weigh bay ahead and below it, under the wheel, for
    // much of its approach.
    const Map aisle = ReadMap(
        "map \"Aisle\" 2800 800\nlot 100 300 2200 200; lot 2300 340 100 120; bays R 2300 400 1 right\n"
        "lot 1700 170 160 130; bays U 1720 300 1 up\nspot west 260 400 0",
        "city_aisle.map", GetShippedLevels().GetScenery());
    const Map& yard = GetShippedLevels().GetMap("storm_railyard");
    const struct {
        const Map* map;
        const char* recipe;
        bool hidden;
    } cases[] = {
        {&aisle, "from=west car=hatch_red\npark R1", false},
        {&aisle, "from=west car=hatch_red\npark U1", false},
        {&yard, "from=L6 back car=tipper room=24 fill=65 seed=188\npark W1", true},
    };
    for (const auto& c : cases) {
        const Layout layout = LayOutOn(*c.map, fmt::format("level 11 {}", c.recipe));
        EXPECT_EQ(layout.hiddenTargets, std::vector<std::string>{}) << c.recipe;
        const Course course = TraceCourse(layout, Solve(layout));
        const std::vector<std::string> hidden = FindTargetsHiddenOnTheWay(layout, course);
        ASSERT_EQ(hidden.size(), c.hidden ? 1U : 0U) << c.recipe << ": " << fmt::format("{}", hidden);
        // Listed with every scheme and the bar, the same targets come out: U1 is under the bar too briefly.
        const std::vector<std::string> listed = FindTargetsHiddenOnTheWay(layout, course, true);
        ASSERT_EQ(listed.size(), hidden.size()) << c.recipe << ": " << fmt::format("{}", listed);
        const std::string error = ErrorOf([&] { RequireTargetsShown(layout, course); });
        if (!c.hidden) {
            EXPECT_EQ(error, "no error") << c.recipe;
            continue;
        }
        EXPECT_TRUE(
            hidden.front().starts_with("recipe.txt:2: park: the target of stage 1 lies under the "
                                       "controls on the screen of 1024 x 768 on the way, for "))
            << hidden.front();
        EXPECT_TRUE(hidden.front().find("% of the approach, with the car at ") != std::string::npos)
            << hidden.front();
        EXPECT_EQ(error, hidden.front());
        EXPECT_TRUE(
            listed.front().starts_with("recipe.txt:2: park: the target of stage 1 lies under the "
                                       "controls or the bar on the screen of 1024 x 768 on the way"))
            << listed.front();
    }
}

TEST(ApproachView, AllowsAMomentUnderTheControlsButNotTheLineUpOrMuchOfTheApproach) {
    using Kind = ApproachCover::Kind;
    const struct {
        std::vector<double> covered;
        Kind kind;
        std::size_t place;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, Kind::Shown, 0},
        // A corner under the lever all the way still shows the target.
        {{0.2, 0.2, 0.2, 0.2, 0.2, 0.2}, Kind::Shown, 0},
        // Under the lever for a moment, well before lining up.
        {{0, 0.9, 0.5, 0, 0, 0}, Kind::Shown, 0},
        // For more than a third of the approach.
        {{0.3, 0.9, 0.5, 0, 0, 0}, Kind::Approaching, 0},
        {{0, 0.25, 0.3, 0.9, 0.4, 0, 0, 0, 0}, Kind::Approaching, 1},
        // Once, as the car lines up, in the last two places.
        {{0, 0, 0, 0, 0.3, 0}, Kind::LiningUp, 4},
        {{0, 0, 0, 0, 0, 1}, Kind::LiningUp, 5},
        {{}, Kind::Shown, 0},
    };
    for (const auto& c : cases) {
        const ApproachCover cover = JudgeApproach(c.covered, 2);
        EXPECT_EQ(cover.kind, c.kind) << fmt::format("{}", c.covered);
        if (c.kind != Kind::Shown) {
            EXPECT_EQ(cover.place, c.place) << fmt::format("{}", c.covered);
        }
    }
}

TEST(ApproachView, MeasuresTheShareOfABoxUnderTheControlsAndTheCaption) {
    // In a level as large as the view, the camera shows all of it: view and level coordinates agree.
    const game::ControlsFootprint& footprint = game::kControlsFootprints.front();
    const Box bounds = Box::FromCorner(0, 0, game::ControlsFootprint::kViewWidth, footprint.viewHeight);
    const Vec aim = bounds.pose.at;
    const auto& lever = footprint.leverTrack;
    // Above the knob, which stands out beside the track.
    const double middle = lever.top + 40;
    const struct {
        Box box;
        double controls, caption;
    } cases[] = {
        {Box::FromCorner(500, 400, 100, 60), 0, 0},
        // Within the lever's track, and half in it, beyond the margin around it.
        {Box::FromCorner(lever.left, middle - 30, lever.right - lever.left, 60), 1, 0},
        {Box::FromCorner(lever.left - 6 - 60, middle - 30, 120, 60), 0.5, 0},
        // A quarter below the caption's lower edge, with its margin.
        {Box::FromCorner(500, footprint.caption.bottom + 6 - 60, 100, 60), 0, 1},
        {Box::FromCorner(500, footprint.caption.bottom + 6 - 20, 100, 80), 0, 0.25},
    };
    for (const auto& c : cases) {
        const CoveredShares shares = MeasureCoveredShares(footprint, bounds, aim, c.box);
        EXPECT_NEAR(shares.controls.front(), c.controls, 0.05) << c.box.pose.at.x << " " << c.box.pose.at.y;
        EXPECT_NEAR(shares.caption, c.caption, 0.05) << c.box.pose.at.x << " " << c.box.pose.at.y;
    }
}

std::size_t SchemeIndex(game::ControlsScheme scheme) {
    return static_cast<std::size_t>(std::ranges::find(game::kControlsSchemes, scheme) -
                                    game::kControlsSchemes.begin());
}

TEST(ApproachView, MeasuresTheShareUnderTheControlsOfEachSchemeAndUnderTheBar) {
    using enum game::ControlScheme;
    using enum game::ThrottleControl;
    const game::ControlsFootprint& footprint = game::kControlsFootprints.front();
    const Box bounds = Box::FromCorner(0, 0, game::ControlsFootprint::kViewWidth, footprint.viewHeight);
    const auto& brake = footprint.brakePedal;
    const Box onTheBrake = Box::FromCorner(brake.left + 16, brake.top + 14, 80, 60);
    const Box underTheBar = Box::FromCorner(500, 10, 100, 40);
    const auto& slider = footprint.sliderTrack;
    // The mirrored slider's track, below the mirrored wheel's reach.
    const Box onTheMirroredSlider = Box::FromCorner(1024 - slider.right + 10, slider.bottom - 30, 40, 24);
    const struct {
        const Box& box;
        game::ControlsScheme scheme;
        double controls, controlsOrBar;
    } cases[] = {
        {onTheBrake, {Wheel, Pedals}, 1, 1},
        {onTheBrake, {Tilt, Pedals}, 1, 1},
        {onTheBrake, {Wheel, Lever}, 0, 0},
        {onTheBrake, {Tilt, Lever, true}, 0, 0},
        {underTheBar, {Wheel, Lever}, 0, 1},
        {underTheBar, {Slider, Pedals, true}, 0, 1},
        {onTheMirroredSlider, {Slider, Lever, true}, 1, 1},
        {onTheMirroredSlider, {Slider, Lever}, 0, 0},
        {onTheMirroredSlider, {Tilt, Pedals, true}, 0, 0},
    };
    for (const auto& c : cases) {
        const std::size_t scheme = SchemeIndex(c.scheme);
        const CoveredShares shares = MeasureCoveredShares(footprint, bounds, bounds.pose.at, c.box);
        const std::string what = ScreenCover{&footprint, c.scheme, ""}.DescribeScreen();
        EXPECT_NEAR(shares.controls[scheme], c.controls, 0.05) << what;
        EXPECT_NEAR(shares.controlsOrBar[scheme], c.controlsOrBar, 0.05) << what;
    }
}

TEST(StartView, FindsTheSchemesWhoseControlsCoverABoxAndNamesThem) {
    using enum game::ControlScheme;
    using enum game::ThrottleControl;
    const game::ControlsFootprint& footprint = game::kControlsFootprints.front();
    const Box bounds = Box::FromCorner(0, 0, game::ControlsFootprint::kViewWidth, footprint.viewHeight);
    const auto covering = [&](const Box& box, bool bar) {
        std::vector<std::string> screens;
        for (const ScreenCover& cover :
             FindAllCoveringControls(bounds, bounds.pose.at, {box}, true, false, bar, {&footprint, 1}))
            screens.push_back(fmt::format("{} under {}", cover.DescribeScreen(), cover.part));
        return screens;
    };
    // Where the mirrored wheel turns, and nothing else stands.
    const auto& wheel = footprint.wheel;
    const Box inTheMirroredWheel = Box::FromCorner(1024 - (wheel.left + wheel.right) / 2 - 20,
                                                   (wheel.top + wheel.bottom) / 2 - 20, 40, 40);
    EXPECT_EQ(covering(inTheMirroredWheel, true),
              (std::vector<std::string>{
                  "the screen of 1024 x 768 with the wheel and the lever, mirrored under the controls",
                  "the screen of 1024 x 768 with the wheel and the pedals, mirrored under the controls"}));
    const Box underTheBar = Box::FromCorner(500, 10, 100, 40);
    EXPECT_EQ(covering(underTheBar, true).size(), game::kControlsSchemes.size());
    EXPECT_EQ(covering(underTheBar, true).front(), "the screen of 1024 x 768 under the top bar");
    EXPECT_TRUE(covering(underTheBar, false).empty());

    EXPECT_EQ((ScreenCover{&footprint, {Tilt, Lever}, ""}.DescribeScreen()),
              "the screen of 1024 x 768 with tilting and the lever");
    EXPECT_EQ((ScreenCover{&footprint, {Slider, Pedals, true}, ""}.DescribeScreen()),
              "the screen of 1024 x 768 with the slider and the pedals, mirrored");
}

TEST(Planner, BacksATrailerIntoABayAndTheStoredPlanReplaysIt) {
    const Map map = ReadYard();
    const Layout layout =
        LayOutOn(map, "level 11 from=west car=suv_red tow=trailer_red fill=100 coins=2; drop A5");
    const auto stored =
        ReadSolutions(Statement::Parse(FormatSolutions({{1, Solve(layout)}}), "solutions.txt"));
    const Course course = TraceCourse(layout, stored.at(1));

    const Clearance clearance(map, layout.legs.front());
    for (const Stroke& stroke : course) {
        for (std::size_t i = 1; i < stroke.waypoints.size(); ++i) {
            ASSERT_GT(clearance.Measure(stroke.waypoints[i].state, 10), 3);
            ASSERT_NEAR(Length(stroke.waypoints[i].state.axle.at - stroke.waypoints[i - 1].state.axle.at),
                        kWaypointSpacing, 3.5);
        }
    }
    EXPECT_EQ(course.back().direction, -1);
    for (const Vec corner :
         course.back().rig.GetBoxes(course.back().waypoints.back().state).back().GetCorners()) {
        EXPECT_TRUE(layout.stages.front().area.Contains(corner));
    }
    EXPECT_EQ(LayTrail(layout, course).pickups.size(), 2U);

    const Layout moved = LayOutOn(map, "level 11 from=west car=suv_red tow=trailer_red; drop A4");
    EXPECT_EQ(ErrorOf([&] { TraceCourse(moved, stored.at(1)); }),
              "recipe.txt:1: no stored solution fits this level: run `levelgen solve 11`");
}

}  // namespace
}  // namespace levelgen
