/*
 * Feeds short XML documents to the layout builder and the key-frame loader and checks the
 * controls, templates and animations that come out. A test passes its XML to a fixture helper,
 * which writes it to the one content file that both loaders read. The documents mix valid entries
 * with unknown elements, names and types, so the counts show what is skipped quietly. Malformed
 * input has to end in an exception whose message contains the file name.
 */
#include "engine/content/layout_library.hpp"

#include "engine/animation/key_frame_animation.hpp"
#include "engine/content/xml_key_frame_factory.hpp"
#include "engine/ui/controls/image_element.hpp"
#include "engine/ui/controls/label.hpp"
#include "engine/ui/controls/radio_button.hpp"
#include "support/engine/ui_fixture.hpp"

namespace engine {
namespace {

// Both helpers write to kFile before they load, so a test that wants the file to be absent has to
// run its check before it calls either of them.
class XmlContent : public support::UiFixture {
protected:
    UiElementPtr Build(std::string_view xml) {
        WriteContent(kFile, xml);
        return EngineServices::LayoutLibrary->Build(kFile);
    }

    AnimationList Load(std::string_view xml) {
        WriteContent(kFile, xml);
        return XmlKeyFrameFactory::LoadFile(kFile);
    }

    // Passes only if load throws something derived from std::exception with kFile in its message.
    // The failure for accepted input is recorded right after load returns, and what serves just to
    // describe that input.
    static void ExpectErrorNamingTheFile(const std::function<void()>& load, const std::string& what) {
        try {
            load();
            ADD_FAILURE() << "accepted " << what;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(kFile), std::string::npos) << error.what();
        }
    }

