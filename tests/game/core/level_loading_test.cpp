/*
 * Feeds handwritten levels, templates and an archive to the game manager through a temporary
 * bundle, and checks what is read and how failures are worded. The fixture starts the game first
 * and then puts the bundle in place; a test writes a file below content/ and has the manager load
 * it by its path under that folder. Results are read from the manager's level data or its object
 * templates. Other tests fill a template table directly or place nodes in a scene through a
 * LayerSet.
 */
#include <nlohmann/json.hpp>

#include "engine/scene/nodes/sprite_node.hpp"
#include "engine/scene/scene_view.hpp"
#include "game/core/game_manager.hpp"
#include "game/core/level/layer_set.hpp"
#include "support/framework/temporary_bundle.hpp"
#include "support/game/game_fixture.hpp"

namespace game {
namespace {

// The order here matters: Props stands before Cars and z before a, the reverse of alphabetical
// order, so a reader that sorts members is caught. The backslashes are doubled for JSON, as the
// raw string passes them on unchanged.
constexpr const char* kLevel = R"({"background":"maps\\v1.2\\street.png","bounds":[-8,-5,16,10],
  "placements":{"Props":[{"name":"lamp","x":1.5,"y":2,"rotation":90}],
                "Cars":[{"name":"me","type":"trailer","template":"boat","x":0,"y":0,"visible":false}]},
  "triggers":{"z":{"once":"no","conditions":[{"type":"start"}],"actions":[{"type":"show","arg1":"me"}]},
              "a":{"once":false,"conditions":[],"actions":[]}},
  "shapes":[{"name":"bay","type":"area","points":[[0,1],[2,3]]}],
  "lanes":[{"shape":"road","category":"any","value":600}],"stages":[{"text":"Park","money":1000}]})";

class ContentLoading : public support::GameFixture {
protected:
    ContentLoading() {
        Start();
        // The game can't start from an empty bundle, so the bundle is an optional that is filled
        // only after Start.
        bundle.emplace();
    }

    // Gives the message of a std::runtime_error, or a fixed text when the load succeeds; an
    // exception of another kind passes through and fails the test.
    static std::string FailureOf(const std::function<void()>& load) {
        try {
            load();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no failure";
    }

    std::optional<support::TemporaryBundle> bundle;
};

TEST_F(ContentLoading, ALevelIsReadInFileOrderWithItsDefaults) {
    bundle->Write("content/levels/7.json", kLevel);
    GameManager::Instance->SetCurrentLevel(7);
    GameManager::Instance->LoadCurrentLevel();
    // Loading again must replace the data: the counts below would double if the second load
    // appended.
    GameManager::Instance->LoadCurrentLevel();

    LevelData& level = GameManager::Instance->GetLevelData();
    EXPECT_EQ(level.assetPath, "maps/v1.2/street");
    EXPECT_EQ(level.bounds, (Rectangle{-8, -5, 16, 10}));
    ASSERT_EQ(level.placements.size(), 2u);
    EXPECT_EQ(level.placements[0].templateName, "lamp");
    EXPECT_EQ(level.placements[0].kind, LevelObjectKind::Unknown);
    EXPECT_EQ(level.placements[0].rotation, 90);
    EXPECT_EQ(level.placements[1].layer, LevelLayer::Cars);
    EXPECT_FALSE(level.FindPlacement("me")->visible);
    ASSERT_EQ(level.overlayPlacements.size(), 1u);
    // The overlay list holds pointers into placements, so a change that makes that vector
    // reallocate would leave them dangling.
    EXPECT_EQ(level.overlayPlacements[0], &level.placements[0]);
    EXPECT_TRUE(level.triggers.at(0).enabled);
    EXPECT_EQ(level.triggers.at(0).actions.at(0).argument1, "me");
    EXPECT_FALSE(level.triggers.at(1).enabled);
    EXPECT_EQ(level.FindShape("bay")->points.at(1), Vector2(2, 3));
    EXPECT_EQ(level.areas.at(0).value, 600);
    EXPECT_EQ(level.captions.at(0).value, 1000);

    // The trigger z is replaced by name and the new one goes to the end: [z, a] becomes [a, z].
    level.ReplaceTriggers({{"z", false, {}, {}}});
    ASSERT_EQ(level.triggers.size(), 2u);
    EXPECT_EQ(level.triggers[1].name, "z");
}

TEST_F(ContentLoading, AMalformedLevelNamesTheFileAndTheMember) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"lanes":null})", "'lanes' is missing"},
        {R"({"background":"street"})", "no extension"},
        {R"({"bounds":[1,2,3]})", "'bounds' must be"},
        {R"({"placements":{"cars":[]}})", "'placements.cars' must be named after a layer"},
        {R"({"placements":{"Cars":[{"x":1e30,"y":0}]}})", "'placements.Cars[0].x'"},
        {R"({"shapes":[{"points":[[1]]}]})", "'shapes[0].points[0]'"},
        {"[]", "the level must be an object"},
    };
    const auto load = [] { GameManager::Instance->LoadLevelFile("bad.json"); };
    EXPECT_EQ(FailureOf(load), "bad.json: is missing");
    EXPECT_TRUE(Logged("Loading the level bad.json")) << "said before the file is opened";
    for (const auto& [patch, problem] : cases) {
        Json level = Json::parse(kLevel);
        // A merge patch removes a member given as null, replaces arrays whole and adds new members
        // beside the old, so cars joins Props and Cars. The patch [] isn't an object and replaces
        // the entire level. Parsing kLevel afresh each time keeps one patch from leaking into the
        // next case.
        level.merge_patch(Json::parse(patch));
        bundle->Write("content/bad.json", level.dump());
        const std::string failure = FailureOf(load);
        EXPECT_TRUE(failure.starts_with("bad.json") && failure.find(problem) != std::string::npos) << failure;
    }
}

