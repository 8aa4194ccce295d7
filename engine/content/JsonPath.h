#pragma once
// The JSON pointer (RFC 6901) of the value being read, kept as a stack so that
// every error can name where it is: /objects/0/components/1/speed.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

class JsonPath {
public:
    JsonPath() = default;
    explicit JsonPath(std::string start) : text(std::move(start)) {}

    // Restores the path when it goes out of scope.
    class Scope {
    public:
        Scope(JsonPath& p, std::size_t keep) : path(&p), length(keep) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { path->text.resize(length); }

    private:
        JsonPath* path;
        std::size_t length;
    };

    [[nodiscard]] Scope Push(std::string_view key);
    [[nodiscard]] Scope Push(std::size_t index);
    // Steps down for good.
    void Append(std::string_view key);
    void Append(std::size_t index);

    const std::string& String() const { return text; }
    // The pointer of a child without pushing it.
    std::string Child(std::string_view key) const;

private:
    std::string text;
};

}  // namespace Engine
