/*
 * Turns XML art files into plain SVG. The library's constructor reads the palette and every
 * source, hashing their text and indexing the templates; after that, its methods only read. An
 * Expander then walks markup depth first, resolving variables through a chain of scopes that live
 * on the call stack, and writes what is left to the SvgBuilder of the picture being drawn. Whole
 * files go through ExpandFile, which gathers pictures, while Compose calls Draw directly on one
 * piece of markup.
 */
#include "bake/core/art_library.hpp"

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "bake/core/hash.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/svg_builder.hpp"

namespace bake {
namespace {

using Markup = ArtLibrary::Markup;

constexpr int kDeepestCall = 48;
// Compared after a small tolerance is added: from 0 to 99999 by 1 gives 100000 values, while from
// 0 to 100000 throws.
constexpr double kMostLoopRounds = 100'000;

/// The call of a template that is being expanded: `<content/>` stands for its children.
struct TemplateCall {
    Markup caller;
    const Scope* scope;
    // The call in whose template the caller itself was written, or null outside any template.
    const TemplateCall* outer;
    int depth;
};

int ToWholeUnits(const std::string& text) {
    const double units = ToNumber(text);
    if (units < 1 || units != std::floor(units))
        throw std::invalid_argument("a picture's size is whole units");
    return static_cast<int>(units);
}

void SetProperty(Picture& picture, const std::string& name, const std::string& value) {
    if (name == "name") {
        picture.name = value;
    } else if (name == "atlas" || name == "folder") {
        // An atlas and a folder exclude each other, so setting one clears the other: a picture
        // with an atlas drops the folder that its file's root gave as a default. If one element
        // has both, the later attribute wins.
        picture.atlas = name == "atlas" ? value : "";
        picture.folder = name == "folder" ? value : "";
    } else if (name == "bundle") {
        picture.bundle = value;
    } else if (name == "width") {
        picture.width = ToWholeUnits(value);
    } else if (name == "height") {
        picture.height = ToWholeUnits(value);
    } else if (name == "density") {
        picture.density = ToNumber(value);
    } else if (name == "format") {
        if (value != "png" && value != "webp") throw std::invalid_argument("a picture is a png or a webp");
        picture.format = value;
    } else if (name == "trim") {
        picture.trim = IsTrue(value);
    } else {
        throw std::invalid_argument(fmt::format("a picture has no attribute '{}'", name));
    }
}

/// Walks markup: runs its loops, conditions and template calls, and hands what remains to an `SvgBuilder`.
class Expander {
public:
    explicit Expander(const ArtLibrary& library) : library_(library) {}

    std::vector<Picture> ExpandFile(const XmlSource& source) {
        const Markup root{&source, source.GetRoot()};
        Blaming([&] { return source.Locate(root.node); },
                [&] {
                    // These have to be set before the children are expanded, because each picture
                    // starts as a copy of the defaults.
                    for (const auto& [name, value] : Evaluate(root.node, {}))
                        SetProperty(defaults_, name, value);
                });
        ExpandChildren(root, {}, nullptr);
        return std::move(pictures_);
    }

    std::string Draw(Markup parent, double width, double height, const Scope& outer,
                     const TemplateCall* call) {
        SvgBuilder svg(library_.GetPalette(), width, height);
        // Points at a local builder, so it has to be cleared before returning. While it is set,
        // the expander counts as inside a picture.
        svg_ = &svg;
        ExpandChildren(parent, {&outer, {{"width", FormatNumber(width)}, {"height", FormatNumber(height)}}},
                       call);
        svg_ = nullptr;
        return svg.Finish();
    }

private:
    static Attributes Evaluate(pugi::xml_node node, const Scope& scope) {
        Attributes attributes;
        for (const auto& attribute : node.attributes()) {
            attributes.emplace_back(attribute.name(), Interpolate(attribute.value(), scope));
        }
        return attributes;
    }

    void ExpandChildren(Markup parent, const Scope& outer, const TemplateCall* call) {
        // Holds the variables that let sets among these siblings; later siblings and their
        // children see them, and they vanish at the end of the parent.
        Scope scope{&outer};
        // True at the start, so an else with no if before it is skipped.
        bool lastTestHeld = true;
        for (const pugi::xml_node node : parent.node.children()) {
            Blaming([&] { return parent.source->Locate(node); },
                    [&] {
                        Expand({parent.source, node}, scope, call, lastTestHeld);
                    });
        }
    }

