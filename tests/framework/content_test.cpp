/*
 * Checks how assets, pictures and private files get from disk into the game, mostly by feeding in
 * files that are missing, damaged or cut short. Pictures are made in memory, encoded and decoded
 * again, so the expected pixels come from the same helper as the file. Tests that load content or
 * touch the private store first create a platform, and the bundle or folder objects own the files
 * on disk. The last test counts log lines to see which addresses are refused.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "base/files.hpp"
#include "base/log.hpp"
#include "framework/audio/song.hpp"
#include "framework/audio/sound_effect.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/files/bundle.hpp"
#include "framework/files/private_store.hpp"
#include "framework/game/desktop.hpp"
#include "framework/graphics/sdl_surface.hpp"
#include "framework/graphics/texture_2d.hpp"
#include "support/base/temporary_folder.hpp"
#include "support/framework/headless_platform.hpp"
#include "support/framework/pixels.hpp"
#include "support/framework/temporary_bundle.hpp"

namespace framework {
namespace {

// Colours are held premultiplied, while PNG stores them without, so a half-transparent fill shows
// whether the round trip is exact. The two odd corners, top right and bottom left, give away a
// flipped or shifted picture.
Image MakeTranslucentImage() {
    Image image(6, 4, Color::FromNonPremultiplied(200, 100, 50, 128));
    image.At(5, 0) = Color::Blue;
    image.At(0, 3) = Color::Transparent;
    image.density = 2;
    return image;
}

TEST(Content, LoadsEachAssetOnceAndUnloadsItAlone) {
    const support::TemporaryBundle bundle;
    bundle.WriteImage("content/art/a.png", MakeTranslucentImage());
    bundle.WriteTone("content/beep.wav", kFixedStep);
    // The same results are expected whether textures are loaded at once or deferred. Platform and
    // content manager are made anew for each round, and the manager goes first.
    for (const bool deferred : {false, true}) {
        const GamePlatform platform(
            {.size = {8, 8}, .headless = true, .sound = false, .deferTextureLoads = deferred});
        ContentManager content;
        const auto texture = content.Load<Texture2D>("art/a");
        content.Load<SoundEffect>("beep");
        EXPECT_EQ(content.Load<Texture2D>("art/a"), texture);
        // The name is known as a texture, and asking for a song under it must throw rather than
        // hand out the wrong type.
        EXPECT_THROW(content.Load<Song>("art/a"), ContentLoadError);
        // Bounds are in units, not pixels: 6 x 4 at density 2 gives 3 x 2. The parentheses keep
        // the macro from splitting its arguments at the commas.
        EXPECT_EQ(texture->GetBounds(), (Rectangle{0, 0, 3, 2}));
        EXPECT_EQ(texture->GetData(), MakeTranslucentImage().pixels);

        EXPECT_TRUE(content.UnloadAsset(texture->GetName()));
        EXPECT_TRUE(texture->IsDisposed());
        EXPECT_FALSE(content.UnloadAsset("art/a"));
        // Only the sound is left: unloading the texture took nothing else with it.
        EXPECT_EQ(content.GetLoadedAssetCount(), 1U);
    }
}

TEST(Content, AMissingOrBrokenFileIsNamed) {
    const support::TemporaryBundle bundle;
    const support::HeadlessPlatform platform;
    for (const char* file : {"content/bad.png", "content/bad.wav", "content/bad.ogg"})
        bundle.Write(file, "rubbish");
    // 70 bytes reach past the PNG signature and header chunk, which take 33, so the file passes
    // for a PNG at first and fails on what follows.
    bundle.Write("content/cut.png", EncodePng(MakeTranslucentImage()).substr(0, 70));
    ContentManager content;
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"content/none.png", [&] { content.Load<Texture2D>("none"); }},
        {"content/bad.png", [&] { content.Load<Texture2D>("bad"); }},
        {"content/cut.png", [&] { content.Load<Texture2D>("cut"); }},
        {"content/bad.wav", [&] { content.Load<SoundEffect>("bad"); }},
        {"content/bad.ogg", [&] { content.Load<Song>("bad"); }},
        {"content", [] { Bundle::ReadAll("content"); }},
    };
    // Each message has to contain the path with its folder and extension, although the caller gave
    // only the bare name. An exception of another type is not caught here and fails the test.
    for (const auto& [file, load] : cases) {
        try {
            load();
            ADD_FAILURE() << file << " loaded";
        } catch (const ContentLoadError& error) {
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
        }
    }
    EXPECT_EQ(content.GetLoadedAssetCount(), 0U);
}

TEST(Image, DecodingIsBoundedAndSurvivesDamage) {
    const support::TemporaryBundle bundle;
    const auto quiet = AddLogSink([](LogLevel, std::string_view) {});
    ASSERT_EQ(
        IMG_SaveJPG(ToSdlSurface(Image(6, 4, Color::Orange)).get(), Bundle::Resolve("a.jpg").c_str(), 95), 0);
    // JPEG loses a little colour even at quality 95, hence the tolerance of 4.
    EXPECT_TRUE(support::IsNear(DecodeImage(Bundle::ReadAll("a.jpg")).value().At(3, 2), Color::Orange, 4));

    for (const std::string& file : {EncodePng(MakeTranslucentImage()), Bundle::ReadAll("a.jpg")}) {
        // The limit applies to the longer side: a picture 6 wide passes with 6 and is refused with
        // 5.
        EXPECT_TRUE(DecodeImage(file, 6));
        EXPECT_FALSE(DecodeImage(file, 5));
        // Tries every byte overwritten and every possible cut, from the empty file on. Damage may
        // or may not be noticed, but a result can never exceed the limit of 6 in both directions,
        // so 6 * 6 = 36 pixels.
        for (std::size_t i = 0; i < file.size(); ++i) {
            std::string damaged = file;
            damaged[i] = '\xff';
            for (const std::string& bytes : {damaged, file.substr(0, i)}) {
                const Image image = DecodeImage(bytes, 6).value_or(Image());
                EXPECT_LE(image.pixels.size(), 36U) << i;
            }
        }
    }
}

/// Noise on the left, smooth shades on the right, so that the encoder uses each of its row filters.
Image MakeMixedImage(int width, int height) {
    Image image(width, height);
    unsigned noise = 7;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps around by definition, so the noise is the same in every
            // run.
            noise = noise * 1103515245 + 12345;
            const int shade = (x * 5 + y * 3) % 256;
            // For a width of 41 the noise fills columns 0 to 19. Its alpha takes one of the four
            // values 0, 85, 170 and 255; the right half has plain shades, such as (180, 75, 10) at
            // x = 30, y = 10.
            image.At(x, y) = x < width / 2 ? Color::FromNonPremultiplied(noise >> 8 & 255, noise >> 16 & 255,
                                                                         noise >> 24, (noise >> 4 & 3) * 85)
                                           : Color(shade, 255 - shade, y % 256);
        }
    }
    return image;
}

// Writes the colour channels as they are stored and drops alpha, which gives a PNG with three
// bytes per pixel beside the four of EncodePng.
std::string EncodeRgbPng(const Image& image) {
    const SdlSurface surface(
        SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 0, SDL_PIXELFORMAT_RGB24));
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Rows are pitch bytes apart, which can be more than width * 3.
            auto* texel = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 3;
            const Color c = image.At(x, y);
            texel[0] = c.r, texel[1] = c.g, texel[2] = c.b;
        }
    }
    // The memory stream cannot grow, so the buffer is made larger than the raw rows: four bytes
    // per pixel for the three needed, and 4096 for headers.
    std::string bytes(image.pixels.size() * 4 + 4096, '\0');
    SDL_RWops* output = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_EQ(IMG_SavePNG_RW(surface.get(), output, SDL_FALSE), 0);
    // The stream position is the length of the file. It can be read because SDL_FALSE left the
    // stream open after saving.
    bytes.resize(SDL_RWtell(output));
    SDL_RWclose(output);
    return bytes;
}

TEST(Image, StripsGiveTheDecodedPictureOrNothing) {
    const auto quiet = AddLogSink([](LogLevel, std::string_view) {});
    const Image mixed = MakeMixedImage(41, 23);
    const std::string rgb = EncodeRgbPng(mixed);
    // Byte 25 of a PNG is the colour type: 8 bytes of signature, 8 of chunk length and name, 8 of
    // width and height, and one of bit depth come before it.
    ASSERT_EQ(rgb[25], 2) << "a file of RGB rows";
    for (const std::string& file : {EncodePng(mixed), rgb}) {
        std::vector<Color> pixels;
        std::vector<int> tops;
        const auto collect = [&](std::span<Color> strip, int top) {
            pixels.insert(pixels.end(), strip.begin(), strip.end());
            tops.push_back(top);
            return true;
        };
        EXPECT_EQ(DecodePngStrips(file, 5, collect), StripDecode::Done);
        EXPECT_EQ(pixels, DecodeImage(file).value().pixels);
        // 23 rows in strips of 5 start at these tops, and the last strip has only 3 rows.
        EXPECT_EQ(tops, (std::vector<int>{0, 5, 10, 15, 20}));
        EXPECT_EQ(DecodePngStrips(file, 5, [](std::span<Color>, int) { return false; }),
                  StripDecode::Stopped);

        for (std::size_t i = 0; i < file.size(); i += 3) {
            std::string damaged = file;
            // The mask is not zero, so the byte really changes. PNG guards its chunks with
            // checksums, so no such change may end in Done.
            damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
            const auto ignore = [](std::span<Color>, int) { return true; };
            EXPECT_NE(DecodePngStrips(damaged, 5, ignore), StripDecode::Done) << "a byte changed at " << i;
            EXPECT_NE(DecodePngStrips(file.substr(0, i), 5, ignore), StripDecode::Done) << "cut at " << i;
        }
    }
    // Fails the test if a strip is handed out at all: unsupported files must be turned down before
    // the first one.
    const auto never = [](std::span<Color>, int) -> bool { throw std::logic_error("a strip of nothing"); };
    std::string interlaced = EncodePng(mixed);
    // Byte 28 is the interlace method, the last field of the header.
    interlaced[28] = 1;
    for (const std::string& other : {std::string("rubbish"), interlaced})
        EXPECT_EQ(DecodePngStrips(other, 5, never), StripDecode::Unsupported);
}

TEST(PrivateStore, KeepsFilesInsideTheDataFolder) {
    const support::HeadlessPlatform platform;
    EXPECT_THROW(PrivateStore::Open("runs/1"), std::runtime_error);
    // Creates the folder runs along with the file. Each stream is a temporary that closes at the
    // end of its statement, so the next line sees the finished file.
    PrivateStore::Create("runs/1") << "old";
    PrivateStore::Create("runs/1") << "a";
    PrivateStore::Append("runs/1") << "b";
    std::string text;
    PrivateStore::Open("runs/1") >> text;
    // The second Create replaced "old", and Append added to what it left.
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(PrivateStore::Delete("runs/1"));
    EXPECT_FALSE(PrivateStore::Exists("runs/1"));

    // An empty name, an absolute path and paths that climb out of the folder are refused before
    // anything is looked up.
    for (const char* name : {"", "/etc/passwd", "../x", "runs/../../x"}) {
        EXPECT_THROW(PrivateStore::Exists(name), std::invalid_argument) << name;
    }
}

TEST(PrivateStore, WritesNothingThroughALinkAndMakesOwnerOnlyFiles) {
    const support::HeadlessPlatform platform;
    const support::TemporaryFolder outside;
    ASSERT_TRUE(WriteFileAtomically(outside / "elsewhere", "not the game's"));
    std::filesystem::create_symlink(outside / "elsewhere", PrivateStore::GetPath("planted"));

    // The link is kept aside, and the game writes a file of its own.
    PrivateStore::Create("planted") << "x";
    std::filesystem::create_symlink(outside / "elsewhere", PrivateStore::GetPath("planted.b"));
    // Appending must not follow the link either: the new file holds "y" alone, without the text
    // from elsewhere.
    PrivateStore::Append("planted.b") << "y";
    EXPECT_EQ(ReadFile(outside / "elsewhere"), "not the game's");
    EXPECT_EQ(ReadFile(PrivateStore::GetPath("planted")), "x");
    EXPECT_EQ(ReadFile(PrivateStore::GetPath("planted.b")), "y");
    EXPECT_TRUE(std::filesystem::is_symlink(PrivateStore::GetPath("planted.damaged-1")));

    PrivateStore::Create("runs/1") << "a";
    EXPECT_EQ(std::filesystem::status(PrivateStore::GetPath("runs/1")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Desktop, RefusesToOpenAnythingButWebAndMailAddresses) {
    int refusals = 0;
    // The only sign of a refusal used here is a log line that starts with "Refused"; the
    // comparison adds 1 or 0.
    const auto sink =
        AddLogSink([&](LogLevel, std::string_view line) { refusals += line.starts_with("Refused"); });
    // Upper case in the scheme is accepted. A line break is refused even after a web scheme.
    const std::pair<const char*, int> cases[] = {{"HTTPS://example.org/a?b", 0},
                                                 {"mailto:a@example.org", 0},
                                                 {"file:///etc/passwd", 1},
                                                 {"--help", 1},
                                                 {"http://a\nb", 1}};
    for (const auto& [url, refused] : cases) {
        refusals = 0;
        Desktop::OpenUrl(url);
        EXPECT_EQ(refusals, refused) << url;
    }
}

}  // namespace
}  // namespace framework
