/*
 * Builds a caption piece by piece in a 64 character buffer on the stack and hands the result to a
 * label. Each public method makes a fresh Line, appends its parts in reading order and passes the
 * view on while the Line is still alive.
 */
#include "UI/UIText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "Util/AbbreviationUtility.h"
#include "engine/ui/Text.h"

namespace Tovara {

namespace {

// A fixed buffer that texts are joined in; longer texts are cut, which no
// caption of the game comes near.
class Line {
public:
    // Copies as much as still fits, so length never exceeds 64; at length 60 a piece of 10
    // characters gives 4.
    void Append(std::string_view piece) {
        const std::size_t n = std::min(piece.size(), buffer.size() - length);
        std::copy_n(piece.data(), n, buffer.data() + length);
        length += n;
    }
    // Unlike Append, this never cuts: when the digits do not all fit, length stays put and the
    // number is left out whole, since a shortened number would read as a different one.
    void AppendNumber(int value) {
        const auto result = std::to_chars(buffer.data() + length, buffer.data() + buffer.size(), value);
        if (result.ec == std::errc()) length = static_cast<std::size_t>(result.ptr - buffer.data());
    }
    void AppendAbbreviated(int value) {
        // Abbreviations are a few characters long, within the string's own storage.
        const std::string abbreviated = AbbreviationUtility::Abbreviate(value);
        Append(abbreviated);
    }
    // Points into this Line, so it must not be used after the Line is gone, and it is not
    // zero-terminated when full.
    std::string_view View() const { return {buffer.data(), length}; }

private:
    std::array<char, 64> buffer{};
    std::size_t length = 0;
};

}  // namespace

void UIText::SetWithNumber(Engine::Text& text, std::string_view prefix, int value) {
    Line line;
    line.Append(prefix);
    line.AppendNumber(value);
    text.SetText(line.View());
}

void UIText::SetAbbreviated(Engine::Text& text, std::string_view prefix, int value, std::string_view suffix) {
    Line line;
    line.Append(prefix);
    line.AppendAbbreviated(value);
    line.Append(suffix);
    text.SetText(line.View());
}

void UIText::SetAbbreviatedPair(Engine::Text& text, std::string_view first, int a, std::string_view between, int b) {
    Line line;
    line.Append(first);
    line.AppendAbbreviated(a);
    line.Append(between);
    line.AppendAbbreviated(b);
    text.SetText(line.View());
}

void UIText::SetAmountOfTarget(Engine::Text& text, int amount, int target) {
    Line line;
    line.AppendAbbreviated(amount);
    line.Append("/");
    line.AppendAbbreviated(target);
    text.SetText(line.View());
}

}  // namespace Tovara
