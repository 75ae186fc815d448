/*
 * Turns the XML elements of sound sources into checked values, and `tone` elements into Tone
 * structs. The readers build on one another: GetNumbers splits and parses, GetCurve adds the test
 * for values above zero, and ReadGroup spreads such a curve over fields, which keep their defaults
 * when the attribute is missing. Errors carry the element's location, which comes from the
 * XmlSource. An element holds just a pointer to that source, so the source must outlive it and its
 * children.
 */
#include "bake/kinds/sound/sound_element.hpp"

#include <fmt/format.h>

#include <map>
#include <set>
#include <sstream>

#include "bake/core/expression.hpp"
#include "bake/core/svg_builder.hpp"

namespace bake {
namespace {

const std::map<std::string, Wave> kWaves = {
    {"sine", Wave::Sine},   {"triangle", Wave::Triangle}, {"saw", Wave::Saw},      {"square", Wave::Square},
    {"noise", Wave::Noise}, {"pluck", Wave::Pluck},       {"engine", Wave::Engine}};
const std::map<std::string, FilterKind> kFilters = {
    {"lowpass", FilterKind::LowPass}, {"bandpass", FilterKind::BandPass}, {"highpass", FilterKind::HighPass}};
// ReadTone refuses an attribute that is neither here nor in kFilters, so one that is newly read
// there must be added here too.
const std::set<std::string> kToneAttributes = {
    "wave",    "hz",      "ratio", "glide",   "level",   "at", "length",    "attack", "decay",
    "sustain", "release", "fm",    "vibrato", "tremolo", "q",  "cylinders", "drive",  "rough"};

}  // namespace

std::vector<SoundElement> SoundElement::GetChildren(const char* name) const {
    std::vector<SoundElement> children;
    for (const auto child : node_.children(name)) children.emplace_back(*source_, child);
    return children;
}

// The raw format adds no indentation or line breaks of its own. ReadRecipes hashes this text into
// the key of each sound.
std::string SoundElement::GetMarkup() const {
    std::ostringstream markup;
    node_.print(markup, "", pugi::format_raw);
    return markup.str();
}

std::string SoundElement::GetText(const char* attribute, const char* fallback) const {
    return node_.attribute(attribute).as_string(fallback);
}

std::vector<double> SoundElement::GetNumbers(const char* attribute) const {
    std::vector<double> numbers;
    for (const std::string& word : SplitWords(GetText(attribute)))
        numbers.push_back(Check([&] { return ToNumber(word); }));
    return numbers;
}

std::optional<double> SoundElement::GetNumber(const char* attribute) const {
    if (!node_.attribute(attribute)) return std::nullopt;
    return Check([&] { return ToNumber(GetText(attribute)); });
}

Curve SoundElement::GetCurve(const char* attribute) const {
    Curve curve = GetNumbers(attribute);
    for (const double value : curve) {
        if (value <= 0) throw SourceError(Locate(), fmt::format("'{}' must be above zero", attribute));
    }
    return curve;
}

// GetCurve tests for values above zero, then GetNumber parses the whole text as one number. An
// attribute without any words counts as missing here, while GetNumber alone would try to parse it.
std::optional<double> SoundElement::GetPositive(const char* attribute) const {
    return GetCurve(attribute).empty() ? std::nullopt : GetNumber(attribute);
}

std::vector<Tone> SoundElement::ReadTones() const {
    std::vector<Tone> tones;
    for (const SoundElement& child : GetChildren("tone")) tones.push_back(child.ReadTone());
    return tones;
}

Tone SoundElement::ReadTone() const {
    // Without this check a misspelt attribute would go unnoticed and leave a default in place.
    for (const auto attribute : node_.attributes()) {
        if (!kToneAttributes.contains(attribute.name()) && !kFilters.contains(attribute.name())) {
            throw SourceError(Locate(), fmt::format("a tone has no '{}'", attribute.name()));
        }
    }
    const auto wave = kWaves.find(GetText("wave", "sine"));
    if (wave == kWaves.end())
        throw SourceError(Locate(), fmt::format("there is no wave '{}'", GetText("wave")));

    Tone tone;
    tone.wave = wave->second;
    tone.hertz = GetCurve("hz");
    // Assigned just when given, so that the defaults of `ratio` and `cylinders` survive.
    if (Curve ratio = GetCurve("ratio"); !ratio.empty()) tone.ratio = std::move(ratio);
    if (auto cylinders = GetNumbers("cylinders"); !cylinders.empty()) tone.cylinders = std::move(cylinders);
    tone.glide = GetPositive("glide");
    tone.length = GetPositive("length");
    // These pass through GetCurve, so zero is refused as well: an `attack` of 0 is an error, and
    // leaving the attribute out keeps the default.
    for (const auto& [attribute, field] : {std::pair{"level", &tone.level},
                                           {"at", &tone.start},
                                           {"attack", &tone.attack},
                                           {"decay", &tone.decay},
                                           {"sustain", &tone.sustain},
                                           {"release", &tone.release},
                                           {"q", &tone.resonance},
                                           {"drive", &tone.drive},
                                           {"rough", &tone.roughness}}) {
        ReadGroup(attribute, {field});
    }
    // Numbers go to the targets by position: an `fm` of "2 3 0.5" sets ratio 2, depth 3 and decay
    // 0.5.
    ReadGroup("fm", {&tone.modulatorRatio, &tone.modulatorDepth, &tone.modulatorDecay});
    ReadGroup("vibrato", {&tone.vibratoHertz, &tone.vibratoDepth});
    ReadGroup("tremolo", {&tone.tremoloHertz, &tone.tremoloDepth});
    ReadFilter(tone);
    return tone;
}

void SoundElement::ReadFilter(Tone& tone) const {
    for (const auto& [attribute, kind] : kFilters) {
        Curve cutoff = GetCurve(attribute.c_str());
        if (cutoff.empty()) continue;
        // Relies on the tone arriving without a filter, so that a kind found here can only come
        // from an earlier turn of this loop.
        if (tone.filter != FilterKind::None) throw SourceError(Locate(), "a tone can have only one filter");
        tone.filter = kind;
        tone.cutoff = std::move(cutoff);
    }
}

void SoundElement::ReadGroup(const char* attribute, std::initializer_list<double*> targets) const {
    const Curve values = GetCurve(attribute);
    if (values.empty()) return;
    // Tested before anything is written: an `fm` with two numbers throws and leaves all three
    // fields as they were.
    if (values.size() != targets.size()) {
        throw SourceError(Locate(), fmt::format("'{}' takes {} number(s)", attribute, targets.size()));
    }
    auto value = values.begin();
    for (double* target : targets) *target = *value++;
}

}  // namespace bake
