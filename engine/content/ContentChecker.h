#pragma once
// Checks every content file under the content directory and returns the
// problems (the `--check-content` flag prints them). Every *.json file is
// checked for JSON syntax; the game registers which loader checks which
// files:
//   checker.Add("templates/*.json", [&](const std::vector<std::string>& files) { return library.CheckFiles(files); });
//   checker.AddRecords<Level>("levels.json", records);
//   checker.AddEach("scene.json", [&](const std::string& file) { return library.CheckScene(file); });
// A pattern without wildcards names a file that must exist. Files with
// syntax errors are reported once and not handed to their loader.
#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/RecordLoader.h"
#include "engine/core/Function.h"

namespace Engine {

class ContentChecker {
public:
    using GroupCheck = Function<std::vector<std::string>(const std::vector<std::string>& files)>;
    using FileCheck = Function<std::vector<std::string>(const std::string& file)>;

    explicit ContentChecker(const AssetDatabase& assets) : assets(assets) {}

    // Called once with all matching files (skipped when none match).
    void Add(std::string pattern, GroupCheck check);
    // Called for each matching file.
    void AddEach(std::string pattern, FileCheck check);
    template <class T>
    void AddRecords(std::string pattern, const RecordLoader& loader) {
        AddEach(std::move(pattern), [&loader](const std::string& file) { return loader.LoadRecords<T>(file).errors; });
    }
    template <class T>
    void AddRecord(std::string pattern, const RecordLoader& loader) {
        AddEach(std::move(pattern), [&loader](const std::string& file) { return loader.LoadRecord<T>(file).errors; });
    }
    // Also report *.json files that no registered check covers.
    void ReportUnchecked(bool value) { reportUnchecked = value; }

    std::vector<std::string> Run() const;

private:
    struct Entry {
        std::string pattern;
        GroupCheck check;
    };

    const AssetDatabase& assets;
    std::vector<Entry> entries;
    bool reportUnchecked = false;
};

}  // namespace Engine
