// The layer rules: a file may include headers of its own layer and the layers below
// it only, and a window family never includes another family's headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The room of a path relative to the source folder: "windows/quotes" for a window
// family, the first folder otherwise ("protocol", "core", ...).
std::string RoomOf(const std::string& path)
{
    // A path with no slash has no room. CheckInclude lets an empty room pass, so a header included
    // by its bare name is not held to the layer rules.
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return {};
    const std::string top = path.substr(0, slash);
    // These three folders hold families that are kept apart, so the room takes two parts:
    // "windows/quotes/QuoteFrame.cpp" gives "windows/quotes", while "core/cache/BaseCache.cpp"
    // gives just "core". A file lying directly in "windows" gives "windows".
    if (top == "windows" || top == "bridges" || top == "addons") {
        const size_t next = path.find('/', slash + 1);
        if (next == std::string::npos) return top;
        return path.substr(0, next);
    }
    return top;
}

// What a room may include, by room (window families, bridges and add-ons by their top folder).
const std::map<std::string, std::vector<std::string>>& Allowed()
{
    // Keys are top folders. An entry matches either a whole top folder or one exact room, so
    // "addons/common" opens that room alone and not the other add-ons. "windows" is left out of
    // its own row, which is what keeps the families apart.
    static const std::map<std::string, std::vector<std::string>> rules = {
        {"platform", {"platform"}},
        {"platformgui", {"platform", "platformgui"}},
        {"tools", {"platform", "tools"}},
        {"protocol", {"platform", "protocol"}},
        {"core", {"platform", "protocol", "core"}},
        {"app", {"platform", "platformgui", "protocol", "core", "app"}},
        {"controls", {"platform", "platformgui", "protocol", "core", "app", "controls"}},
        {"windows", {"platform", "platformgui", "protocol", "core", "app", "controls"}},
        {"automation", {"platform", "platformgui", "protocol", "core", "app", "automation"}},
        {"unskinned", {"platform", "platformgui", "protocol", "core", "app", "controls", "unskinned"}},
        {"sim", {"platform", "protocol", "sim"}},
        {"bridges", {"platform", "protocol", "addons/common"}},
        {"dde", {"platform", "protocol", "addons/common", "dde"}},
        {"addons", {"platform", "protocol", "addons/common"}},
    };
    return rules;
}

// Serves twice: as the folders the tree test walks, and as the test for whether a header is one of
// ours. A new top folder must be added here, or its files go unscanned and includes of it pass.
const std::vector<std::string>& LayerFolders()
{
    static const std::vector<std::string> folders = {"platform", "platformgui", "protocol", "core",  "app",
                                                     "controls", "windows",     "automation", "workstation",
                                                     "unskinned", "bridges",    "dde",        "addons",
                                                     "sim",       "tools"};
    return folders;
}

} // namespace

// Empty when the file (path relative to the source folder) may include the header;
// otherwise why not.
std::string CheckInclude(const std::string& file, const std::string& header)
{
    const std::string from = RoomOf(file);
    std::string to = RoomOf(header);
    if (from.empty() || to.empty()) return {};
    const std::string top = to.substr(0, to.find('/'));
    // Headers of libraries end here: "QtCore/QString" has the top folder "QtCore", which is no
    // layer.
    if (std::find(LayerFolders().begin(), LayerFolders().end(), top) == LayerFolders().end()) return {};
    // Full rooms are compared, so windows/quotes may include itself but windows/leveltwo goes on
    // to the rules. "workstation" may include everything and therefore needs no row in the table.
    if (from == "workstation" || from == to) return {};
    const std::string fromTop = from.substr(0, from.find('/'));
    // Must come before the table lookup, since the "windows" row allows all of "core" and would
    // let this header through. Other core headers, such as core/global/StationRights.h, still
    // pass.
    if (fromTop == "windows" && header == "core/global/Global.h")
        return file + ": a window family includes the whole global object instead of its narrow headers";
    auto rule = Allowed().find(fromTop);
    if (rule == Allowed().end()) return {};
    for (const std::string& allowed : rule->second) {
        // For addons/common/Link.h the room matches "addons/common"; for core/cache/BaseCache.h
        // the top folder matches "core".
        if (to == allowed || top == allowed) return {};
    }
    // Both returns refuse the include; only the wording differs.
    if (fromTop == "windows" && top == "windows") return file + ": a window family includes another's " + header;
    return file + ": includes " + header + " of a layer above or beside it";
}

