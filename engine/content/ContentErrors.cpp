/*
 * Formats problems as lines, cuts long text and folds surplus problems into a summary line that
 * can be read back as a number. AddIn stores lines up to the limit and then only counts; Take
 * turns that count into the summary line. Total and Cap work on finished lists and read such lines
 * through MoreCount, so MoreLine and MoreCount must keep the same wording.
 */
#include "engine/content/ContentErrors.h"

#include <charconv>

#include "engine/content/ContentLimits.h"

namespace Engine {

namespace {

constexpr std::string_view kMoreWords = " more problems";

std::string MoreLine(std::size_t count) { return "and " + std::to_string(count) + std::string(kMoreWords); }

// The N of an "and N more problems" line, if the line is one.
std::size_t MoreCount(std::string_view line) {
    if (line.size() < kMoreWords.size() || line.substr(line.size() - kMoreWords.size()) != kMoreWords) return 0;
    line.remove_suffix(kMoreWords.size());
    if (line.substr(0, 4) != "and ") return 0;
    std::size_t count = 0;
    const char* first = line.data() + 4;
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, count);
    // The digits must fill the whole middle: "and 12 more problems" gives 12, while "and 12x more
    // problems" or a number too large gives 0, which Total counts as one ordinary problem.
    return error == std::errc() && end == last ? count : 0;
}

// The length of the longest prefix of at most `limit` bytes that does not end
// inside a UTF-8 sequence.
std::size_t CharacterBoundary(std::string_view text, std::size_t limit) {
    if (limit >= text.size()) return text.size();
    // text[cut] is the first byte dropped. While it is a continuation byte (10xxxxxx) the cut
    // moves back: for the bytes 61 C3 A9 and limit 2 it goes from 2 to 1, keeping only "a".
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}

}  // namespace

std::string ContentErrors::Shorten(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // The dots come out of the limit: with 80, at most 77 bytes of text are kept.
    const std::size_t keep = limit > 3 ? limit - 3 : 0;
    return std::string(text.substr(0, CharacterBoundary(text, keep))) + "...";
}

std::string ContentErrors::Quote(std::string_view text) {
    return "\"" + Shorten(text, ContentLimits::kMaxQuoted) + "\"";
}

std::string ContentErrors::Format(std::string_view fileName, std::string_view pointer, std::string_view message) {
    std::string line;
    if (!fileName.empty()) line.append(fileName).append(": ");
    if (!pointer.empty()) line.append(Shorten(pointer, ContentLimits::kMaxPointer)).append(": ");
    line.append(Shorten(message, ContentLimits::kMaxMessage));
    return line;
}

void ContentErrors::AddIn(std::string_view fileName, std::string_view pointer, std::string_view message) {
    if (messages.size() < ContentLimits::kMaxProblems) messages.push_back(Format(fileName, pointer, message));
    else ++uncounted;
}

std::vector<std::string> ContentErrors::Take() {
    std::vector<std::string> lines = std::move(messages);
    // A moved-from vector has no specified content, so it is cleared before more problems are
    // collected.
    messages.clear();
    if (uncounted > 0) lines.push_back(MoreLine(uncounted));
    uncounted = 0;
    return lines;
}

std::size_t ContentErrors::Total(const std::vector<std::string>& problems) {
    std::size_t total = 0;
    for (const std::string& line : problems) {
        const std::size_t more = MoreCount(line);
        total += more > 0 ? more : 1;
    }
    return total;
}

void ContentErrors::Cap(std::vector<std::string>& problems, std::size_t limit) {
    if (problems.size() <= limit) return;
    // The summary line comes on top of the limit. With limit 2, the lines a, b, c and "and 5 more
    // problems" become a, b and "and 6 more problems"; capping that again changes nothing.
    const std::vector<std::string> rest(problems.begin() + static_cast<std::ptrdiff_t>(limit), problems.end());
    problems.resize(limit);
    problems.push_back(MoreLine(Total(rest)));
}

}  // namespace Engine
