/*
 * Finds the content directory and reads, checks and lists the files below it by relative name. The
 * default constructor takes the first candidate directory that exists; if there is none the root
 * stays empty, Valid is false and Problem tells where it looked. ReadText reports failures by
 * appending to the caller's error list, while List walks the tree and keeps the names that the
 * glob matcher accepts.
 */
#include "engine/content/AssetDatabase.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/content/ContentLimits.h"
#include "engine/storage/AtomicFile.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Relies on Linux's /proc; where the link can't be read the result is empty and Candidates leaves
// out the folders around the executable.
fs::path ExecutableDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// Glob matching on '/'-separated paths.
bool MatchFrom(std::string_view pattern, std::string_view text) {
    while (!pattern.empty()) {
        if (pattern.substr(0, 3) == "**/") {
            const std::string_view rest = pattern.substr(3);
            if (MatchFrom(rest, text)) return true;
            for (std::size_t i = 0; i < text.size(); ++i)
                if (text[i] == '/' && MatchFrom(rest, text.substr(i + 1))) return true;
            return false;
        }
        if (pattern.substr(0, 2) == "**") {  // "**" at the end: anything below
            return true;
        }
        const char p = pattern.front();
        if (p == '*') {
            const std::string_view rest = pattern.substr(1);
            // Tries the rest of the pattern after 0, 1, 2... characters, but never past a slash.
            // "*.json" takes "b.json" at i = 1, yet fails on "a/b.json" because it stops at the
            // slash.
            for (std::size_t i = 0;; ++i) {
                if (MatchFrom(rest, text.substr(i))) return true;
                if (i >= text.size() || text[i] == '/') return false;
            }
        }
        // Tested only after the stars, which can match empty text; a literal or "?" needs a
        // character.
        if (text.empty()) return false;
        if (p == '?' ? text.front() == '/' : p != text.front()) return false;
        pattern.remove_prefix(1);
        text.remove_prefix(1);
    }
    return text.empty();
}

}  // namespace

AssetDatabase::AssetDatabase() : root(Locate()) {}

AssetDatabase::AssetDatabase(fs::path r) : root(std::move(r)) {}

void AssetDatabase::SetRoot(fs::path r) { root = std::move(r); }

bool AssetDatabase::Valid() const { return IsDirectory(root); }

std::string AssetDatabase::Problem() const {
    if (Valid()) return {};
    if (!root.empty()) return "content directory not found: " + root.string();
    std::string words = "content directory not found; looked in:";
    for (const fs::path& p : Candidates()) words += " " + p.string();
    return words + " (set TOVARA_CONTENT_DIR)";
}

std::vector<fs::path> AssetDatabase::Candidates() {
    // A value set here is the sole candidate, so a mistyped path shows up as a problem instead of
    // another directory being used quietly. An empty value counts as unset.
    if (const char* env = std::getenv("TOVARA_CONTENT_DIR"); env && *env) return {fs::path(env)};
    std::vector<fs::path> candidates;
    if (const fs::path exe = ExecutableDir(); !exe.empty()) {
        candidates.push_back(exe / "content");
        candidates.push_back(exe / ".." / "content");
        candidates.push_back(exe / ".." / ".." / "content");
    }
    if (const char* source = std::getenv("TOVARA_SOURCE_DIR"); source && *source) candidates.push_back(fs::path(source) / "content");
#ifdef TOVARA_SOURCE_CONTENT_DIR
    candidates.push_back(fs::path(TOVARA_SOURCE_CONTENT_DIR));
#endif
    return candidates;
}

fs::path AssetDatabase::Locate() {
    // Order decides: the first existing directory wins. Canonicalising removes the ".." parts, so
    // "/opt/bin/../content" becomes "/opt/content" when no links are involved.
    for (const fs::path& candidate : Candidates())
        if (IsDirectory(candidate)) return fs::weakly_canonical(candidate);
    return {};
}

std::string AssetDatabase::DisplayName(std::string_view relative) const {
    std::string folder = root.filename().string();
    if (folder.empty()) folder = root.parent_path().filename().string();  // a root given with a trailing slash
    return folder.empty() ? std::string(relative) : folder + "/" + std::string(relative);
}

bool AssetDatabase::Exists(std::string_view relative) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(relative), ec);
}

bool AssetDatabase::ReadText(std::string_view relative, std::string& out, std::vector<std::string>& errors) const {
    const fs::path path = PathOf(relative);
    std::error_code ec;
    const auto bytes = Exists(relative) ? fs::file_size(path, ec) : 0;
    if (!Exists(relative) || ec) {
        errors.push_back(DisplayName(relative) + ": cannot read the file");
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (bytes > ContentLimits::kMaxFileBytes) {
        errors.push_back(DisplayName(relative) + ": the file has " + std::to_string(bytes) + " bytes, more than the limit of " +
                         std::to_string(ContentLimits::kMaxFileBytes) + " for a content file");
        return false;
    }
    // Read close-on-exec: a program the game starts meanwhile is not given the file.
    std::optional<std::string> text = AtomicFile::Read(path);
    if (!text) {
        errors.push_back(DisplayName(relative) + ": cannot read the file");
        return false;
    }
    // Assigned only on success; after a failure the caller's text is unchanged.
    out = std::move(*text);
    return true;
}

bool AssetDatabase::Matches(std::string_view pattern, std::string_view relative) { return MatchFrom(pattern, relative); }

std::vector<std::string> AssetDatabase::List(std::string_view pattern) const {
    std::vector<std::string> found;
    if (!Valid()) return found;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // The walk's paths all start with the root, so the relative name is
        // lexical: no symbolic link of the path is resolved on the way.
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (Matches(pattern, relative)) found.push_back(relative);
    }
    // Directory iteration has no specified order; sorting gives the same list for the same files
    // on every machine.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace Engine