    void Expand(Markup markup, Scope& scope, const TemplateCall* call, bool& lastTestHeld) {
        const std::string_view name = markup.node.name();
        if (markup.node.type() != pugi::node_element) {
            GetSvg().AddText(Interpolate(markup.node.value(), scope));
        } else if (name == "let") {
            for (const auto& variable : markup.node.attributes()) {
                // Evaluated before the name is stored, so a variable can be redefined from an
                // outer one of the same name.
                std::string value = Interpolate(variable.value(), scope);
                scope.variables[variable.name()] = std::move(value);
            }
        } else if (name == "if") {
            lastTestHeld = IsTrue(Interpolate(markup.source->Require(markup.node, "test"), scope));
            if (lastTestHeld) ExpandChildren(markup, scope, call);
        } else if (name == "else") {
            // Setting the flag back to true lets just one else run after a failed if; a second
            // else is skipped.
            if (!std::exchange(lastTestHeld, true)) ExpandChildren(markup, scope, call);
        } else if (name == "for") {
            ExpandLoop(markup, scope, call);
        } else if (name == "content") {
            if (!call) throw std::invalid_argument("<content> belongs in a template");
            // The children belong to the caller, so they get its scope rather than the template's
            // variables. Passing the outer call makes a content element among them mean the
            // enclosing template's caller, not these same children again.
            ExpandChildren(call->caller, *call->scope, call->outer);
        } else if (name == "picture") {
            ExpandPicture(markup, scope, call);
        } else if (const Markup* definition = FindCalled(markup, scope)) {
            ExpandCall(*definition, {markup, &scope, call, call ? call->depth + 1 : 1});
        } else if (name != "template") {
            GetSvg().Open(name, Evaluate(markup.node, scope));
            ExpandChildren(markup, scope, call);
            GetSvg().Close();
        }
    }

    /// The template that an element calls: the one of its own name, or the one that `<call template="...">`
    /// spells.
    const Markup* FindCalled(Markup markup, const Scope& scope) const {
        // An unknown name is no error here: null makes Expand treat the element as plain SVG. A
        // template that shares an SVG element's name replaces it.
        if (std::string_view(markup.node.name()) != "call") return library_.FindTemplate(markup.node.name());
        const std::string name = Interpolate(markup.source->Require(markup.node, "template"), scope);
        if (!library_.HasTemplate(name))
            throw std::invalid_argument(fmt::format("there is no template '{}'", name));
        return library_.FindTemplate(name);
    }

    void ExpandLoop(Markup loop, const Scope& scope, const TemplateCall* call) {
        const std::string variable = loop.source->Require(loop.node, "var");
        int index = 0;
        // Each round gets a fresh scope, so a let inside the loop does not carry over to the next.
        // With var i over the words a and b, i_index is 0 for a and 1 for b.
        for (const std::string& value : ListLoopValues(loop, scope)) {
            ExpandChildren(
                loop, {&scope, {{variable, value}, {variable + "_index", std::to_string(index++)}}}, call);
        }
    }

    static std::vector<std::string> ListLoopValues(Markup loop, const Scope& scope) {
        if (const auto list = loop.node.attribute("in")) return SplitWords(Interpolate(list.value(), scope));
        const double from = ToNumber(Interpolate(loop.node.attribute("from").as_string("0"), scope));
        const double to = ToNumber(Interpolate(loop.source->Require(loop.node, "to"), scope));
        const double step = ToNumber(Interpolate(loop.node.attribute("step").as_string("1"), scope));
        // The end is included, and the tolerance keeps rounding from losing it: 0.3 / 0.1 comes
        // out just under 3, yet 0 to 0.3 by 0.1 still yields four values. From 3 to 1 by 1 gives
        // about -2, so the loop is empty.
        const double lastRound = (to - from) / step + 1e-6;
        // A zero step needs its own test, as 0 / 0 is NaN and would pass the comparison.
        if (step == 0 || lastRound > kMostLoopRounds) throw std::invalid_argument("the loop does not end");
        std::vector<std::string> values;
        for (int round = 0; round <= lastRound; ++round) values.push_back(FormatNumber(from + round * step));
        return values;
    }

