// The archive of an interstitial page, which is unpacked into a folder of its own and nowhere else.
#include <cstdlib>

#include "fuzz/fuzz_input.hpp"
#include "publisher/offers/feed/interstitial_unpacker.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Session& session = fuzz::Session::Get();
    const std::filesystem::path archive = session.Write("page.zip", fuzz::AsBytes(data, size));
    const std::filesystem::path page = session.GetFolder() / "page";
    const bool unpacked =
        offers::UnzipInterstitialData(archive, page, {.entries = 64, .totalBytes = 1 << 20});

    // Whatever the archive holds, the folder beside the page holds nothing new, and a refused one no page.
    for (const auto& entry : std::filesystem::directory_iterator(session.GetFolder())) {
        if (entry.path() != archive && entry.path() != page) std::abort();
    }
    if (!unpacked && std::filesystem::exists(page)) std::abort();
    std::filesystem::remove_all(page);
    return 0;
}
