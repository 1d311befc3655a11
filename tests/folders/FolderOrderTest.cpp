#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Holds the folders of src/ to the order that ARCHITECTURE.md gives them: a folder links only
// folders above it, and includes only headers of itself and of the folders that it links, directly
// or not. Every folder shares src/ as its include root, so the compiler alone would not notice.

namespace {

namespace fs = std::filesystem;

const fs::path Root = SOURCE_DIR;
const fs::path Src = Root / "src";

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The folders in the order of the table under "## Folders", each as its path under src/. A row may
/// name several, the later ones by their last part: "`music/songs`, `tracks`, `voice`".
std::vector<std::string> TableOrder() {
    std::vector<std::string> order;
    std::istringstream lines(Read(Root / "ARCHITECTURE.md"));
    bool inFolders = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("## ")) inFolders = line == "## Folders";
        if (!inFolders || !line.starts_with("| `")) continue;
        const std::string cell = line.substr(0, line.find('|', 1));
        std::string parent;
        for (size_t open = cell.find('`'); open != std::string::npos;) {
            const size_t close = cell.find('`', open + 1);
            const std::string path = cell.substr(open + 1, close - open - 1);
            if (path.find('/') != std::string::npos) parent = path.substr(0, path.rfind('/') + 1);
            order.push_back(path.find('/') == std::string::npos ? parent + path : path);
            open = cell.find('`', close + 1);
        }
    }
    return order;
}

/// Each folder with the folders that its library links, in the order the build defines them.
std::vector<std::pair<std::string, std::vector<std::string>>> Links() {
    std::vector<std::pair<std::string, std::vector<std::string>>> links;
    std::map<std::string, std::string> pathOfTarget;
    std::istringstream lines(Read(FOLDER_LINKS));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string path, use;
        words >> path;
        pathOfTarget[fs::path(path).filename()] = path;
        std::vector<std::string> uses;
        while (words >> use) {
            if (const auto found = pathOfTarget.find(use); found != pathOfTarget.end()) {
                uses.push_back(found->second);
            }
        }
        links.emplace_back(path, uses);
    }
    return links;
}

/// What an `#include` line names, or empty for any other line.
std::string Included(std::string_view line) {
    line.remove_prefix(std::min(line.find_first_not_of(" \t"), line.size()));
    if (!line.starts_with('#')) return {};
    line.remove_prefix(std::min(line.find_first_not_of(" \t", 1), line.size()));
    if (!line.starts_with("include")) return {};
    const size_t open = line.find_first_of("\"<");
    if (open == std::string_view::npos) return {};
    const size_t close = line.find_first_of("\">", open + 1);
    if (close == std::string_view::npos) return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

/// The folder of the table that holds `file`, or empty.
std::string FolderOf(const fs::path& file, const std::vector<std::string>& folders) {
    const std::string relative = file.lexically_relative(Src).generic_string();
    std::string best;
    for (const std::string& folder : folders) {
        if (relative.starts_with(folder + "/") && folder.size() > best.size()) best = folder;
    }
    return best;
}

class FolderOrder : public testing::Test {
protected:
    const std::vector<std::string> order = TableOrder();
    const std::vector<std::pair<std::string, std::vector<std::string>>> links = Links();

    int Rank(const std::string& folder) const {
        const auto found = std::ranges::find(order, folder);
        return found == order.end() ? -1 : int(found - order.begin());
    }
};

TEST_F(FolderOrder, TheTableAndTheBuildListTheSameFolders) {
    ASSERT_GT(order.size(), 20u) << "the table of folders in ARCHITECTURE.md was not found";
    std::vector<std::string> built;
    for (const auto& [folder, uses] : links) built.push_back(folder);
    std::vector<std::string> listed = order, sortedBuilt = built;
    std::ranges::sort(listed);
    std::ranges::sort(sortedBuilt);
    EXPECT_EQ(listed, sortedBuilt);
    for (const std::string& folder : order) {
        EXPECT_TRUE(fs::is_directory(Src / folder)) << folder << " is in the table only";
    }
}

TEST_F(FolderOrder, EachFolderLinksOnlyFoldersAboveIt) {
    for (const auto& [folder, uses] : links) {
        for (const std::string& use : uses) {
            EXPECT_LT(Rank(use), Rank(folder)) << folder << " links " << use;
        }
    }
}

TEST_F(FolderOrder, EachFileIncludesOnlyWhatItsFolderLinks) {
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [folder, uses] : links) {
        std::set<std::string>& reached = reach[folder];
        reached.insert(folder);
        for (const std::string& use : uses) reached.insert(reach[use].begin(), reach[use].end());
    }

    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Src)) {
        const fs::path& file = entry.path();
        if (file.extension() != ".h" && file.extension() != ".cpp") continue;
        const std::string folder = FolderOf(file, order);
        ASSERT_FALSE(folder.empty()) << file << " is in no folder of the table";
        ++files;
        std::istringstream lines(Read(file));
        for (std::string line; std::getline(lines, line);) {
            const std::string included = Included(line);
            if (included.empty()) continue;
            for (const fs::path& base : {file.parent_path(), Src}) {
                const fs::path target = (base / included).lexically_normal();
                if (!fs::is_regular_file(target)) continue;
                const std::string there = FolderOf(target, order);
                EXPECT_TRUE(reach[folder].contains(there))
                    << file.lexically_relative(Src).generic_string() << " includes " << included
                    << ", but " << folder << " does not link " << there;
                break;
            }
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
