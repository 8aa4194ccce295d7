#pragma once
// Collects the problems found in authored content, each as one line:
//   content/templates/plate.json: /objects/0/components/1/speed: expected a number, got "fast"
// (file, JSON pointer of the value, what was expected). A load reports all of
// them, not only the first, and builds nothing when there is any. Lines stay
// short whatever the file holds (long values and pointers are cut), and past
// ContentLimits::kMaxProblems problems the rest are only counted, in a last
// line "and N more problems".
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ContentErrors {
public:
    ContentErrors() = default;
    explicit ContentErrors(std::string fileName) : file(std::move(fileName)) {}

    void SetFile(std::string fileName) { file = std::move(fileName); }
    const std::string& File() const { return file; }

    void Add(std::string_view pointer, std::string_view message) { AddIn(file, pointer, message); }
    void AddIn(std::string_view fileName, std::string_view pointer, std::string_view message);

    bool Empty() const { return Count() == 0; }
    // Every problem added, the counted ones included.
    std::size_t Count() const { return messages.size() + uncounted; }
    // The lines, with the "and N more problems" line when some were only counted.
    std::vector<std::string> Take();

    static std::string Format(std::string_view fileName, std::string_view pointer, std::string_view message);
    // A text in double quotes for a message, cut to about ContentLimits::kMaxQuoted characters.
    static std::string Quote(std::string_view text);
    // Cuts a text to at most `limit` bytes (at a character boundary), marking the cut with "...".
    static std::string Shorten(std::string_view text, std::size_t limit);

    // Problem lists gathered from several loads: Total counts the problems a
    // list stands for (its "and N more problems" lines count N), Cap keeps the
    // first `limit` lines and sums up the rest in one such line.
    static std::size_t Total(const std::vector<std::string>& problems);
    static void Cap(std::vector<std::string>& problems, std::size_t limit);

private:
    std::string file;
    std::vector<std::string> messages;
    std::size_t uncounted = 0;
};

}  // namespace Engine
