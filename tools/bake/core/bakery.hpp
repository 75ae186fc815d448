#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/core/art_library.hpp"
#include "bake/core/contact_sheet.hpp"
#include "bake/core/job_runner.hpp"
#include "bake/core/picture.hpp"

namespace bake {

/// One bake: each kind of content reads its sources and says here what the bundle should hold.
class Bakery {
public:
    Bakery(const std::filesystem::path& sources, const std::filesystem::path& output,
           const std::filesystem::path& stampFile);

    /// Throws a `SourceError` when the picture is incomplete or its name is taken.
    void AddPicture(Picture picture);
    /// A file whose bytes are already known. The path is relative to the bundle.
    void AddFile(const std::string& path, std::string bytes);
    const std::vector<Picture>& GetPictures() const { return pictures_; }

    /// Lets every registered kind add what it makes.
    void PlanAllKinds();
    /// Brings the bundle up to date with what was added, and returns how many jobs that took. Call it once.
    int Bake();
    /// Every registered kind's contact sheets.
    void WriteSheets(const std::filesystem::path& dir) const;
    /// Contact sheets of the pictures whose name, atlas or folder begins with `prefix`, drawn from their
    /// sources.
    void WritePictureSheets(const std::filesystem::path& dir, const std::string& prefix, double zoom) const;

    const std::filesystem::path sourceDir;
    const std::filesystem::path outputDir;
    const ArtLibrary art;
    JobRunner jobs;

private:
    std::vector<Picture> pictures_;
    std::map<std::string, SourceLocation> takenNames_;
};

/// A kind of content. Defining one at namespace scope, in a file of `kinds/`, makes it part of every bake.
struct Kind {
    using Plan = void (*)(Bakery&);
    using Sheets = void (*)(const Bakery&, const std::filesystem::path& dir);

    Kind(const std::string& name, Plan plan, Sheets sheets = nullptr);
};

}  // namespace bake
