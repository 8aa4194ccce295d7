#pragma once
// The engine log: plain lines without levels. Lines go to standard output
// unless echo is switched off; tests capture them with StartCapture.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Log {
public:
    void Write(std::string_view line);

    bool echoToStdout = true;
    void StartCapture() { capturing = true; }
    const std::vector<std::string>& Captured() const { return captured; }
    void ClearCaptured() { captured.clear(); }
    bool Contains(std::string_view text) const;

private:
    bool capturing = false;
    std::vector<std::string> captured;
};

}  // namespace Engine
