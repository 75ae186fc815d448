// Files that go into the bundle as they are: `data/` into the content root, `bundles/` beside it.

#include "bake/core/bakery.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/xml_source.hpp"

namespace bake {
namespace {

void CopyFolder(Bakery& bakery, const std::filesystem::path& from, const std::filesystem::path& to) {
    for (const auto& file : ListSources(from)) {
        // A slip is cheaper to find here, with its line, than when the game loads the file.
        if (file.extension() == ".xml" || file.extension() == ".plist") XmlSource{file};
        bakery.AddFile(to / file.lexically_relative(from), ReadSource(file));
    }
}

void Plan(Bakery& bakery) {
    CopyFolder(bakery, bakery.sourceDir / "data", kContentRoot);
    CopyFolder(bakery, bakery.sourceDir / "bundles", "");
}

const Kind kPlainFiles("plain files", Plan);

}  // namespace
}  // namespace bake
