#include "engine/services/JsonLinesAnalytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

namespace Engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : path(std::move(file)) {
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    const bool endsCut = ScanExisting();
    out.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (out && endsCut) out << '\n' << std::flush;
}

bool JsonLinesAnalytics::ScanExisting() {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    bool lastHadNewline = true;
    while (std::getline(in, line)) {
        lastHadNewline = !in.eof();
        const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (event.is_object() && event.contains("seq") && event["seq"].is_number_integer())
            sequence = std::max(sequence, event["seq"].get<std::int64_t>() + 1);
    }
    return !lastHadNewline;
}

void JsonLinesAnalytics::GameStarted(int levelNumber) {
    nlohmann::ordered_json event;
    event["seq"] = sequence;
    event["event"] = kGameStarted;
    event["level"] = levelNumber;
    WriteLine(event.dump());
}

void JsonLinesAnalytics::GameFinished(bool completed, int score, int levelNumber) {
    nlohmann::ordered_json event;
    event["seq"] = sequence;
    event["event"] = kGameFinished;
    event["completed"] = completed;
    event["score"] = score;
    event["level"] = levelNumber;
    WriteLine(event.dump());
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
    if (!out.is_open()) return;
    out << line << '\n' << std::flush;
    if (out) ++sequence;
    else out.clear();  // a failed write (disk full) drops this event; later ones try again
}

}  // namespace Engine
