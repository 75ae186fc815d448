/*
 * Tests how content is found, loaded, shared and released: atlases, textures, fonts, layouts,
 * animations and strings. Files are written into a temporary bundle, loaded through the engine's
 * managers, and then checked by looking at regions, pixels and disposed textures. The atlas
 * manager and texture cache load through one content scope, so its count of loaded assets shows
 * whether anything was left behind. The order of steps matters in the release tests, since a
 * released atlas goes only when another one is loaded.
 */
#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/bitmap_font_manager.hpp"
#include "engine/content/content_files.hpp"
#include "engine/content/content_scope.hpp"
#include "engine/content/layout_library.hpp"
#include "engine/content/scoped_content_manager.hpp"
#include "engine/content/texture_atlas_manager.hpp"
#include "engine/content/texture_cache.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/text/localization_manager.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "support/engine/engine_fixture.hpp"

namespace engine {
namespace {

class Content : public support::EngineTest {
protected:
    TextureAtlasManager& atlases = *EngineServices::TextureAtlasManager;
    ContentScope& scope = *EngineServices::ContentScope;
    GraphicsDevice& device = platform.GetGraphicsDevice();
};

TEST_F(Content, AnAtlasLoadsItsCompleteEntriesAndUnloadsItsTextureOnce) {
    WriteContentImage("atlases/page.png", Image(64, 64));
    // Entries with an unreadable size, elements of another name and stray text are passed over.
    // The later "plain" replaces the earlier one, and its unreadable trim values count as absent.
    // "Page.png" and "page.png" must lead to the same texture.
    WriteContent("atlases/menu.xml", R"(<atlas>
        <image name="bad.png" texture="page.png" x="0" y="0" width="abc" height="4"/>
        <image name="plain" texture="page.png" x="0" y="0" width="1" height="1"/>
        <other name="other.png" texture="page.png" x="0" y="0" width="4" height="4"/> stray text
        <image name="Button.Ok.png" texture="Page.png" x="10" y="20" width="30" height="40"
               trimX="2" trimY="3" untrimmedWidth="40" untrimmedHeight="50"
               opaqueX="4" opaqueY="5" opaqueWidth="60" opaqueHeight="6" clearCorner="3"/>
        <image name="plain" texture="page.png" x="0" y="0" width="4" height="6" trimX="?" untrimmedWidth="?"/>
    </atlas>)");
    atlases.LoadAtlas(TextureAtlasManager::AtlasPath("Menu"));

    const TextureRegionPtr button = atlases.GetRegion("BUTTON.OK");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->GetSourceRectangle(), (Rectangle{10, 20, 30, 40}));
    // Flipping swaps the left trim for the right one: 40 - 30 - 2 leaves 8. Vertically, 50 - 40 -
    // 3 leaves 7.
    EXPECT_EQ(button->GetDrawOffset(true, false), Vector2(-8, -3));
    EXPECT_EQ(button->GetDrawOffset(false, true), Vector2(-2, -7));
    // The area is given relative to the region, so 4 and 5 are added to its corner at 10 and 20.
    // The width of 60 is cut to the 26 left inside the region.
    EXPECT_EQ(button->GetOpaqueArea(), (Rectangle{14, 25, 26, 6})) << "in the texture, within the region";
    EXPECT_EQ(button->GetClearCorner(), 3);
    EXPECT_EQ(atlases.GetRegion("plain")->GetClearCorner(), 0);
    EXPECT_EQ(atlases.GetRegion("plain")->GetUntrimmedSize(), Vector2(4, 6));
    EXPECT_TRUE(atlases.GetRegion("plain")->GetOpaqueArea().IsEmpty());
    EXPECT_EQ(atlases.GetRegion("plain")->GetTexture(), button->GetTexture());
    // Names are kept without their file suffix, so asking with the suffix finds nothing. Only the
    // last suffix goes: the dot in "Button.Ok" stays.
    for (const char* absent : {"bad", "other", "button.ok.png"})
        EXPECT_FALSE(atlases.GetRegion(absent)) << absent;

