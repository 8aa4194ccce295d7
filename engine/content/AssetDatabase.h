#pragma once
// Finds the content directory and reads the files in it. Content files are
// named by their path relative to that directory ("templates/plate.json");
// messages name them with the directory's own name in front
// ("content/templates/plate.json").
//
// Where content is looked for, first found wins:
//   1. the directory given to SetRoot or the constructor;
//   2. $TOVARA_CONTENT_DIR (used alone when set: a wrong value is reported, not skipped);
//   3. <exe dir>/content, <exe dir>/../content, <exe dir>/../../content;
//   4. $TOVARA_SOURCE_DIR/content, then the content/ folder of the source tree this was built from.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AssetDatabase {
public:
    // Searches for the content directory (see above).
    AssetDatabase();
    explicit AssetDatabase(std::filesystem::path root);

    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root; }
    // Whether the root is an existing directory.
    bool Valid() const;
    // Why no directory was found, when Valid() is false.
    std::string Problem() const;

    static std::vector<std::filesystem::path> Candidates();
    // The first candidate that is a directory, or empty.
    static std::filesystem::path Locate();

    std::string DisplayName(std::string_view relative) const;
    std::filesystem::path PathOf(std::string_view relative) const { return root / std::filesystem::path(relative); }
    bool Exists(std::string_view relative) const;
    // Reads a whole file; on failure adds "<display name>: cannot read the file" to errors.
    bool ReadText(std::string_view relative, std::string& out, std::vector<std::string>& errors) const;

    // Relative paths of the files matching a pattern, sorted. `*` and `?`
    // stay within one folder, `**/` spans any number of folders:
    // "templates/*.json", "**/*.json", "levels.json".
    std::vector<std::string> List(std::string_view pattern) const;
    static bool Matches(std::string_view pattern, std::string_view relative);

private:
    std::filesystem::path root;
};

}  // namespace Engine
