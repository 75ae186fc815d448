/*
 * Stores recorded drives and picks one for a player to race. Upload checks a recording and adds it
 * to runs.json; GetTarget gets these together with the bundled drives from ListDrives, sorts them
 * by sample count and chooses by the player's recent results. Both kinds are sent as JSON with the
 * recording in base64, and a bundled one also gets a url that ServeRecording answers.
 */
#include "localservices/game/run_service.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/compression.hpp"
#include "base/encoding.hpp"
#include "base/parse.hpp"

namespace localservices {
namespace {

constexpr const char* kUploads = "uploads";  // level number to a list of drives, oldest first
constexpr std::string_view kRecordingsPath = "/recordings/";
constexpr std::string_view kRecordingExtension = ".rec";
constexpr int kLevelCount = 30;
constexpr std::size_t kUploadsKeptPerLevel = 3;
constexpr std::size_t kRecordingLimit = 256 << 10;
constexpr std::size_t kInflatedLimit = 2 << 20;
constexpr std::size_t kLongestText = 100;

/// A player's form climbs one step with each win and drops one with each loss.
constexpr int kFormSteps = 8;

int GetForm(std::string_view history) {
    int form = 0;
    // Clamped at each step, so losses at the bottom are not held against later wins: LLLW gives 1,
    // and so does WWL. Any character but W counts as a loss.
    for (const char result : history) form = std::clamp(form + (result == 'W' ? 1 : -1), 0, kFormSteps - 1);
    return form;
}

std::optional<int> ReadLevel(const Request& request) {
    const auto level = ParseInteger(request.GetField("level"));
    return level && *level >= 1 && *level <= kLevelCount ? level : std::nullopt;
}

bool IsRecordingOf(const std::string& bytes, int level, int samples) {
    // The packed size is checked first, and Decompress gets a limit of its own, since a few packed
    // bytes can grow very large.
    if (bytes.size() > kRecordingLimit || samples < 2) return false;
    const Json recording = ParseJson(Decompress(bytes, kInflatedLimit).value_or("")).value_or(Json());
    const auto hasSamples = [&](const char* name) {
        const Json* list = FindMember(recording, name);
        return list && list->is_array() && std::ssize(*list) == samples &&
               std::all_of(list->begin(), list->end(), [](const Json& item) { return item.is_number(); });
    };
    // The recording has to agree with the fields sent beside it. GetTarget sorts by the sample
    // count, so that must be the real length of the three lists.
    return FindInteger(recording, "level") == level && FindInteger(recording, "count") == samples &&
           hasSamples("x") && hasSamples("y") && hasSamples("angle");
}

}  // namespace

RunService::RunService(const Folders& folders)
    : opponents_(folders.bundle / "server/opponents"), state_(folders.state / "runs.json") {}

Response RunService::Handle(const Request& request) {
    if (request.IsGet("/target")) return GetTarget(request);
    if (request.IsPost("/upload")) return Upload(request);
    if (request.method == "GET" && request.path.starts_with(kRecordingsPath))
        return ServeRecording(std::string_view(request.path).substr(kRecordingsPath.size()));
    return Response::NotFound();
}

Response RunService::ServeRecording(std::string_view file) {
    // Keeps the folder's other files, such as index.json, from being served.
    return file.ends_with(kRecordingExtension) ? opponents_.Serve(file) : Response::NotFound();
}

std::vector<Json> RunService::ListDrives(int level) {
    std::vector<Json> drives;
    // An index that is missing or does not parse counts as an empty list, which leaves just the
    // uploads.
    for (const Json& drive : ParseJson(opponents_.Read("index.json").value_or("")).value_or(Json::array())) {
        if (FindInteger(drive, "level") == level) drives.push_back(drive);
    }
    if (const Json* uploads = FindMember(state_.GetTable(kUploads), std::to_string(level))) {
        std::copy_if(uploads->begin(), uploads->end(), std::back_inserter(drives),
                     [](const Json& drive) { return FindString(drive, "recording").has_value(); });
    }
    return drives;
}

Response RunService::GetTarget(const Request& request) {
    const auto level = ReadLevel(request);
    if (!level) return Response::Refuse(Status::BadRequest, "there is no such level");
    std::vector<Json> drives = ListDrives(*level);
    if (drives.empty()) return {Status::NoContent};

    // The drives with the most samples come first. The sort is stable, so among equals the bundled
    // drives stay ahead of uploads, and older uploads ahead of newer ones.
    std::ranges::stable_sort(drives, std::greater<>(),
                             [](const Json& drive) { return FindInteger(drive, "samples").value_or(0); });
    // The form is 0 to 7, so the index stays below the number of drives. With 4 drives, form 0
    // gives 0, form 5 gives 20 / 8 = 2 and form 7 gives 28 / 8 = 3.
    Json drive = drives[GetForm(request.GetField("history")) * drives.size() / kFormSteps];
    if (const auto file = FindString(drive, "file")) {
        // The file named in the index has to be in the folder, as value() throws without it.
        // Uploaded drives hold their recording already and skip this block.
        drive["recording"] = EncodeBase64(opponents_.Read(*file).value());
        drive["url"] = fmt::format("http://{}{}{}", kHost, kRecordingsPath, *file);
        drive.erase("file");
    }
    return Response::FromJson(drive);
}

Response RunService::Upload(const Request& request) {
    const auto level = ReadLevel(request);
    const auto samples = ParseInteger(request.GetField("samples"));
    const auto socialId = ParseInteger64(request.GetField("socialId"));
    const std::string car = request.GetField("car");
    const std::string playerId = request.GetField("playerId");
    const std::string bytes = request.GetField("recording");
    if (!level || !samples || !socialId || car.size() > kLongestText || playerId.size() > kLongestText ||
        !IsRecordingOf(bytes, *level, *samples)) {
        return Response::Refuse(Status::BadRequest, "this is not a recording of that level");
    }

    Json& uploads = state_.GetTable(kUploads)[std::to_string(*level)];
    // The first upload for a level finds null here. Once three are kept, the oldest goes before
    // the new one is added.
    if (!uploads.is_array()) uploads = Json::array();
    while (uploads.size() >= kUploadsKeptPerLevel) uploads.erase(uploads.begin());
    uploads.push_back({{"samples", *samples},
                       {"car", car},
                       {"socialId", *socialId},
                       {"playerId", playerId},
                       {"recording", EncodeBase64(bytes)}});
    state_.Save();
    return Response::FromJson({{"success", true}});
}

}  // namespace localservices
