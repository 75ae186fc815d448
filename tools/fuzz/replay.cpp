// Feeds every file below the folders or files named to the target, as the fuzzer would, and fails when a
// folder holds nothing: a replay that reads no input proves nothing.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Feed(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (!stream.eof() && stream.fail()) throw std::runtime_error("cannot read " + file.string());
    // A copy of its own, so that a read past the end is not hidden by the string's spare capacity.
    const std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER_OR_FILE...\n";
        return 2;
    }
    try {
        int fed = 0;
        for (int i = 1; i < argc; ++i) {
            const std::filesystem::path path = argv[i];
            if (!std::filesystem::is_directory(path)) {
                Feed(path);
                ++fed;
                continue;
            }
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
                if (!entry.is_regular_file()) continue;
                Feed(entry.path());
                ++fed;
            }
        }
        std::cout << "Replayed " << fed << " inputs\n";
        return fed > 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
