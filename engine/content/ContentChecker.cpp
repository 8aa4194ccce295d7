/*
 * Runs content checks in two passes over one shared list of problems. The first pass reads the
 * *.json files under the root and notes those that cannot be read or parsed; the second hands each
 * registered group its matching files without the noted ones. Per-file checks are wrapped into
 * group checks, so Run handles a single kind of entry.
 */
#include "engine/content/ContentChecker.h"

#include <algorithm>
#include <set>

#include "engine/content/ValueCodec.h"

namespace Engine {

namespace {
bool HasWildcard(const std::string& pattern) { return pattern.find_first_of("*?") != std::string::npos; }
}  // namespace

void ContentChecker::Add(std::string pattern, GroupCheck check) { entries.push_back({std::move(pattern), std::move(check)}); }

void ContentChecker::AddEach(std::string pattern, FileCheck check) {
    Add(std::move(pattern), [each = std::move(check)](const std::vector<std::string>& files) {
        std::vector<std::string> problems;
        for (const std::string& file : files) {
            std::vector<std::string> more = each(file);
            problems.insert(problems.end(), more.begin(), more.end());
        }
        return problems;
    });
}

std::vector<std::string> ContentChecker::Run() const {
    // Without a root, one problem explains everything, instead of a missing file for each plain
    // pattern.
    if (!assets.Valid()) return {assets.Problem()};
    std::vector<std::string> problems;
    std::set<std::string> broken;
    const std::vector<std::string> all = assets.List("**/*.json");
    for (const std::string& file : all) {
        std::string text;
        if (!assets.ReadText(file, text, problems)) {
            broken.insert(file);
            continue;
        }
        // Every file is read again by its loader: here only its syntax
        // matters, and a file that is fine needs no document built.
        if (ValueCodec::IsWellFormed(text)) continue;
        ContentErrors errors(assets.DisplayName(file));
        // The lines are taken whatever Parse returns, but only a failed Parse keeps the file from
        // its loader.
        if (!ValueCodec::Parse(text, errors)) broken.insert(file);
        const std::vector<std::string> lines = errors.Take();
        problems.insert(problems.end(), lines.begin(), lines.end());
    }

    std::set<std::string> checked;
    for (const Entry& entry : entries) {
        std::vector<std::string> files;
        for (const std::string& file : assets.List(entry.pattern)) {
            // Marked before the broken test, so a file with a syntax error is not also reported as
            // having no loader.
            checked.insert(file);
            if (!broken.count(file)) files.push_back(file);
        }
        // A wildcard may match nothing, but a plain name must exist. A plain file that exists but
        // is broken passes here and is skipped below, its problem being listed already.
        if (!HasWildcard(entry.pattern) && !assets.Exists(entry.pattern)) {
            problems.push_back(assets.DisplayName(entry.pattern) + ": the file is missing");
            continue;
        }
        if (files.empty()) continue;
        std::vector<std::string> more = entry.check(files);
        problems.insert(problems.end(), more.begin(), more.end());
    }

    if (reportUnchecked)
        for (const std::string& file : all)
            if (!checked.count(file)) problems.push_back(assets.DisplayName(file) + ": no loader checks this file");
    return problems;
}

}  // namespace Engine
