/*
 * Feeds pictures made in memory to the offer image decoders and checks what comes out: size,
 * premultiplied colour, the choice by content type and the refusals. EncodeWebP builds the WebP
 * inputs and EncodePng the others, so the tests need no picture files beside them. A refused
 * picture shows up as a null result.
 */
#include "publisher/offers/support/offer_image_decoder.hpp"

#include <gtest/gtest.h>
#include <webp/encode.h>

#include "base/files.hpp"
#include "support/base/temporary_folder.hpp"

namespace offers {
namespace {

// Lossless encoding hands the decoder the exact colour given here. WebPEncodeLosslessRGBA
// allocates the output itself, so the bytes are copied into the string before WebPFree releases
// them.
std::string EncodeWebP(int width, int height, Color straight) {
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {straight.r, straight.g, straight.b, straight.a});
    std::uint8_t* output = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &output);
    std::string bytes(reinterpret_cast<const char*>(output), size);
    WebPFree(output);
    return bytes;
}

TEST(OfferImageDecoder, WebPComesOutPremultiplied) {
    const auto image = DecodeOfferImage(EncodeWebP(2, 1, {200, 100, 0, 128}), "image/webp");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    const Color pixel = image->At(1, 0);
    EXPECT_EQ(pixel.a, 128);
    // 200 * 128 / 255 is 100.4 and 100 * 128 / 255 is 50.2; the margin of 1 leaves room for either
    // rounding.
    EXPECT_NEAR(pixel.r, 100, 1);
    EXPECT_NEAR(pixel.g, 50, 1);
}

TEST(OfferImageDecoder, TheContentTypeChoosesTheDecoder) {
    const std::string webp = EncodeWebP(1, 1, Color::White);
    const std::string png = EncodePng(Image(1, 1, Color::White));
    // Upper case in the type keeps WebP bytes from being read, and an empty type reads PNG but not
    // WebP.
    const struct {
        const std::string* bytes;
        const char* type;
        bool decoded;
    } cases[] = {{&webp, "image/webp", true},  {&webp, "application/x-webp; q=1", true},
                 {&webp, "image/WEBP", false}, {&webp, "", false},
                 {&png, "image/png", true},    {&png, "", true},
                 {&png, "image/webp", false}};
    for (const auto& c : cases) EXPECT_EQ(DecodeOfferImage(*c.bytes, c.type) != nullptr, c.decoded) << c.type;
}

TEST(OfferImageDecoder, RefusesHugeAndBrokenPictures) {
    // The limit itself is still accepted: with 4, a side of 5 fails and a side of 4 passes.
    EXPECT_FALSE(ImageWithWebPData(EncodeWebP(5, 1, Color::White), 4));
    EXPECT_TRUE(ImageWithWebPData(EncodeWebP(4, 1, Color::White), 4));
    const std::string webp = EncodeWebP(8, 8, Color::White);
    EXPECT_FALSE(ImageWithWebPData(webp.substr(0, webp.size() / 2)));
    EXPECT_FALSE(ImageWithWebPData("RIFF\xff\xff\xff\xffWEBPVP8 "));
    EXPECT_FALSE(DecodeOfferImage(EncodePng(Image(kLargestOfferImageSide + 1, 1)), "image/png"));
    EXPECT_FALSE(DecodeOfferImage("not a picture", "image/png"));
}

TEST(OfferImageDecoder, AWebPFileIsReadWhole) {
    const support::TemporaryFolder folder;
    const auto path = folder.GetPath() / "badge.webp";
    EXPECT_FALSE(ImageWithContentsOfWebPFile(path)) << "missing";
    ASSERT_TRUE(WriteFileAtomically(path, EncodeWebP(3, 2, Color::White)));
    const auto image = ImageWithContentsOfWebPFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_FALSE(ImageWithContentsOfWebPFile(path, 2)) << "too big";
}

}  // namespace
}  // namespace offers