    void ExpandPicture(Markup markup, const Scope& scope, const TemplateCall* call) {
        if (svg_) throw std::invalid_argument("a picture cannot hold another");
        Picture picture = defaults_;
        picture.where = markup.source->Locate(markup.node);
        for (const auto& [name, value] : Evaluate(markup.node, scope)) SetProperty(picture, name, value);
        picture.svg = Draw(markup, picture.width, picture.height, scope, call);
        pictures_.push_back(std::move(picture));
    }

    void ExpandCall(Markup definition, const TemplateCall& call) {
        if (call.depth > kDeepestCall) throw std::invalid_argument("templates call each other without end");
        Scope scope{call.scope};
        Attributes group;
        for (auto& [name, value] : Evaluate(call.caller.node, *call.scope)) {
            // An attribute that the template declares becomes a variable; the rest go onto a g
            // around the drawing. If the template declares r as 4, a call with r 6 and opacity 0.5
            // draws with r 6 inside a g of opacity 0.5.
            if (definition.node.attribute(name.c_str())) {
                scope.variables[name] = std::move(value);
            } else if (name != "template") {
                group.emplace_back(name, std::move(value));
            }
        }
        for (const auto& parameter : definition.node.attributes()) {
            if (std::string_view(parameter.name()) == "name" || scope.variables.contains(parameter.name()))
                continue;
            // Defaults are evaluated in the order they are declared and can use the call's values
            // and the defaults before them.
            std::string value = Interpolate(parameter.value(), scope);
            scope.variables[parameter.name()] = std::move(value);
        }
        // With no leftover attributes nothing is opened, so a template that produces whole
        // pictures can be called outside a picture.
        if (!group.empty()) GetSvg().Open("g", group);
        ExpandChildren(definition, scope, &call);
        if (!group.empty()) GetSvg().Close();
    }

    SvgBuilder& GetSvg() const {
        if (!svg_) throw std::invalid_argument("this draws outside any picture");
        return *svg_;
    }

    const ArtLibrary& library_;
    Picture defaults_;
    std::vector<Picture> pictures_;
    SvgBuilder* svg_ = nullptr;
};

}  // namespace

ArtLibrary::ArtLibrary(const std::filesystem::path& sourceDir)
    : palette_(Palette::Load(sourceDir / "palette.txt")) {
    Hash hash;
    hash.Add(ReadSource(sourceDir / "palette.txt"));
    for (const auto& file : ListSources(sourceDir / "art", ".xml")) {
        hash.Add(ReadSource(file));
        // Templates keep pointers to their source; holding each one by unique_ptr keeps its
        // address fixed while the vector grows.
        AddTemplates(*sources_.emplace_back(std::make_unique<XmlSource>(file)));
    }
    hash_ = hash.Get();
}

const Markup* ArtLibrary::FindTemplate(std::string_view name) const {
    const auto found = templates_.find(name);
    return found == templates_.end() ? nullptr : &found->second;
}

std::vector<Picture> ArtLibrary::CollectPictures() const {
    std::vector<Picture> pictures;
    for (const auto& source : sources_) {
        // A new Expander for each file keeps one file's defaults out of the next.
        for (Picture& picture : Expander(*this).ExpandFile(*source)) pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::string ArtLibrary::Compose(const std::string& body, double width, double height,
                                const Variables& variables, const SourceLocation& where) const {
    // The wrapper gives the body a single root, so it may hold several elements side by side. Draw
    // expands only its children and takes the size from the arguments.
    const XmlSource source("<picture>" + body + "</picture>", where);
    return Expander(*this).Draw({&source, source.GetRoot()}, width, height, {nullptr, variables}, nullptr);
}

void ArtLibrary::AddTemplates(const XmlSource& source) {
    for (const pugi::xml_node node : source.GetRoot().children("template")) {
        // Names are unique across all files. A duplicate leaves the first entry in place, so the
        // error can point at both definitions.
        const auto [entry, isNew] =
            templates_.try_emplace(source.Require(node, "name"), Markup{&source, node});
        if (isNew) continue;
        throw SourceError(source.Locate(node),
                          fmt::format("the template '{}' is already defined at {}", entry->first,
                                      entry->second.source->Locate(entry->second.node).ToString()));
    }
}

}  // namespace bake