    static constexpr const char* kFile = "sample.xml";
};

TEST_F(XmlContent, ALayoutBuildsControlsWithTheirAttributes) {
    const UiElementPtr screen = Build(R"(<SCREEN name="menu">
        <Label name="title" font="mono" text="aaa bbb" size="45,0" wrap="yes" valign="Bottom" color="255;0;0"/>
        <Image name="logo" texture="wide" position="5, 6" rotation="90" opacity="0,5" tag="brand"/>
        <Image name="blank" texture="missing" x="7"/>
        <Radio name="choice" image="wide" checkImage="dot" checked="true" enabled="false"/>
        <Button name="play" image="wide" font="mono" text="Go" width="100" height="40" align="right"/>
        <Teapot><Label name="lost"/></Teapot> stray text
    </SCREEN>)");
    EXPECT_EQ(screen->GetSize(), kScreenSize);
    // The five named controls count. The unknown Teapot, the label inside it and the stray text
    // add nothing to the screen.
    EXPECT_EQ(screen->GetChildren().size(), 5u);

    const auto title = screen->GetChild<Label>("title");
    // The width of 45 is kept, while the height given as 0 is replaced and comes out as 40.
    EXPECT_EQ(title->GetSize(), Vector2(45, 40));
    EXPECT_EQ(title->GetColor(), Color::Red);
    // No horizontal alignment was given, so Near is the default. The capitalised "Bottom" is still
    // recognised and maps to Far.
    EXPECT_EQ(title->GetHorizontalAlignment(), TextAlignment::Near);
    EXPECT_EQ(title->GetVerticalAlignment(), TextAlignment::Far);

    const auto logo = screen->GetChild<ImageElement>("logo");
    // The centre lies (30, 10) from the position (5, 6). If the quarter turn swapped the two
    // extents it would be (15, 36) instead.
    EXPECT_EQ(logo->GetCentre(), Vector2(35, 16));
    EXPECT_FLOAT_EQ(logo->GetRotationDegrees(), 90);
    // A comma in a single number is a decimal comma, so "0,5" is one half, whereas in position="5,
    // 6" it separates two numbers.
    EXPECT_EQ(logo->GetOpacity(), 0.5f);
    EXPECT_EQ(logo->GetTag<std::string>(), "brand");
    // An unknown texture name does not stop the build: the image is created with a null region.
    EXPECT_EQ(screen->GetChild<ImageElement>("blank")->GetRegion(), nullptr);
    // The x attribute in the layout has no effect here; the element stays at 0 rather than moving
    // to 7.
    EXPECT_EQ(screen->FindChild("blank")->GetX(), 0);

    // The checked state is applied although the same element is disabled.
    EXPECT_TRUE(screen->GetChild<RadioButton>("choice")->IsChecked());
    EXPECT_FALSE(screen->FindChild("choice")->IsEnabled());
    EXPECT_EQ(screen->FindChild("play")->GetDisplayedText(), "Go");
    EXPECT_EQ(screen->GetChild<ImageButton>("play")->GetContentAlignmentX(), ContentAlignment::Far);
}

TEST_F(XmlContent, TemplatesAreClonedOverriddenAndNeverJoinTheTree) {
    // This box bears the same name as the template below. Its size must still be (3, 4)
    // afterwards, which shows that defining or cloning the template does not touch a live element.
    const auto existing = AddBox(*layer, "Card", {1, 2, 3, 4});
    WriteContent(kFile, R"(<Anything x="9" y="9">
        <template type="Element" name="Card" size="50,60"><Label name="price" font="mono" text="a"/></template>
        <template type="Element" name="BigCard" template="Card" size="90,90"/>
        <Element name="first" template="Card"/>
        <Element name="second" template="BigCard"><Label name="price" text="b"/></Element>
        <Element name="orphan" template="Unknown"/>
    </Anything>)");
    EngineServices::LayoutLibrary->BuildInto(kFile, *layer);

    // The existing box plus first and second. Neither template is added, and orphan is dropped
    // because its template does not exist.
    EXPECT_EQ(layer->GetChildren().size(), 3u);
    EXPECT_EQ(existing->GetSize(), Vector2(3, 4));
    const UiElementPtr second = layer->FindChild("second");
    // BigCard starts from Card's 50 by 60 and replaces the size with 90 by 90, which second then
    // takes over.
    EXPECT_EQ(second->GetSize(), Vector2(90, 90));
    // The inner price label matches the cloned one by name and changes its text, so there is still
    // one child and not two.
    EXPECT_EQ(second->GetChildren().size(), 1u);
    EXPECT_EQ(second->FindChild("price")->GetDisplayedText(), "b");
    // The override in second must not reach the template or its other clones, so first keeps "a".
    EXPECT_EQ(layer->FindChild("first")->FindChild("price")->GetDisplayedText(), "a");
}

TEST_F(XmlContent, KeyFrameFilesGiveAnimationsOfEachType) {
    AnimationLibrary& library = *EngineServices::AnimationLibrary;
    // Eight elements go in and six animations come out: the quaternion type and the comment
    // element are skipped.
    EXPECT_EQ(library.AddAll(Load(R"(<animations>
        <animation name="unknown" type="quaternion"/> <comment name="other" type="float"/>
        <Animation name="f" type="Float" duration="00:00:01" repeat="PingPong">
          <linear time="50%" value="1,5"/> <wobble time="60%"/> <step time="00:00:00.8" value="9"/>
        </Animation>
        <animation name="b" type="bool" duration="00:00:01" repeat="yes">
          <linear time="0%" value="true"/> <discrete time="50%" value="true"/>
        </animation>
        <animation name="i" type="int" duration="00:00:01"><keyframe time="100%" value="8"/></animation>
        <animation name="s" type="text" duration="00:00:01"><step time="0%" value="go"/></animation>
        <animation name="v" type="vec2" duration="00:00:01"><linear time="100%" value="4;8"/></animation>
        <animation name="w" type="vec3" duration="00:00:01"><linear time="100%" value="0;0;4"/></animation>
    </animations>)")),
              6);
    const auto at = [](int milliseconds) { return TimeSpan::FromMilliseconds(milliseconds); };
    // PingPong runs backwards in the second second, so 1750 ms reads as 250 ms. That is halfway
    // from 0 to the 1.5 set at 500 ms, hence 0.75.
    EXPECT_EQ(library.Get<float>("f")->GetValue(at(1750), 0), 0.75f);
    // A step frame does not blend: at 790 ms, just before the step to 9 at 800 ms, the value is
    // still 1.5. The wobble frame at 60% is ignored.
    EXPECT_EQ(library.Get<float>("f")->GetValue(at(790), 0), 1.5f);
    // The repeat turns 1250 ms into 250 ms. The linear frame at 0% has no effect on a bool, so the
    // value stays false until the discrete frame at 500 ms.
    EXPECT_FALSE(library.Get<bool>("b")->GetValue(at(1250), false));
    EXPECT_TRUE(library.Get<bool>("b")->GetValue(at(1500), false));
    // A plain keyframe element interpolates as well: a quarter of the way from 0 to 8 is 2.
    EXPECT_EQ(library.Get<int>("i")->GetValue(at(250), 0), 2);
    EXPECT_EQ(library.Get<std::string>("s")->GetValue(at(250), ""), "go");
    EXPECT_EQ(library.Get<Vector2>("v")->GetValue(at(250), {}), Vector2(1, 2));
    EXPECT_EQ(library.Get<Vector3>("w")->GetValue(at(250), {}), Vector3(0, 0, 1));
}

TEST_F(XmlContent, BrokenFilesGiveAnErrorThatNamesThem) {
    // These two checks come first because no content has been written yet, so the file is missing.
    ExpectErrorNamingTheFile([] { EngineServices::LayoutLibrary->Build(kFile); }, "no layout file");
    ExpectErrorNamingTheFile([] { XmlKeyFrameFactory::LoadFile(kFile); }, "no key-frame file");

    std::string bottomless;
    // Wraps the text from the inside out into 1000 nested elements, a depth the builder has to
    // refuse with an ordinary exception.
    for (int i = 0; i < 1000; ++i) bottomless = "<Element>" + bottomless + "</Element>";
    // The list holds C strings, which is why bottomless is passed through c_str(): a std::string
    // among the literals would leave the element type of the list undeducible.
    for (const std::string xml : {"", "<Element", R"(<Element size="4;;5"/>)", R"(<Label align="up"/>)",
                                  R"(<Rectangle color="red"/>)", bottomless.c_str()}) {
        ExpectErrorNamingTheFile([&] { Build(xml); }, xml);
    }
    for (const std::string body : {R"(<animation type="int" duration="long"/>)",
                                   R"(<animation type="int"><linear value="1"/></animation>)",
                                   R"(<animation type="vec2"><linear time="0%" value="a;b"/></animation>)"}) {
        // The valid root element is added here, so that the fault inside the body is what gets
        // rejected.
        ExpectErrorNamingTheFile([&] { Load("<animations>" + body + "</animations>"); }, body);
    }
}

}  // namespace
}  // namespace engine
