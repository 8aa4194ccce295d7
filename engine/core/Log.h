#pragma once
// The engine log: plain lines without levels. Lines go to standard error, so
// that standard output carries only what a program reports (such as the bot's
// day lines), unless echo is switched off; tests capture them with StartCapture.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Log {
public:
    void Write(std::string_view line);

    bool echo = true;
    void StartCapture() { capturing = true; }
    const std::vector<std::string>& Captured() const { return captured; }
    void ClearCaptured() { captured.clear(); }
    bool Contains(std::string_view text) const;

private:
    bool capturing = false;
    std::vector<std::string> captured;
};

}  // namespace Engine