    atlases.UnloadAtlas("atlases/menu.xml");
    EXPECT_FALSE(atlases.GetRegion("plain"));
    EXPECT_TRUE(button->GetTexture()->IsDisposed());
    EXPECT_EQ(scope.GetLoadedAssetCount(), 0);
    // Two regions share the one texture. Unloading it a second time would have left a warning
    // here.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(Content, AReleasedAtlasStaysUntilAnotherIsLoadedAndComesBackWithoutALoad) {
    for (const char* name : {"level", "menu"}) {
        WriteContentImage(fmt::format("atlases/{}_0.png", name), Image(8, 8));
        WriteContent(fmt::format("atlases/{}.xml", name),
                     fmt::format(R"(<atlas><image name="{}_icon" texture="{}_0.png" x="0" y="0" width="4" )"
                                 R"(height="4"/></atlas>)",
                                 name, name));
    }
    const std::string level = TextureAtlasManager::AtlasPath("level");
    atlases.LoadAtlas(level);
    const TextureRegionPtr icon = atlases.GetRegion("level_icon");
    atlases.ReleaseAtlas(level);
    // Releasing twice is the same as releasing once.
    atlases.ReleaseAtlas(level);
    EXPECT_FALSE(icon->GetTexture()->IsDisposed()) << "released, but nothing has asked for room yet";

    // Another spelling of the same path has to find the released atlas, not load a second copy.
    atlases.LoadAtlas("Atlases/Level.xml");
    EXPECT_EQ(atlases.GetRegion("level_icon")->GetTexture(), icon->GetTexture()) << "taken back as it was";

    atlases.ReleaseAtlas(level);
    atlases.LoadAtlas(TextureAtlasManager::AtlasPath("menu"));
    EXPECT_TRUE(icon->GetTexture()->IsDisposed()) << "gone before the next atlas came";
    EXPECT_FALSE(atlases.GetRegion("level_icon"));
    // Only the texture of "menu" is left.
    EXPECT_EQ(scope.GetLoadedAssetCount(), 1);

