// The main of fuzz_replay, the normal build's program of every fuzz target: runs every file
// of the folders (or the files) it is given through the target it is named, once each, in
// name order. An input that runs longer than MaxSecondsPerInput (libFuzzer's -timeout in
// scripts/fuzz) ends the replay at once as a failure, named: a reader that takes minutes over
// some bytes is a fault the corpus keeps. Under libFuzzer (scripts/fuzz) each target is a
// program of its own whose main is the fuzzer's.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using FuzzEntry = int (*)(const uint8_t* data, size_t size);

namespace {
constexpr int MaxSecondsPerInput = 10;

// Ends the program when the input being run has run past its bound.
class CInputWatch {
public:
    CInputWatch() : m_thread([this] { Watch(); }) {}
    ~CInputWatch()
    {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void Start(const std::string& name)
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_name = name;
        m_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(MaxSecondsPerInput);
        m_running = true;
        m_wake.notify_all();
    }
    void Stop()
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_running = false;
    }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> g(m_lock);
        while (!m_done) {
            if (!m_running) {
                m_wake.wait(g);
                continue;
            }
            if (m_wake.wait_until(g, m_deadline) == std::cv_status::timeout && m_running &&
                std::chrono::steady_clock::now() >= m_deadline) {
                std::fprintf(stderr, "%s: ran longer than %d s\n", m_name.c_str(), MaxSecondsPerInput);
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::string m_name;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_running = false;
    bool m_done = false;
    std::thread m_thread;
};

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
    CInputWatch watch;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        static const uint8_t none = 0;
        const auto* data = bytes.empty() ? &none : reinterpret_cast<const uint8_t*>(bytes.data());
        watch.Start(f.string());
        run(data, bytes.size());
        watch.Stop();
    }
    std::printf("%zu inputs replayed\n", files.size());
    return 0;
}
