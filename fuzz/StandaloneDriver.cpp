// Runs a fuzz target without libFuzzer: every file of the corpus folders given on
// the command line, each also cut short and with bytes flipped, so a plain test
// run already walks the parser's error paths.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void runMangled(const std::vector<uint8_t>& input, std::mt19937& rng) {
    LLVMFuzzerTestOneInput(input.data(), input.size());
    for (size_t cut : {size_t(0), input.size() / 3, input.size() / 2, input.size() * 9 / 10}) {
        std::vector<uint8_t> prefix(input.begin(), input.begin() + cut);
        LLVMFuzzerTestOneInput(prefix.data(), prefix.size());
    }
    for (int round = 0; round < 64 && !input.empty(); ++round) {
        std::vector<uint8_t> mutated = input;
        int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips; ++i) mutated[rng() % mutated.size()] = uint8_t(rng());
        LLVMFuzzerTestOneInput(mutated.data(), mutated.size());
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::mt19937 rng(12345);
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        std::filesystem::path root(argv[i]);
        std::vector<std::filesystem::path> paths;
        if (std::filesystem::is_directory(root, ec)) {
            for (auto& entry : std::filesystem::recursive_directory_iterator(root, ec))
                if (entry.is_regular_file()) paths.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(root, ec)) {
            paths.push_back(root);
        }
        for (auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            runMangled(bytes, rng);
            ++files;
        }
    }
    std::printf("ran %d corpus files\n", files);
    return 0;
}
