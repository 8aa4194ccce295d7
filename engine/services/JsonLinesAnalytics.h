#pragma once
// Analytics written to a file, one JSON object per line, appended and flushed
// line by line so that a crash loses at most the event being written:
//   {"seq":1,"event":"game started","level":"3"}
//   {"seq":2,"event":"game finished","completed":true,"score":120.0,"level":"3"}
// No wall-clock time is written, so a reproducible run writes the same file.
// "seq" numbers the events of the file and carries on across re-opens. A
// file that cannot be opened makes the sink drop its events (IsOpen says so);
// analytics never stop the game.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/AnalyticsService.h"

namespace Engine {

class JsonLinesAnalytics : public AnalyticsService {
public:
    // Creates the file's folder if needed.
    explicit JsonLinesAnalytics(std::filesystem::path file);

    void GameStarted(const std::string& level) override;
    void GameFinished(bool completed, float score, const std::string& level) override;

    bool IsOpen() const { return out != nullptr; }
    const std::filesystem::path& Path() const { return path; }
    std::int64_t NextSequence() const { return sequence; }

private:
    // Reads the file already there: the sequence goes on after its highest
    // number, and a last line cut short is closed so the next event starts
    // on a line of its own.
    bool ScanExisting();
    // The number after the last whole event among the lines of `text`;
    // false if there is none.
    bool FindLastSequence(std::string_view text, bool startsMidLine);
    void WriteLine(const std::string& line);
    bool WriteText(const std::string& text);  // written and flushed

    std::filesystem::path path;
    // Opened close-on-exec, so that no program the game starts inherits it.
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> out;
    std::int64_t sequence = 1;
};

}  // namespace Engine