    atlases.ReleaseAtlas(TextureAtlasManager::AtlasPath("menu"));
    // Unloading must also clear the pending release, or the next load would try to unload "menu"
    // once more.
    atlases.UnloadAtlas(TextureAtlasManager::AtlasPath("menu"));
    atlases.LoadAtlas(level);
    EXPECT_EQ(scope.GetLoadedAssetCount(), 1) << "an atlas unloaded at once is not unloaded again";
}

TEST_F(Content, AMissingOrMalformedFileIsNamedInTheError) {
    // Deep enough to exhaust the stack of a parser that recurses without a limit.
    const std::string deeplyNested(100'000, '[');
    // One row for each kind of content: the path, the call that loads it, and texts that are wrong
    // for that kind in particular. The texts below, which are wrong for every kind, are added to
    // each row.
    const struct {
        const char* path;
        std::function<void(const char*)> load;
        std::vector<std::string> broken;
    } kinds[] = {
        {"atlases/a.xml",
         [this](const char* path) { atlases.LoadAtlas(path); },
         {R"(<atlas><image name="a" texture="absent.png" x="0" y="0" width="1" height="1"/></atlas>)"}},
        {"fonts/default/a.fnt",
         [](const char*) { EngineServices::BitmapFontManager->GetFont("a"); },
         {"<atlas/>", "<font/>", R"(<font><info padding="1,2"/></font>)",
          R"(<font><chars><char id="A"/></chars></font>)",
          R"(<font><pages><page file="absent.png"/></pages></font>)"}},
        {"layouts/a.xml", [](const char* path) { EngineServices::LayoutLibrary->Build(path); }, {}},
        {"animations/a.xml", [](const char* path) { XmlKeyFrameFactory::LoadFile(path); }, {}},
        {"text/a.json",
         [](const char* path) { EngineServices::LocalizationManager->LoadStrings(path, 2); },
         {"[]", deeplyNested, R"({"languages": ["fr"], "strings": [1]})"}},
    };
    for (const auto& kind : kinds) {
        // Passes only if the load throws ContentLoadError with the path in its message. An
        // exception of another type escapes the handler and fails the test.
        const auto expectNamed = [&kind](std::string_view text) {
            try {
                kind.load(kind.path);
                ADD_FAILURE() << kind.path << " loaded from " << text;
            } catch (const ContentLoadError& error) {
                EXPECT_TRUE(std::string_view(error.what()).find(kind.path) != std::string_view::npos)
                    << error.what();
            }
        };
        // Has to come first, while nothing has been written at this path.
        expectNamed("no file");
        // The length is spelled out because the text contains a zero byte, which would otherwise
        // end it early.
        std::vector<std::string> texts = {"", "<a><b></a>", std::string("\xff\xfe\0<", 4)};
        texts.insert(texts.end(), kind.broken.begin(), kind.broken.end());
        for (const std::string& text : texts) {
            WriteContent(kind.path, text);
            expectNamed(text);
        }
    }
}

// An asset that notes when it is disposed.
struct Note final : framework::Asset {
    static constexpr const char* kFileSuffix = ".txt";
    // Shared by all notes, so a test has to clear it before it counts on the contents.
    static inline std::vector<std::string> disposed;
    // Ignores what the file holds; only its being loaded and disposed matters here.
    static std::shared_ptr<Note> FromFile(const std::filesystem::path& /*file*/) {
        return std::make_shared<Note>();
    }
    void Dispose() override { disposed.push_back(GetName()); }
};

TEST_F(Content, TheScopedManagerDisposesWhatItReadInTheOrderItWasMade) {
    for (const char* name : {"b", "a", "c", "d"}) WriteContent(fmt::format("{}.txt", name), "");
    ScopedContentManager& content = *scope.GetContent();
    Note::disposed.clear();
    // The second "b" is the asset already loaded, so it takes no second place in the order.
    for (const char* name : {"b", "a", "c", "b"}) content.Load<Note>(name);
    const auto extra = std::make_shared<Note>();
    extra->SetName("extra");
    // A recorded object takes its place among the loaded ones, here after "c".
    content.RecordDisposable(extra);

    EXPECT_TRUE(content.UnloadAsset("a"));
    EXPECT_EQ(Note::disposed, std::vector<std::string>{"a"});
    content.Load<Note>("d");
    // Loaded afresh after its unloading, "a" now belongs at the end and is disposed a second time,
    // as a new object.
    content.Load<Note>("a");
    content.Unload();
    EXPECT_EQ(Note::disposed, (std::vector<std::string>{"a", "b", "c", "extra", "d", "a"}));
    EXPECT_EQ(scope.GetLoadedAssetCount(), 0);

    content.Unload();
    EXPECT_EQ(Note::disposed.size(), 6u) << "nothing is kept to dispose twice";
}

TEST_F(Content, TexturesAreSharedWhateverTheCaseAndMayComeFromTheFallbackRoot) {
    WriteContentImage("menu/logo.png", Image(4, 2));
    // The same path under both roots, with different sizes, so that the size tells which root
    // served it.
    bundle.WriteImage("spare/menu/logo.png", Image(1, 1));
    bundle.WriteImage("spare/extra.png", Image(3, 3));
    TextureCache& cache = *EngineServices::TextureCache;
    EXPECT_THROW(cache.GetRegion("extra"), ContentLoadError);
    EXPECT_EQ(scope.GetContent()->GetFallbackRoot(), "");
    // The failed lookup above must not be remembered, because the same name has to succeed from
    // here on.
    scope.SetFallbackRoot("spare");
    EXPECT_EQ(scope.GetContent()->GetFallbackRoot(), "spare");
    EXPECT_EQ(cache.GetRegion("extra")->GetUntrimmedSize(), Vector2(3, 3));

    const TextureRegionPtr logo = cache.GetRegion("Menu/Logo");
    // The main root wins when both have the file.
    EXPECT_EQ(logo->GetUntrimmedSize(), Vector2(4, 2));
    EXPECT_EQ(cache.GetRegion("MENU/logo"), logo);

    cache.Unload("menu/LOGO");
    EXPECT_TRUE(logo->GetTexture()->IsDisposed());
    scope.UnloadTexture("menu/logo");
    // Unloading what is no longer loaded leaves a warning and does not throw.
    EXPECT_EQ(warnings.size(), 1u);
    // The cache must have let go of the disposed region, so this loads the picture again.
    EXPECT_FALSE(cache.GetRegion("menu/logo")->GetTexture()->IsDisposed());
}

TEST(TextureRegion, ANewUntrimmedSizeMovesTheFarSidesTrim) {
    TextureRegion region(nullptr, {0, 0, 10, 20}, {1, 2}, {14, 26});
    // The far trims are what is left over: 14 - 10 - 1 is 3 and 26 - 20 - 2 is 4. The near trims 1
    // and 2 stay as they are when the untrimmed size changes.
    EXPECT_EQ(region.GetDrawOffset(true, true), Vector2(-3, -4));
    region.SetUntrimmedSize({20, 30});
    EXPECT_EQ(region.GetUntrimmedSize(), Vector2(20, 30));
    EXPECT_EQ(region.GetDrawOffset(true, true), Vector2(-9, -8));
    EXPECT_EQ(region.GetDrawOffset(false, false), Vector2(-1, -2));
    EXPECT_EQ(region.GetUntrimmedWidth(), 20);
    EXPECT_EQ(region.GetUntrimmedHeight(), 30);
    EXPECT_EQ(region.GetRightTrim(), 9);
    EXPECT_EQ(region.GetBottomTrim(), 8);
}

TEST_F(Content, ARegionsSettersStoreWhatTheyAreGivenAndItDisposesOnlyATextureItOwns) {
    TextureRegion region(nullptr, {0, 0, 10, 20}, {1, 2}, {20, 30});
    region.SetSourceRectangle({4, 4, 16, 8});
    EXPECT_EQ(region.GetSourceRectangle(), (Rectangle{4, 4, 16, 8}));
    // The right trim follows the current source width: 20 - 16 - 1 is 3, where it was 9 before.
    EXPECT_EQ(region.GetRightTrim(), 3);
    const auto texture = std::make_shared<Texture2D>(device, 2, 2);
    region.SetTexture(texture);
    EXPECT_EQ(region.GetTexture(), texture);
    // Setting a texture does not hand over ownership, so the first Dispose leaves it alone.
    EXPECT_FALSE(region.OwnsTexture());
    region.Dispose();
    EXPECT_FALSE(texture->IsDisposed());
    region.SetOwnsTexture(true);
    EXPECT_TRUE(region.OwnsTexture());
    region.Dispose();
    EXPECT_TRUE(texture->IsDisposed());
    EXPECT_EQ(region.GetTexture(), texture) << "the texture is kept";
}

TEST_F(Content, TexturesFromPixelsArePaddedAndShrunkToFit) {
    // The longer side is shrunk to the limit, the other in proportion but never below 1, and the
    // texture is padded up to powers of two. 300 by 100 at a limit of 200 becomes 200 by 67 in a
    // texture of 256 by 128; 20 by 5 at 10 becomes 10 by 2, as 2.5 rounds to even.
    const struct {
        Point image;
        int maxSize;
        Point region;
        Point texture;
    } cases[] = {
        {{100, 60}, TextureCache::kNoSizeLimit, {100, 60}, {128, 64}},
        {{64, 32}, 64, {64, 32}, {64, 32}},
        {{300, 100}, 200, {200, 67}, {256, 128}},
        {{20, 5}, 10, {10, 2}, {16, 2}},
        {{1000, 1}, 10, {10, 1}, {16, 1}},
    };
    for (const auto& c : cases) {
        const Image image(c.image.x, c.image.y, Color::Red);
        const TextureRegionPtr region =
            TextureCache::CreateRegion(device, image.pixels, image.width, image.height, c.maxSize);
        EXPECT_EQ(region->GetSourceRectangle().GetSize(), c.region);
        EXPECT_EQ(region->GetTexture()->GetBounds().GetSize(), c.texture);
        const std::vector<Color> pixels = region->GetTexture()->GetData();
        EXPECT_TRUE(support::IsNear(pixels.front(), Color::Red));
        // The last texel belongs to the padding unless the picture fills the texture exactly.
        EXPECT_EQ(pixels.back(), c.region == c.texture ? Color::Red : Color::Transparent);
        region->Dispose();
        // A region made from pixels owns its texture, so disposing the one disposes the other.
        EXPECT_TRUE(region->GetTexture()->IsDisposed());
    }

    const std::vector<Color> twelve(12);
    EXPECT_FALSE(TextureCache::CreateRegion(device, twelve, 5, 2));
    // The product of -4 and -3 matches the twelve pixels, so checking the count alone would let
    // negative sizes through.
    EXPECT_FALSE(TextureCache::CreateRegion(device, twelve, -4, -3));
    WriteContent("broken.png", "no picture");
    // An unreadable picture gives no region here, where loading through the managers throws.
    EXPECT_FALSE(TextureCache::LoadRegionFromFile(device, ContentFiles::Resolve("broken.png")));
}

TEST_F(Content, ACopiedRegionKeepsTheTexelsOfADenseAtlas) {
    Image page(16, 16, Color::Blue);
    page.density = 2;
    // With two texels to a unit, the region's corner at 1, 2 falls on texel 2, 4, so this red one
    // must come first in the copy.
    page.At(2, 4) = Color::Red;
    WriteContentImage("atlases/page.png", page);
    // The page is found in the atlases folder, although this file lies outside it.
    WriteContent("a.xml",
                 R"(<a><image name="tile" texture="page.png" x="1" y="2" width="3" height="4"/></a>)");
    atlases.LoadAtlas("a.xml");

    const TextureRegionPtr copy = TextureCache::CopyRegionToTexture(device, "tile");
    EXPECT_EQ(copy->GetSourceRectangle(), (Rectangle{0, 0, 3, 4}));
    const std::vector<Color> texels = copy->GetTexture()->GetData();
    // The 3 by 4 units are 6 by 8 texels, padded to 8 by 8. In the first row, texel 5 is the
    // region's last and texel 6 is padding.
    ASSERT_EQ(texels.size(), 8u * 8u);
    EXPECT_EQ(texels[0], Color::Red);
    EXPECT_EQ(texels[5], Color::Blue);
    EXPECT_EQ(texels[6], Color::Transparent);
    EXPECT_FALSE(TextureCache::CopyRegionToTexture(device, "absent"));
}

}  // namespace
}  // namespace engine