TEST(Layers, IncludeRules)
{
    const struct {
        const char* file;
        const char* header;
        bool ok;
    } cases[] = {
        {"platform/IniFile.cpp", "platform/Cp1252.h", true},
        {"platform/IniFile.cpp", "protocol/framework/BaseMsg.h", false},
        {"protocol/orders/OrderMsgs.cpp", "protocol/framework/FieldTable.h", true},
        {"protocol/orders/OrderMsgs.cpp", "core/global/Global.h", false},
        {"protocol/orders/OrderMsgs.cpp", "platformgui/WindowUtils.h", false},
        {"core/cache/BaseCache.cpp", "protocol/orders/OrderMsgs.h", true},
        {"core/cache/BaseCache.cpp", "app/MainFrame.h", false},
        {"core/cache/BaseCache.cpp", "platformgui/Wnd.h", false},
        {"app/MainFrame.cpp", "platformgui/Wnd.h", true},
        {"app/MainFrame.cpp", "controls/Grid.h", false},
        {"windows/quotes/QuoteFrame.cpp", "controls/Grid.h", true},
        {"windows/quotes/QuoteFrame.cpp", "windows/quotes/QuoteGrid.h", true},
        {"windows/quotes/QuoteFrame.cpp", "windows/leveltwo/BookGrid.h", false},
        {"windows/quotes/QuoteFrame.cpp", "core/global/Global.h", false},
        {"windows/quotes/QuoteFrame.cpp", "core/global/StationRights.h", true},
        {"app/MainFrame.cpp", "core/global/Global.h", true},
        {"automation/Server.cpp", "controls/Grid.h", false},
        {"workstation/main.cpp", "windows/quotes/Register.h", true},
        {"sim/SimBook.cpp", "core/global/Global.h", false},
        {"bridges/feed/Main.cpp", "addons/common/Link.h", true},
        {"bridges/feed/Main.cpp", "bridges/feed/Feed.h", true},
        {"bridges/feed/Main.cpp", "app/MainFrame.h", false},
        {"core/cache/BaseCache.cpp", "QtCore/QString", true},
    };
    // An empty answer means allowed, so emptiness is compared with the expected flag.
    for (const auto& c : cases)
        EXPECT_EQ(CheckInclude(c.file, c.header).empty(), c.ok) << c.file << " -> " << c.header;
}

TEST(Layers, NoFileIncludesAHigherLayerOrAnotherFamily)
{
    const fs::path root(ORVIX_SOURCE_DIR);
    // Takes quoted includes only, with the path in group 1. The anchor skips a line that begins
    // with //, and angle-bracket includes never match.
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> faults;
    int files = 0;
    for (const std::string& folder : LayerFolders()) {
        // The directory iterator throws on a folder that does not exist.
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& p = entry.path();
            if (!entry.is_regular_file() || (p.extension() != ".h" && p.extension() != ".cpp")) continue;
            ++files;
            // The generic form has forward slashes on each platform, which RoomOf splits on.
            const std::string rel = fs::relative(p, root).generic_string();
            std::ifstream in(p);
            std::string line;
            std::smatch m;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, m, include)) continue;
                std::string fault = CheckInclude(rel, m[1].str());
                if (!fault.empty()) faults.push_back(fault);
            }
        }
    }
    // With a wrong root every folder would be skipped and no fault found; this count keeps such an
    // empty run from passing.
    EXPECT_GT(files, 100);
    // ADD_FAILURE does not stop the test, so one run lists every fault.
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

TEST(Layers, NoAppMessageLiteralsInCore)
{
    // Message numbers have names in one header; the core layer uses the names.
    const fs::path root(ORVIX_SOURCE_DIR);
    // Matches a digit after the plus, as in "WM_APP + 5" or "WM_APP+0x10", but not a name. The
    // search is on plain text, so a literal inside a comment counts too.
    const std::regex literal(R"(WM_APP\s*\+\s*(0x)?[0-9])");
    for (const char* folder : {"core", "app", "controls", "windows", "automation", "workstation"}) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            // Files of every extension are searched here, unlike in the include test.
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            int n = 0;
            while (std::getline(in, line)) {
                // Counted before the search, so the reported line numbers start at 1.
                ++n;
                if (std::regex_search(line, literal))
                    ADD_FAILURE() << fs::relative(entry.path(), root).generic_string() << ":" << n << ": " << line;
            }
        }
    }
}
