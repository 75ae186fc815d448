// A property list, binary or XML, as offers' files and replies hold them.
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "fuzz/fuzz_input.hpp"
#include "publisher/offers/store/property_list.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Session::Get();
    const auto dictionary = offers::DecodeAnyPropertyList(fuzz::AsBytes(data, size));
    if (!dictionary) return 0;
    // A data store writes back what it read, and must be able to read that again.
    if (!offers::DecodePropertyList(offers::EncodePropertyList(*dictionary))) std::abort();
    return 0;
}
