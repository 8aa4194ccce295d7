#pragma once
// Collects the problems found in authored content, each as one line:
//   content/templates/plate.json: /objects/0/components/1/speed: expected a number, got "fast"
// (file, JSON pointer of the value, what was expected). A load reports all of
// them, not only the first, and builds nothing when there is any.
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
    void Append(const std::vector<std::string>& more) { messages.insert(messages.end(), more.begin(), more.end()); }

    bool Empty() const { return messages.empty(); }
    std::size_t Count() const { return messages.size(); }
    const std::vector<std::string>& Messages() const { return messages; }
    std::vector<std::string> Take() { return std::move(messages); }

    static std::string Format(std::string_view fileName, std::string_view pointer, std::string_view message);

private:
    std::string file;
    std::vector<std::string> messages;
};

}  // namespace Engine
