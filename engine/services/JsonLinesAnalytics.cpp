/*
 * Appends game events to a file as lines of JSON, numbered by a counter that continues from the
 * events already there. The constructor scans the file first and opens it for appending
 * afterwards, so the counter is settled before an event can be written. Both event methods build
 * an object and pass its text through WriteLine to WriteText, and the counter moves on only when
 * WriteText reports success.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace Engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : path(std::move(file)) {
    // A folder that cannot be created is not reported here; the open below then fails and leaves
    // the sink closed.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    const bool endsCut = ScanExisting();
    out.reset(std::fopen(path.c_str(), "abe"));
    if (out && endsCut) WriteText("\n");
}

bool JsonLinesAnalytics::ScanExisting() {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    // Only the end of the file is read, so that a long history does not slow
    // every start down: events are numbered in order, the last whole one
    // carries the highest number.
    std::string tail;
    // The window doubles until it holds a whole event or reaches the start of the file: for 10000
    // bytes the reads start at 5904, then 1808, then 0.
    for (std::streamoff window = 4096;; window *= 2) {
        const std::streamoff start = std::max<std::streamoff>(0, size - window);
        tail.resize(static_cast<std::size_t>(size - start));
        in.seekg(start);
        in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        if (!in || FindLastSequence(tail, start > 0) || start == 0) break;
    }
    return !tail.empty() && tail.back() != '\n';
}

bool JsonLinesAnalytics::FindLastSequence(std::string_view text, bool startsMidLine) {
    std::size_t end = text.size();
    while (end > 0) {
        const std::size_t newline = text.rfind('\n', end - 1);
        const std::size_t begin = newline == std::string_view::npos ? 0 : newline + 1;
        if (begin == 0 && startsMidLine) return false;  // the window's first line may be cut
        // With exceptions turned off, a cut or empty line parses to a discarded value, which is
        // not an object, so the search moves on to the line before it.
        const nlohmann::json event = nlohmann::json::parse(text.substr(begin, end - begin), nullptr, false);
        if (event.is_object() && event.contains("seq") && event["seq"].is_number_integer()) {
            sequence = std::max(sequence, event["seq"].get<std::int64_t>() + 1);
            return true;
        }
        if (begin == 0) return false;
        end = newline;
    }
    return false;
}

void JsonLinesAnalytics::GameStarted(const std::string& level) {
    // The ordered variant keeps keys as inserted; plain json would sort them by name.
    nlohmann::ordered_json event;
    event["seq"] = sequence;
    event["event"] = kGameStarted;
    event["level"] = level;
    WriteLine(event.dump());
}

void JsonLinesAnalytics::GameFinished(bool completed, float score, const std::string& level) {
    nlohmann::ordered_json event;
    event["seq"] = sequence;
    event["event"] = kGameFinished;
    event["completed"] = completed;
    event["score"] = score;
    event["level"] = level;
    WriteLine(event.dump());
}

bool JsonLinesAnalytics::WriteText(const std::string& text) {
    const bool written = std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    const bool flushed = std::fflush(out.get()) == 0;
    std::clearerr(out.get());
    return written && flushed;
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (!out) return;
    // A failed write (disk full) drops this event; later ones try again.
    if (WriteText(line + '\n')) ++sequence;
}

}  // namespace Engine
