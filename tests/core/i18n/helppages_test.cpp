/*
 * Checks the shipped HTML help pages. Every href or src must reach an existing file, and a part
 * after '#' must match an id in that file. Every img tag needs a non-empty alt, and each language
 * folder must hold the same file names as the English one. PageFaults walks a folder recursively,
 * reads each .htm page, and collects faults through LinkProblem and a regex over img tags. The
 * last test runs the same check on a scratch folder with planted faults.
 */
#include "core/base/wholefile.h"
#include "support/scratchfolder.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace tessaly {
namespace {

namespace fs = std::filesystem;

std::string TextOf(const fs::path& file) {
    const Bytes bytes = ReadWholeFile(file.string());
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
         it != std::sregex_iterator(); ++it) {
        // Only capture group 1 is kept, so each pattern must capture the value it wants.
        found.push_back((*it)[1].str());
    }
    return found;
}

bool HasAnchor(const fs::path& page, const std::string& anchor) {
    // The target page is read and scanned again for every anchor lookup.
    const std::vector<std::string> ids = Matches(TextOf(page), std::regex(R"re(id="([^"]*)")re"));
    return std::find(ids.begin(), ids.end(), anchor) != ids.end();
}

// What is wrong with one link of a page: its file or its anchor is missing.
std::string LinkProblem(const fs::path& page, const std::string& link) {
    // Web and mail links are skipped without any check.
    if (link.starts_with("http:") || link.starts_with("https:") || link.starts_with("mailto:")) {
        return {};
    }
    const std::size_t hash = link.find('#');
    const std::string file = link.substr(0, hash);
    // A link like "#top" has an empty file part and is looked up in the page itself; other paths
    // resolve against the page's folder.
    const fs::path target = file.empty() ? page : page.parent_path() / file;
    if (!fs::is_regular_file(target)) {
        return "no file " + link;
    }
    // The anchor is checked only when the link holds a '#'; an empty anchor matches only an empty
    // id attribute.
    if (hash != std::string::npos && !HasAnchor(target, link.substr(hash + 1))) {
        return "no anchor " + link;
    }
    return {};
}

// The faults of the help pages below the folder: links and pictures that lead nowhere,
// and pictures without a text for those who cannot see them.
std::vector<std::string> PageFaults(const fs::path& folder) {
    // Both href and src are matched, so picture sources go through LinkProblem as well.
    const std::regex links(R"re((?:href|src)="([^"]*)")re");
    const std::regex images(R"re((<img\b[^>]*>))re");
    // [^"]+ needs at least one character, so alt="" counts as missing.
    const std::regex alt(R"re(\balt="[^"]+")re");
    std::vector<std::string> faults;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".htm") {
            continue;
        }
        const std::string text = TextOf(entry.path());
        // Faults name the page relative to the scanned folder, for example "page.htm".
        const std::string page = entry.path().lexically_relative(folder).string();
        for (const std::string& link : Matches(text, links)) {
            if (std::string problem = LinkProblem(entry.path(), link); !problem.empty()) {
                faults.push_back(page + ": " + problem);
            }
        }
        for (const std::string& image : Matches(text, images)) {
            if (!std::regex_search(image, alt)) {
                faults.push_back(page + ": no alt text in " + image);
            }
        }
    }
    return faults;
}

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    // Only the folder's direct entries are named, not those inside subfolders.
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

const fs::path HelpFolder = fs::path(TESSALY_DATA_DIR) / "Help";

TEST(HelpPages, EveryLinkAndPictureOfTheShippedPagesLeadsToAFileAndAnchor) {
    EXPECT_EQ(PageFaults(HelpFolder), std::vector<std::string>());
}

TEST(HelpPages, EveryLanguageHasTheSamePagesAndPictures) {
    const std::set<std::string> english = FilesIn(HelpFolder / "en");
    EXPECT_TRUE(english.contains("zkindex.htm"));
    EXPECT_TRUE(english.contains("main-window.png"));
    for (const auto& entry : fs::directory_iterator(HelpFolder)) {
        // The English folder is compared with itself as well, which always matches.
        if (entry.is_directory()) {
            EXPECT_EQ(FilesIn(entry.path()), english) << entry.path();
        }
    }
}

TEST(HelpPages, MissingFilesAnchorsAndPictureTextsAreFound) {
    test::ScratchFolder help;
    // Links are reported in text order, then images: #top finds no id in page.htm, gone.htm and
    // gone.png do not exist, other.htm has "here" but not "nowhere", the https link is skipped,
    // and the shot.png img has no alt.
    const std::string page = R"(<a href="other.htm#here">a</a> <a href="#top">b</a>
<a href="gone.htm">c</a> <img src="shot.png"> <img src="gone.png" alt="x">
<a href="other.htm#nowhere">d</a> <a href="https://example.org/">e</a>)";
    WriteWholeFile(help.File("page.htm"), Bytes(page.begin(), page.end()));
    const std::string other = R"(<h2 id="here">x</h2>)";
    WriteWholeFile(help.File("other.htm"), Bytes(other.begin(), other.end()));
    WriteWholeFile(help.File("shot.png"), Bytes{1});
    EXPECT_EQ(PageFaults(help.Path()),
              (std::vector<std::string>{"page.htm: no anchor #top", "page.htm: no file gone.htm",
                                        "page.htm: no file gone.png",
                                        "page.htm: no anchor other.htm#nowhere",
                                        "page.htm: no alt text in <img src=\"shot.png\">"}));
}

} // namespace
} // namespace tessaly
