// The offers feed: the offers and their configuration.
#include "fuzz/fuzz_input.hpp"
#include "publisher/offers/feed/offers_server_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Session::Get();
    offers::OffersServerData::FromReply(fuzz::AsBytes(data, size));
    return 0;
}
