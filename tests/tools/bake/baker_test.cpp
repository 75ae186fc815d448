/*
 * Tests the baker on small sources written to a temporary folder: expressions, error positions,
 * atlases, loose files, rebuilding, name checks, translations and fonts. The drawing tests pass
 * markup to BakeArt, which writes it as the only file of drawings and bakes it; they then look at
 * the finished files, the number of jobs or the error. ErrorOf turns an exception into its
 * message, because messages must name the file and line.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <webp/decode.h>

#include "bake/core/bakery.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/svg.hpp"
#include "bake/kinds/names/content_check.hpp"
#include "bake/kinds/text/bitmap_font.hpp"
#include "bake/kinds/text/translations.hpp"
#include "support/base/temporary_folder.hpp"

namespace bake {
namespace {

// The paths are built from folder and from each other, so their order of declaration matters.
class BakerTest : public testing::Test {
protected:
    BakerTest() { WriteOutput(sources / "palette.txt", "red #ff0000\nshadow #000000\n"); }

    /// Bakes one file of drawings and returns how many jobs ran.
    int BakeArt(const std::string& markup, const std::string& output = "bundle") {
        WriteOutput(sources / "art/a.xml", "<art atlas='ui'>" + markup + "</art>");
        // The stamps are named after the output: the same output remembers earlier bakes, a new
        // one starts from nothing.
        Bakery bakery(sources, root / output, root / (output + ".stamps"));
        bakery.jobs.SetQuiet(true);
        for (Picture& picture : bakery.art.CollectPictures()) bakery.AddPicture(std::move(picture));
        return bakery.Bake();
    }

    static std::string ErrorOf(const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "no error";
    }

    support::TemporaryFolder folder;
    const std::filesystem::path root = folder.GetPath();
    const std::filesystem::path sources = root / "content";
    const std::filesystem::path content = root / "bundle/content";
};

TEST(Expressions, FollowThePrecedenceOfC) {
    // The table also shows where the language parts from C++: -1 % 4 gives 3, not -1, and sin
    // takes degrees. The choices of pick count from 0 and wrap, so 4 among three takes index 1,
    // 'b'. Text outside the braces is left as it is, so '+5' is not added.
    const Scope scope{nullptr, {{"n", "4"}, {"paint", "@red"}}};
    const std::pair<const char*, const char*> cases[] = {
        {"{1+n*2}", "9"},
        {"{n-1-1}", "2"},
        {"{-1%n}", "3"},
        {"{sin(180)}", "0"},
        {"{paint}+5", "@red+5"},
        {"{pick(n, 'a', 'b', 'c')}", "b"},
        {"{n > 3 && !0 ? 1 : 2}", "1"},
        {"{paint == '@red'}", "1"},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Interpolate(text, scope), value) << text;
}

TEST_F(BakerTest, AMistakeIsReportedAtItsLine) {
    for (const char* mistake :
         {"<rect fill='@mauve'/>", "<rect x='{nothing}'/>", "<misspelt/>", "<rect x='{1/0}'/>", "<rect x=1/>",
          "<for var='i' to='3' step='0'/>", "<call template='absent'/>"}) {
        const std::string error = ErrorOf([&] {
            BakeArt(std::string("\n<picture name='p' width='4' height='4'>\n") + mistake + "</picture>");
        });
        EXPECT_NE(error.find("a.xml:3: "), std::string::npos) << mistake << " gave " << error;
    }
    const std::string twice = "\n<picture name='p' width='4' height='4'/>";
    EXPECT_NE(ErrorOf([&] { BakeArt(twice + twice); }).find("a.xml:3: 'p' is already drawn"),
              std::string::npos);
}

TEST_F(BakerTest, AtlasRegionsAreTrimmedInUnitsAndExtruded) {
    BakeArt(
        "<template name='block' side='2'><rect width='{side}' height='{side}' fill='@red'/></template>"
        "<picture name='dot' width='20' height='20'><block side='4' at='8 6'/></picture>"
        "<picture name='tile' width='6' height='6' trim='false'><block side='{width}'/></picture>");
    const XmlSource atlas(content / "atlases/ui.xml");
    const pugi::xml_node dot = atlas.GetRoot().first_child();
    const auto read = [](pugi::xml_node node, const char* name) { return node.attribute(name).as_int(); };
    // Trimming keeps one clear unit around the drawing: a block of 4 at 8, 6 gives a corner at 7,
    // 5 and a width of 4 + 2 = 6.
    EXPECT_EQ(
        (std::array{read(dot, "trimX"), read(dot, "trimY"), read(dot, "width"), read(dot, "untrimmedWidth")}),
        (std::array{7, 5, 6, 20}));

    const Image page = ReadPng(content / "atlases/ui_0.png");
    ASSERT_EQ(page.GetDensity(), 2);
    EXPECT_EQ(page.GetAlpha(read(dot, "x") * 2 + 1, read(dot, "y") * 2 + 2), 0);
    EXPECT_EQ(page.GetAlpha(read(dot, "x") * 2 + 2, read(dot, "y") * 2 + 2), 255);
    const pugi::xml_node tile = dot.next_sibling();
    // The tile fills its region, and its edge is repeated outside it: the texel one unit up and
    // left of its corner is opaque red too.
    EXPECT_EQ(page.GetRow(read(tile, "y") * 2 - 2)[read(tile, "x") * 2 - 2], 0xFFFF0000);
}

TEST_F(BakerTest, AnAtlasRecordsTheLargestPartOfEachRegionThatIsOpaqueWhereverSampled) {
    // Filtering blends a texel beside a clear one, so the opaque part keeps a texel from any edge but the
    // region's own, beyond which the edge is repeated; it is whole units from the trimmed region's corner.
    BakeArt(
        "<picture name='two' width='20' height='20' trim='false'>"
        "<rect x='2' y='3' width='14' height='12' fill='@red'/><rect x='17' width='2' height='20' "
        "fill='@red'/>"
        "</picture>"
        "<picture name='trimmed' width='10' height='10'><rect x='2' y='3' width='6' height='4' fill='@red'/>"
        "</picture>"
        "<picture name='full' width='6' height='4' trim='false'><rect width='6' height='4' fill='@red'/>"
        "</picture>"
        "<picture name='clear' width='6' height='6'><rect width='6' height='6' fill='@red/90'/></picture>");
    const XmlSource atlas(content / "atlases/ui.xml");
    const auto opaque = [&](const char* name) {
        const pugi::xml_node entry = atlas.GetRoot().find_child_by_attribute("name", name);
        return std::array{entry.attribute("opaqueX").as_int(-1), entry.attribute("opaqueY").as_int(-1),
                          entry.attribute("opaqueWidth").as_int(-1),
                          entry.attribute("opaqueHeight").as_int(-1)};
    };
    // The block from 2 to 16 loses a unit on each side, 14 - 2 = 12. The stripe beside it is only
    // 2 wide, so it has nothing left.
    EXPECT_EQ(opaque("two.png"), (std::array{3, 4, 12, 10}));
    // After trimming, the block lies at 1, 1 in its region, and one unit in from that is 2, 2.
    EXPECT_EQ(opaque("trimmed.png"), (std::array{2, 2, 4, 2}));
    EXPECT_EQ(opaque("full.png"), (std::array{0, 0, 6, 4}));
    EXPECT_EQ(opaque("clear.png"), (std::array{-1, -1, -1, -1}));
}

TEST_F(BakerTest, AnAtlasRecordsHowFarEachCornerOfARegionIsClearWhereverSampled) {
    BakeArt(
        "<picture name='round' width='40' height='40' trim='false'><circle cx='20' cy='20' r='20' "
        "fill='@red'/></picture>"
        "<picture name='corner' width='40' height='40' trim='false'><circle cx='20' cy='20' r='20' "
        "fill='@red'/><rect x='38' y='38' width='2' height='2' fill='@red'/></picture>"
        "<picture name='square' width='40' height='40'><rect width='40' height='40' fill='@red'/></picture>");
    const XmlSource atlas(content / "atlases/ui.xml");
    const auto clear = [&](const char* name) {
        return atlas.GetRoot().find_child_by_attribute("name", name).attribute("clearCorner").as_int(-1);
    };
    // The circle leaves 40 - 20 * sqrt(2), less than 12 units, along each side of a corner, less the reach of
    // filtering beyond the edge of the circle.
    EXPECT_EQ(clear("round.png"), 10);
    // One value serves all four corners, so a single drawn corner takes it away.
    EXPECT_EQ(clear("corner.png"), -1) << "one corner is drawn";
    EXPECT_EQ(clear("square.png"), -1);
}

TEST_F(BakerTest, OnlyWhatChangedIsBakedAgainAndAlwaysToTheSameBytes) {
    const std::string region =
        "<picture name='a' width='9' height='9'><circle r='4' shadow='1 1 1 0.5'/></picture>";
    const std::string file = "<picture name='b' folder='loose' width='4' height='4'/>";
    // Two jobs: one for the atlas with 'a', one for the loose file 'b'.
    EXPECT_EQ(BakeArt(region + file), 2);
    // A remark changes the source but not the pictures, so no job runs.
    EXPECT_EQ(BakeArt(region + "<!-- a remark -->" + file), 0);
    std::filesystem::remove(content / "loose/b.png");
    EXPECT_EQ(BakeArt(region + file), 1);
    // An output without stamps forces a real second bake, so the comparison is between two
    // separate results and not a file with itself.
    EXPECT_EQ(BakeArt(region, "again"), 1);
    EXPECT_EQ(ReadSource(content / "atlases/ui_0.png"), ReadSource(root / "again/content/atlases/ui_0.png"));

    // The atlas is baked for its changed drawing, and the file of 'b', which no source draws any
    // more, is deleted.
    EXPECT_EQ(BakeArt("<picture name='a' width='9' height='9'/>"), 1);
    EXPECT_FALSE(std::filesystem::exists(content / "loose/b.png"));
}

TEST_F(BakerTest, AFileOfItsOwnCanBeLosslessWebPWithStraightAlpha) {
    BakeArt(
        "<picture name='w' bundle='server' folder='images' format='webp' width='4' height='2'>"
        "<rect width='2' height='2' fill='@red'/><rect x='2' width='1' height='2' "
        "fill='@red/50'/></picture>");
    const std::string bytes = ReadSource(root / "bundle/server/images/w.webp");
    int width = 0;
    int height = 0;
    const std::unique_ptr<std::uint8_t, void (*)(void*)> texels(
        WebPDecodeRGBA(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &width, &height),
        WebPFree);
    ASSERT_TRUE(texels);
    ASSERT_EQ(std::pair(width, height), std::pair(8, 4));  // two texels a unit
    const auto texel = [&](int x) {
        const std::uint8_t* at = texels.get() + static_cast<std::ptrdiff_t>(width + x) * 4;
        return std::array<int, 4>{at[0], at[1], at[2], at[3]};
    };
    EXPECT_EQ(texel(1), (std::array{255, 0, 0, 255}));
    // Half transparent red keeps its red at 255; premultiplied it would be 128.
    EXPECT_EQ(texel(5), (std::array{255, 0, 0, 128}));
    EXPECT_EQ(texel(7)[3], 0);

    // A picture without a folder goes into an atlas, where it cannot have a format of its own.
    EXPECT_NE(ErrorOf([&] {
                  BakeArt("\n<picture name='a' format='webp' width='4' height='4'/>");
              }).find("a.xml:2: 'a' is in an atlas"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] {
                  BakeArt("\n<picture name='a' folder='f' format='gif' width='4' height='4'/>");
              }).find("a.xml:2: "),
              std::string::npos);
}

TEST_F(BakerTest, AFailedJobIsTriedAgainEvenIfItLeftAFile) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Each attempt has a new runner on the same stamps. Had the first failure been stamped as
        // done, the second would skip the job, as half.txt exists, and give 'no error'.
        JobRunner jobs(root, root / "stamps");
        jobs.Add({"broken", 7, {"half.txt"}, [&] {
                      WriteOutput(root / "half.txt", "ha");
                      throw std::runtime_error("no ink");
                  }});
        EXPECT_EQ(ErrorOf([&] { jobs.Run(); }), "no ink (while baking broken)");
    }
}

TEST_F(BakerTest, TheCheckFindsMissingNamesAndGapsInFamilies) {
    BakeArt("<for var='n' in='a_1 a_2 b_1 b_3'><picture name='{n}' width='2' height='2'/></for>");
    // The scanner must pass over the comment, the quote in a character literal and the separator
    // in 1'000, join the two parts of a split literal, and leave out the literal without a suffix.
    // Six uses remain.
    const auto uses = ScanCode(
        "// \"remark\"_region\n"
        "f('\"', 1'000, \"a_1\"_region, \"a_{0}\"_region, \"Two \" \"parts\"_text);\n"
        "g(\"b_{0}\"_region, \"c_{0}\"_region, \"a_1\"_sound, \"unmarked\");",
        "x.cpp");
    ASSERT_EQ(uses.size(), 6u);
    EXPECT_EQ(uses[2].name, "Two parts");
    // Family a has 1 and 2 and passes, b has 1 and 3 and lacks 2, c has nothing. The sound is
    // missing although a region has the same name.
    EXPECT_EQ(CheckContentNames(uses, content),
              (std::vector<std::string>{"x.cpp:3: the region 'b_{0}' lacks number 2",
                                        "x.cpp:3: the region 'c_{0}' has no member in the bundle",
                                        "x.cpp:3: the sound 'a_1' is not in the bundle"}));
}

TEST_F(BakerTest, ADeclaredFamilyNeedsItsFirstAndLastNumber) {
    BakeArt("<for var='n' from='2' to='3'><picture name='a_{n}' width='2' height='2'/></for>");
    // Pictures 2 and 3 exist. The first declaration fits them, the second also needs 1 and the
    // third 4. Each is written in another form that the scanner must know.
    const auto uses = ScanCode(
        "constexpr NameFamily kA{\"a_{0}\"_region, 2, 3};\n"
        "const base::NameFamily kEarlier(\"a_{0}\"_region, 1, 3);\n"
        "NameFamily{\"a_{0}\"_region, 2, 4};\n"
        "FormatText(\"a_{0}\"_region, 1, 4);",
        "x.cpp");
    ASSERT_EQ(uses.size(), 4u);
    EXPECT_EQ(uses[0].numbers, std::pair(2, 3));
    EXPECT_FALSE(uses[3].numbers);  // not declared, so only the numbers in between are checked
    EXPECT_EQ(CheckContentNames(uses, content),
              (std::vector<std::string>{"x.cpp:2: the region 'a_{0}' lacks number 1",
                                        "x.cpp:3: the region 'a_{0}' lacks number 4"}));
    EXPECT_NE(
        ErrorOf([] { ScanCode("NameFamily kA{\"a_{0}\"_region, 1, kLast};", "y.cpp"); }).find("y.cpp:1: "),
        std::string::npos);
}

TEST_F(BakerTest, TheTextsAndIconsOfDataFilesAreScannedWithTheirPlace) {
    WriteOutput(sources / "data/achievements.xml",
                "<achievements>\n<achievement id='a' icon='i' caption='First Park' detail='Park once.'/>\n"
                "</achievements>");
    WriteOutput(sources / "bundles/host/products.json", R"([{"key": "k", "title": "No ads", "price": 1}])");
    // The file holds a backslash and an n, which become a line break in the name.
    WriteOutput(sources / "text/data.keys", "Sunny\\nside\n");
    std::vector<std::string> names;
    for (const NameUse& use : ScanNames(sources)) {
        names.push_back(fmt::format("{} {} {}", use.where.ToString(), ToString(use.kind), use.name));
    }
    const std::string root = sources.string();
    // An achievement yields its two texts and its icon, but not its id; a product yields its title
    // alone, with a place that has no line number.
    EXPECT_EQ(names, (std::vector<std::string>{root + "/text/data.keys:1 text Sunny\nside",
                                               root + "/data/achievements.xml:2 text First Park",
                                               root + "/data/achievements.xml:2 text Park once.",
                                               root + "/data/achievements.xml:2 region i",
                                               root + "/bundles/host/products.json text No ads"}));
    // An object where the list of products should be is an error, not an empty result.
    WriteOutput(sources / "bundles/host/products.json", R"({"title": "No ads"})");
    EXPECT_NE(ErrorOf([&] { ScanNames(sources); }).find("products.json"), std::string::npos);
}

TEST_F(BakerTest, TranslationsKeepTheirPlaceholdersAndKeysTheirOwnHash) {
    WriteOutput(sources / "text/fr.txt", "# Menu\nLevel {0}\n= Niveau {0}\nLater\n=\n");
    // The remark is skipped, and 'Later', whose translation is empty, is left out.
    EXPECT_EQ(FormatStringsFile(LoadTranslations(sources), {}),
              R"({"languages":["fr"],"strings":{"Level {0}":{"fr":"Niveau {0}"}}})");
    // In a hash that multiplies by 33 and adds, these keys come to the same: 97 * 33 + 98 = 98 *
    // 33 + 65 = 3299.
    const std::vector<NameUse> clash = {{NameKind::Text, "ab", {}}, {NameKind::Text, "bA", {}}};
    EXPECT_THROW(FormatStringsFile({}, clash), SourceError);

    WriteOutput(sources / "text/fr.txt", "Level {0}\n= Niveau {1}\n");
    EXPECT_NE(ErrorOf([&] { LoadTranslations(sources); }).find("fr.txt:2: "), std::string::npos);
}

TEST_F(BakerTest, AFontTakesEachGlyphFromTheFirstFaceThatHasIt) {
    FontRecipe recipe{"test", 24, 32, 1, {{FontFile::Find("Comfortaa:bold"), 1}}, {U' ', U'A', U'車'}};
    EXPECT_EQ(ErrorOf([&] { BakeFont(recipe, root); }), "no face has the character U+8ECA");
    EXPECT_THROW(FontFile::Find("No Such Family"), std::runtime_error);

    // Added behind the first face, which keeps the characters it has; this one supplies the
    // character that was lacking.
    recipe.faces.push_back({FontFile::Find("Noto Sans CJK SC:bold"), 0});
    BakeFont(recipe, root);
    // The character's upright stroke runs through the middle of its square.
    EXPECT_EQ(SetSpecimen(root / "test.fnt", U"車", 24).GetAlpha(24, 32), 255);
}

}  // namespace
}  // namespace bake
