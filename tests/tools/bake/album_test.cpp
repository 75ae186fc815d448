/*
 * Checks that the numbered album pictures are complete, each in the album atlas at the size of its
 * family, and that no two share the same drawing. It collects the pictures from the sources by
 * name, then walks each family's range of numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "bake/core/art_library.hpp"

namespace bake {
namespace {

// The game builds these names from numbers, so a missing or misnumbered picture has to show here.
TEST(Album, EveryPieceIsDrawnAtItsSizeAndNoTwoAreAlike) {
    struct Family {
        std::string prefix;
        int first, last, width, height;
    };
    // The ranges include both ends and follow on from one another: 1 to 40, then 41 to 80, and so
    // on up to 248.
    const Family families[] = {{"album_worker_", 1, 40, 140, 192},
                               {"album_car_", 41, 80, 140, 192},
                               {"album_sign_", 81, 104, 140, 192},
                               {"album_postcard_", 105, 184, 192, 140},
                               {"album_journey_", 185, 248, 140, 192}};
    std::map<std::string, Picture> pictures;
    for (const Picture& picture : ArtLibrary(BAKE_SOURCE_DIR).CollectPictures())
        pictures[picture.name] = picture;

    std::set<std::string> drawings;
    for (const Family& family : families) {
        for (int number = family.first; number <= family.last; ++number) {
            const std::string name = family.prefix + std::to_string(number);
            SCOPED_TRACE(name);
            ASSERT_TRUE(pictures.contains(name));
            const Picture& piece = pictures.at(name);
            EXPECT_EQ(piece.atlas, "album");
            EXPECT_EQ(piece.width, family.width);
            EXPECT_EQ(piece.height, family.height);
            // The insertion reports false when the same SVG text came earlier, in whichever
            // family.
            EXPECT_TRUE(drawings.insert(piece.svg).second);
        }
    }
}

}  // namespace
}  // namespace bake
