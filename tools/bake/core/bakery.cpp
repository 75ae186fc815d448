/*
 * Gathers the pictures and files that the registered kinds ask for, turns them into keyed jobs and
 * runs those. Kinds enter the registry through the `Kind` constructor, and `PlanAllKinds` then
 * calls each plan with this bakery. `AddFile` makes its job at once, while `AddPicture` only
 * checks and stores, so that `Bake` can group the pictures by atlas first. The picture jobs refer
 * to elements of `pictures_`, so no picture may be added once `Bake` has started. Sheets need the
 * planned pictures but no bake.
 */
#include "bake/core/bakery.hpp"

#include <fmt/format.h>

#include <map>

#include "bake/core/atlas.hpp"
#include "bake/core/source_files.hpp"
#include "bake/core/svg.hpp"

namespace bake {
namespace {

namespace fs = std::filesystem;

struct KindSteps {
    Kind::Plan plan;
    Kind::Sheets sheets;
};

/// By name, so that the order does not depend on the linker.
std::map<std::string, KindSteps>& GetKinds() {
    // Built on first use, so a `Kind` at namespace scope in another source file can register
    // before this file's own globals are ready.
    static std::map<std::string, KindSteps> kinds;
    return kinds;
}

// The job refers to the picture instead of copying it, so the picture must stay at its address
// until the job has run. The directory is copied.
Job MakePictureJob(const Picture& picture, const fs::path& outputDir) {
    return {.name = picture.GetFile(),
            .key = Hash().Add(picture.svg).Add(picture.density).Add(picture.format).Get(),
            .outputs = {picture.GetFile()},
            .run = [&picture, outputDir] {
                const Image image = Render(picture);
                const fs::path file = outputDir / picture.GetFile();
                picture.format == "webp" ? WriteWebp(image, file) : WritePng(image, file);
            }};
}

}  // namespace

Kind::Kind(const std::string& name, Plan plan, Sheets sheets) {
    GetKinds()[name] = {plan, sheets};
}

Bakery::Bakery(const fs::path& sources, const fs::path& output, const fs::path& stampFile)
    : sourceDir(sources), outputDir(output), art(sources), jobs(output, stampFile) {}

void Bakery::AddPicture(Picture picture) {
    if (picture.name.empty() ||
        picture.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != std::string::npos) {
        throw SourceError(picture.where,
                          fmt::format("'{}' is not a name of small letters and digits", picture.name));
    }
    if (picture.width <= 0 || picture.height <= 0 || picture.density <= 0) {
        throw SourceError(picture.where,
                          fmt::format("'{}' needs a width, a height and a density", picture.name));
    }
    if (!picture.atlas.empty() && picture.format != "png") {
        throw SourceError(picture.where,
                          fmt::format("'{}' is in an atlas, which holds only PNG", picture.name));
    }
    // All atlases share one table of regions in the game.
    const auto [taken, isNew] =
        takenNames_.try_emplace(picture.atlas.empty() ? picture.GetFile() : picture.name, picture.where);
    // `try_emplace` leaves the first location in place, so the message can name it. Two atlases
    // that both hold a `coin` collide here, because pictures in atlases are entered by bare name.
    if (!isNew) {
        throw SourceError(picture.where,
                          fmt::format("'{}' is already drawn at {}", picture.name, taken->second.ToString()));
    }
    pictures_.push_back(std::move(picture));
}

void Bakery::AddFile(const std::string& path, std::string bytes) {
    // Hashed first, because `bytes` is moved into the closure below.
    const std::uint64_t key = Hash().Add(bytes).Get();
    jobs.Add({.name = path,
              .key = key,
              .outputs = {path},
              .run = [file = outputDir / path, bytes = std::move(bytes)] { WriteOutput(file, bytes); }});
}

void Bakery::PlanAllKinds() {
    for (const auto& [name, kind] : GetKinds()) kind.plan(*this);
}

int Bakery::Bake() {
    std::map<std::string, std::vector<const Picture*>> atlases;
    for (const Picture& picture : pictures_) {
        if (picture.atlas.empty()) {
            jobs.Add(MakePictureJob(picture, outputDir));
        } else {
            // The pointer stays valid because `pictures_` no longer grows at this point.
            atlases[picture.atlas].push_back(&picture);
        }
    }
    for (const auto& [name, pictures] : atlases) jobs.Add(MakeAtlasJob(name, pictures, outputDir));
    return jobs.Run();
}

void Bakery::WriteSheets(const fs::path& dir) const {
    fs::create_directories(dir);
    for (const auto& [name, kind] : GetKinds()) {
        if (kind.sheets) kind.sheets(*this, dir);
    }
}

void Bakery::WritePictureSheets(const fs::path& dir, const std::string& prefix, double zoom) const {
    std::vector<const Picture*> shown;
    for (const Picture& picture : pictures_) {
        // An empty prefix selects every picture. Without an atlas, the joined text is just the
        // folder.
        if (picture.name.starts_with(prefix) || (picture.atlas + picture.folder).starts_with(prefix))
            shown.push_back(&picture);
    }
    // Sized beforehand, so each call fills only its own slot and the captions keep the order of
    // `pictures_`, whichever rendering ends first.
    std::vector<Image> images(shown.size());
    ParallelFor(shown.size(), [&](std::size_t i) { images[i] = Render(*shown[i]); });

    std::map<std::string, ContactSheet> sheets;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Picture& picture = *shown[i];
        const std::string group =
            picture.atlas.empty() ? picture.bundle + "/" + picture.folder : picture.atlas;
        sheets.try_emplace(group, zoom).first->second.Add(picture.name, images[i]);
    }
    for (const auto& [group, sheet] : sheets) sheet.Write(dir / group);
}

}  // namespace bake
