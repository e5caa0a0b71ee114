// The dependency rules of the source tree, checked on every file: Classes -> framework -> engine, SDL only in the
// SDL backend, libcurl only in the game's transport (Classes/Net).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Scans the source tree as text, without compiling it, and reports include lines that break a
// table of folder rules. sourceFiles gathers paths relative to the root, includesOf pulls the
// included names out of each file, and the test tries those names against the rules whose scope
// covers the file and whose exemptions do not. Violations go into one report, so a run shows them
// together instead of stopping at the first.
struct Rule {
    const char* scope;      // folder (relative to the source tree) whose files the rule checks; "" = all
    const char* forbidden;  // regex on the included name
    std::vector<const char*> allowed;  // folders exempt from the rule
    const char* why;
};

// The patterns are anchored at the start of the included name: the SDL one matches "SDL2/SDL.h",
// "SDL.h" and "SDL_image.h", but not "engine/SDL.h".
const std::vector<Rule>& rules() {
    static const std::vector<Rule> table = {
        {"engine", R"(^(framework|Classes)/)", {}, "the engine layer knows nothing of the framework or the game"},
        {"framework", R"(^Classes/)", {}, "the framework knows nothing of the game"},
        {"", R"(^SDL2?/|^SDL[_.])", {"engine/backend/sdl", "tests/", "bench/"}, "only the SDL backend includes SDL"},
        {"", R"(^curl/)", {"Classes/Net", "tests/", "bench/"}, "only the game's transport (Classes/Net) includes libcurl"},
    };
    return table;
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc" || ext == ".c";
}

// Matches whole folder names, not bare prefixes: "engine" covers "engine/a.cpp" but not
// "engineer/a.cpp". A folder written with a trailing slash, like "tests/", has its boundary inside
// the prefix already.
bool under(const std::string& rel, const std::string& folder) {
    if (folder.empty()) return true;
    return rel.compare(0, folder.size(), folder) == 0 && (rel.size() == folder.size() || folder.back() == '/' ||
                                                          rel[folder.size()] == '/');
}

std::vector<std::string> sourceFiles(const fs::path& root) {
    std::vector<std::string> files;
    const std::vector<std::string> tops = {"engine", "framework", "Classes", "platform", "server", "tools", "tests",
                                           "bench"};
    for (const auto& top : tops) {
        // The directory iterator throws on a missing path, so an absent top folder is skipped.
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    return files;
}

std::vector<std::string> includesOf(const fs::path& file) {
    // Works line by line with no preprocessing, so an include inside an inactive #if branch counts
    // too. Group 1 is the name without its quotes or angle brackets.
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include)) names.push_back(m[1]);
    return names;
}

TEST(LayeringTest, EveryIncludeFollowsTheDependencyRules) {
    const fs::path root(BUBBLE_SOURCE_DIR);
    const std::vector<std::string> files = sourceFiles(root);
    // Without this floor a wrong root would yield no files, hence no violations, and the test
    // would pass having checked nothing.
    ASSERT_GT(files.size(), 100u) << "the source tree was not found at " << root;
    std::vector<std::string> violations;
    for (const auto& rel : files) {
        const std::vector<std::string> names = includesOf(root / rel);
        for (const Rule& rule : rules()) {
            if (!under(rel, rule.scope)) continue;
            bool exempt = false;
            for (const char* folder : rule.allowed) exempt = exempt || under(rel, folder);
            if (exempt) continue;
            const std::regex forbidden(rule.forbidden);
            for (const auto& name : names)
                if (std::regex_search(name, forbidden))
                    violations.push_back(rel + " includes " + name + ": " + rule.why);
        }
    }
    std::string report;
    for (const auto& v : violations) report += "  " + v + "\n";
    EXPECT_TRUE(violations.empty()) << "layering violations:\n" << report;
}

}  // namespace
