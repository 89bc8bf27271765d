// The main of fuzz_replay, the normal build's program of every fuzz target: runs every file
// of the folders (or the files) it is given through the target it is named, once each, in
// name order. Under libFuzzer (scripts/fuzz) each target is a program of its own whose main
// is the fuzzer's.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

namespace {
std::map<std::string, FuzzEntry>& FuzzTargets()
{
    static std::map<std::string, FuzzEntry> targets;
    return targets;
}
} // namespace

bool RegisterFuzzTarget(const char* name, FuzzEntry entry)
{
    return FuzzTargets().emplace(name, entry).second;
}

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const auto target = argc > 1 ? FuzzTargets().find(argv[1]) : FuzzTargets().end();
    if (target == FuzzTargets().end()) {
        std::string names;
        for (const auto& t : FuzzTargets()) names += ' ' + t.first;
        std::fprintf(stderr, "usage: %s <target> <seed folder or file>...\ntargets:%s\n", argv[0], names.c_str());
        return 2;
    }
    const FuzzEntry run = target->second;
    std::vector<fs::path> files;
    for (int i = 2; i < argc; ++i) {
        const fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.is_regular_file()) files.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            files.push_back(p);
        } else {
            std::fprintf(stderr, "%s: no such file or folder\n", argv[i]);
            return 2;
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s <target> <seed folder or file>...\n", argv[0]);
        return 2;
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const uint8_t none = 0;
        const auto* data = bytes.empty() ? &none : reinterpret_cast<const uint8_t*>(bytes.data());
        run(data, bytes.size());
    }
    std::printf("%zu inputs replayed\n", files.size());
    return 0;
}
