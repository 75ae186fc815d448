#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bake/core/xml_source.hpp"
#include "bake/kinds/sound/tone.hpp"

namespace bake {

/// An element of a sound source. Whatever is wrong with it is reported with its file and line.
class SoundElement {
public:
    SoundElement(const XmlSource& source, pugi::xml_node node) : source_(&source), node_(node) {}

    SourceLocation Locate() const { return source_->Locate(node_); }
    std::vector<SoundElement> GetChildren(const char* name) const;
    std::string GetBody() const { return node_.text().get(); }
    /// The element as it is written, to tell when it has changed.
    std::string GetMarkup() const;

    std::string Require(const char* attribute) const { return source_->Require(node_, attribute); }
    std::string GetText(const char* attribute, const char* fallback = "") const;
    /// Empty when the attribute is missing.
    std::vector<double> GetNumbers(const char* attribute) const;
    std::optional<double> GetNumber(const char* attribute) const;
    /// The same for what cannot be zero or less, such as times and frequencies.
    Curve GetCurve(const char* attribute) const;
    std::optional<double> GetPositive(const char* attribute) const;

    /// The `<tone>` children.
    std::vector<Tone> ReadTones() const;

    /// Runs a parser, and gives its complaint this element's place.
    template <class Work>
    auto Check(const Work& work) const {
        return Blaming([this] { return Locate(); }, work);
    }

private:
    Tone ReadTone() const;
    void ReadFilter(Tone& tone) const;
    /// Reads an attribute of exactly as many numbers as there are targets, if it is there.
    void ReadGroup(const char* attribute, std::initializer_list<double*> targets) const;

    const XmlSource* source_;
    pugi::xml_node node_;
};

}  // namespace bake
