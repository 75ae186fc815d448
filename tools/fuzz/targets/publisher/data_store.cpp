// The file of an offers data store, read when the store opens.
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_input.hpp"
#include "publisher/offers/store/data_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::Session::Get().Write("store", fuzz::AsBytes(data, size));
    const offers::DataStore store(path);
    store.GetFirstActivationTimestamp();
    store.GetCountryCode();
    return 0;
}
