// Runs a fuzz target without libFuzzer: every file of its seed corpus, then mutations of them and
// random inputs from a fixed seed, so that a normal test run exercises each reader's hostile paths.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    std::vector<std::vector<uint8_t>> seeds;
    // Without an argument, or with one that is no directory, the seed list stays empty and every
    // generated input below is random.
    if (argc > 1 && std::filesystem::is_directory(argv[1])) {
        for (auto& e : std::filesystem::directory_iterator(argv[1])) {
            if (!e.is_regular_file())
                continue;
            std::ifstream in(e.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    for (auto& s : seeds)
        LLVMFuzzerTestOneInput(s.data(), s.size());

    // The constant start value makes repeated runs of one build draw the same numbers; a seed is
    // picked by its index, so the order of the directory listing matters too.
    std::mt19937 rng(12345);
    std::vector<uint8_t> buf;
    for (int i = 0; i < 3000; ++i) {
        // With seeds, i = 0, 3, 6 and so on give random bytes: 1000 random inputs and 2000 mutated
        // ones.
        if (!seeds.empty() && i % 3 != 0) {
            buf = seeds[rng() % seeds.size()];
            int edits = 1 + rng() % 8;
            for (int k = 0; k < edits; ++k) {
                switch (rng() % 4) {
                case 0: if (!buf.empty()) buf[rng() % buf.size()] = uint8_t(rng()); break;
                // The new length is below the old one, so a one-byte buffer becomes empty; after
                // that only the insertion has an effect.
                case 1: if (!buf.empty()) buf.resize(rng() % buf.size()); break;
                case 2: buf.insert(buf.begin() + (buf.empty() ? 0 : rng() % buf.size()), uint8_t(rng())); break;
                case 3: if (!buf.empty()) buf[rng() % buf.size()] ^= uint8_t(1u << (rng() % 8)); break;
                }
            }
        } else {
            buf.resize(rng() % 512);
            for (auto& b : buf)
                b = uint8_t(rng());
        }
        LLVMFuzzerTestOneInput(buf.data(), buf.size());
    }
    // Reached only if no input ended the process: a target reports failure by trapping or
    // aborting.
    std::printf("replayed %zu seeds and 3000 generated inputs\n", seeds.size());
    return 0;
}