TEST_F(ContentLoading, ALooseFileComesBeforeTheArchive) {
    using namespace std::string_literals;
    // One stored entry, "a/b", holding "z".
    const std::string entry = "\x0A\0\0\0\0\0\0\0\x21\0\xAF\x77\xD2\x62\1\0\0\0\1\0\0\0\3\0\0\0"s;
    // The s suffix makes a std::string that keeps the embedded zero bytes; a plain literal would
    // be cut at the first one.
    bundle->Write("content/content.zip", "PK\3\4" + entry + "a/bzPK\1\2\x0A\0"s + entry +
                                             std::string(14, '\0') +
                                             "a/bPK\5\6\0\0\0\0\1\0\1\0\x31\0\0\0\x22\0\0\0\0\0"s);
    EXPECT_EQ(GameManager::Instance->ReadContentFile("a/b"), "z");
    EXPECT_FALSE(GameManager::Instance->ReadContentFile("a/c"));
    bundle->Write("content/a/b", "loose");
    EXPECT_EQ(GameManager::Instance->ReadContentFile("a/b"), "loose");
}

TEST_F(ContentLoading, TemplatesPutTrailersLastAndRefuseMalformedFiles) {
    const auto load = [this](const std::string& xml) {
        bundle->Write("content/templates/objects.xml", xml);
        return FailureOf([] { GameManager::Instance->LoadObjectTemplates(); });
    };
    const std::string car = R"(<object name="car" image="cars\a.png" width="12.5" height="40">
        <geometry value="4" class="Van" color="red"/><point x="1" y="-2"/><attach name="lamp" x="3"/></object>)";
    load(R"(<objects><trailer name="boat" image="b.png"><geometry/></trailer>)" + car + "</objects>");
    const auto all = GameManager::Instance->GetObjectTemplates()
                         .Query([](const ObjectTemplate&) { return true; })
                         .ToVector();
    ASSERT_EQ(all.size(), 2u);
    // Values that can't be used fall back instead of failing the load: the colour red becomes
    // Silver, and the width 12.5 shows as 0 in 0x40.
    EXPECT_EQ(all[0]->ToString(), "car car (,  engine, Van, Silver) 0x40");
    EXPECT_EQ(all[0]->image, "cars/a");
    EXPECT_EQ(all[0]->speed, 4);
    EXPECT_EQ(all[0]->outline.at(0), Vector2(1, -2));
    EXPECT_EQ(all[0]->attachPoints.at("lamp"), Vector2(3, 0));
    EXPECT_TRUE(all[1]->isTrailer);

    const std::string malformed[] = {"<objects>", "<sprites/>",
                                     R"(<objects><object image="a.png"/></objects>)",
                                     "<objects>" + car + car + "</objects>"};
    for (const std::string& xml : malformed)
        EXPECT_TRUE(load(xml).starts_with("templates/objects.xml")) << xml;
}

