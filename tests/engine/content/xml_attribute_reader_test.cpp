/*
 * Pins down how attribute text becomes numbers, lists, time spans and enumerators. The tests go
 * through one helper that puts the text on a fresh element and calls a reader on it. The outcomes
 * to tell apart are a value, no value, a default and an exception.
 */
#include "engine/content/xml_attribute_reader.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/scene/anchor.hpp"
#include "support/framework/pixels.hpp"

namespace engine::XmlAttributeReader {
namespace {

/// What a reader makes of an attribute with that text; a null text leaves the attribute out.
template <class T>
std::optional<T> Read(bool (*reader)(pugi::xml_node, const char*, T&), const char* text) {
    pugi::xml_document document;
    pugi::xml_node element = document.append_child("element");
    if (text) element.append_attribute("value") = text;
    T value{};
    // A reader that returns false becomes nullopt, so an absent value can be told from a zero or
    // false that was read.
    return reader(element, "value", value) ? std::optional(value) : std::nullopt;
}

TEST(XmlAttributeReader, NumbersAreWholeTextsAndTakeADecimalComma) {
    EXPECT_EQ(Read(TryReadInt, " +7 "), 7);
    EXPECT_EQ(Read(TryReadFloat, "1,5"), 1.5f);
    EXPECT_EQ(Read(TryReadFloat, "-2.5e1"), -25.0f);
    for (const char* bad : {"12px", "", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(Read(TryReadInt, bad), std::nullopt);
        EXPECT_EQ(Read(TryReadFloat, bad), std::nullopt);
    }
    EXPECT_EQ(Read(TryReadBool, "YES"), true);
    // An unknown word counts as false and not as missing, unlike the bad numbers above.
    EXPECT_EQ(Read(TryReadBool, "perhaps"), false);
}

TEST(XmlAttributeReader, ListsOfTheWrongLengthGiveTheDefaultAndBadPartsThrow) {
    EXPECT_EQ(Read(TryReadColor, "255;128;0"), Color(255, 128, 0));
    // Without a semicolon the comma separates the parts, and a fourth part sets the alpha.
    EXPECT_EQ(Read(TryReadColor, "10, 20,30,40"), Color(10, 20, 30, 40));
    EXPECT_EQ(Read(TryReadColor, "1;2"), Color::White);
    // With semicolons present the comma is decimal: the parts are 1.5, 2 and 9, and the surplus 9
    // is ignored. Too few parts give the default instead.
    EXPECT_EQ(Read(TryReadVector2, "1,5;2;9"), Vector2(1.5, 2));
    EXPECT_EQ(Read(TryReadVector2, "3"), Vector2::Zero);
    EXPECT_EQ(Read(TryReadVector3, "1;2;3")->z, 3);
    for (const char* bad : {"4;;5", "", "1;x;3"}) {
        EXPECT_THROW(Read(TryReadColor, bad), std::invalid_argument) << bad;
        EXPECT_THROW(Read(TryReadVector2, bad), std::invalid_argument) << bad;
    }
}

TEST(XmlAttributeReader, TimeSpans) {
    // A bare number means days, not seconds.
    EXPECT_EQ(Read(TryReadTimeSpan, "5"), TimeSpan::FromDays(5));
    EXPECT_EQ(Read(TryReadTimeSpan, "00:00:01.25"), TimeSpan::FromMilliseconds(1250));
    // Seven decimals reach down to one tick of 100 ns; the eighth decimal in the list below is
    // rejected.
    EXPECT_EQ(Read(TryReadTimeSpan, "0:0:0.0000001"), TimeSpan::FromTicks(1));
    // One day, two hours and thirty minutes make 26.5 hours, and the sign applies to the whole
    // span.
    EXPECT_EQ(Read(TryReadTimeSpan, " -1.02:30 "), -TimeSpan::FromHours(26.5));
    for (const char* bad :
         {"", "1.5", "24:00", "0:60", "0:0:-1", "0:0:1.", "0:0:0.00000001", "1:2:3:4", "99999999999"}) {
        EXPECT_THROW(Read(TryReadTimeSpan, bad), std::invalid_argument) << bad;
    }
}

TEST(XmlAttributeReader, EnumerationsByNameInAnyCaseOrByNumber) {
    // The unary plus turns the lambda into a function pointer, without which Read could not deduce
    // T.
    const auto readSide = +[](pugi::xml_node element, const char* name, Anchor& side) {
        return TryReadEnum(element, name, side, {{"left", Anchor::Near}, {"right", Anchor::Far}});
    };
    EXPECT_EQ(Read(readSide, "RIGHT"), Anchor::Far);
    EXPECT_EQ(Read(readSide, "2"), Anchor::Far);
    // A missing attribute gives no value, while an unknown name throws.
    EXPECT_EQ(Read(readSide, nullptr), std::nullopt);
    EXPECT_THROW(Read(readSide, "up"), std::invalid_argument);
}

}  // namespace
}  // namespace engine::XmlAttributeReader
