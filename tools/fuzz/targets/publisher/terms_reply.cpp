// The terms service's reply, and the record of it that is kept.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_input.hpp"
#include "publisher/offers/terms/terms_server_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Session::Get();
    const auto terms = offers::TermsServerData::FromReply(fuzz::AsBytes(data, size));
    if (!terms) return 0;
    // The record must give back what was kept.
    const base::Json record = terms->ToArchive();
    if (offers::TermsServerData::FromArchive(record).ToArchive() != record) std::abort();
    return 0;
}