TEST(TemplateTable, AQueryIsReadWhenItIsWalkedAndSeesLaterTemplates) {
    SecondaryTemplateTable table;
    table.Fill({{.name = "cone"}, {.name = "crate"}});
    const auto names = [](const auto& query) {
        std::string text;
        for (const SpriteTemplate* found : query) text += found->name + " ";
        return text;
    };
    // The query keeps its predicate and looks at the table when it is walked, so cart, added
    // later, is found, while barrel fails the test for a leading c.
    const auto query = table.Query([](const SpriteTemplate& entry) { return entry.name.starts_with("c"); });
    const auto none = table.Query([](const SpriteTemplate&) { return false; });
    table.Fill({{.name = "barrel"}, {.name = "cart"}});
    EXPECT_EQ(names(query), "cone crate cart ");
    EXPECT_EQ(names(none), "");

    // A template added while the query is walked is reached in its turn.
    std::string walked;
    for (const SpriteTemplate* found : query) {
        walked += found->name + " ";
        if (found->name == "cone") table.Fill({{.name = "chair"}});
    }
    EXPECT_EQ(walked, "cone crate cart chair ");
    table.Clear();
    EXPECT_EQ(names(query), "");
}

TEST_F(ContentLoading, OrderedLayersGiveDistinctDepthsAndIndexEachNodeOnce) {
    SceneView view("level", mainGame->GetGraphicsDevice());
    LayerSet layers(view);
    const auto first = std::make_shared<DisplayNode>(0, 0, 1, 1);
    const auto glow = std::make_shared<SpriteNode>();
    glow->SetLocalRectangle(0, 0, 1, 1);
    glow->SetBlendState(&LayerSet::SharedBlendState);
    const auto group = std::make_shared<DisplayNode>(0, 0, 1, 1);
    group->SetPosition(10, 0);
    const auto child = group->Add<DisplayNode>(0, 0, 1, 1);
    child->SetPosition(1, 2);

    layers.AddWithOrder(first, LevelLayer::Bays, true);
    layers.AddWithOrder(glow, LevelLayer::Cars, false);
    layers.Commit();
    layers.AddGroup(group, LevelLayer::Bays);

    // Bays numbers its nodes in the order they are added: first gets 40'001, and the group's
    // child, added after the commit, gets the next number.
    EXPECT_EQ(first->GetDepth(), 40'001);
    EXPECT_EQ(child->GetDepth(), 40'002);
    EXPECT_EQ(glow->GetDepth(), 65'000);
    EXPECT_EQ(child->GetWorldPosition(), Vector2(11, 2));
    std::vector<DisplayNodePtr> indexed;
    view.GetSpatialIndex().Search(
        RectangleF::Infinite, [](const DisplayNodePtr&) { return true; }, indexed);
    // Four nodes were made and three are found. The search covers an infinite rectangle and
    // accepts everything, so a duplicate entry would raise the count.
    EXPECT_EQ(indexed.size(), 3u);
}

TEST_F(ContentLoading, ALayerSetTakesItsExtraNodesOffTheSceneWithIt) {
    SceneView view("level", mainGame->GetGraphicsDevice());
    const auto holder = std::make_shared<DisplayNode>(0, 0, 1, 1);
    const auto extra = holder->Add<DisplayNode>(0, 0, 1, 1);
    {
        // The inner scope ends the LayerSet while the view it was given is still alive. Putting a
        // node in the extra list leaves its parent alone; the end of the LayerSet is what detaches
        // it.
        LayerSet layers(view);
        layers.GetExtraNodes().push_back(extra);
        EXPECT_EQ(extra->GetParent(), holder.get());
    }
    EXPECT_EQ(extra->GetParent(), nullptr);
}

}  // namespace
}  // namespace game
