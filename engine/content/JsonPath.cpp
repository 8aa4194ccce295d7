/*
 * Builds JSON pointers in one string; Push notes the old length so that its Scope can cut the text
 * back to it.
 */
#include "engine/content/JsonPath.h"

namespace Engine {

namespace {
// A '/' or '~' inside a key would read as a separator or an escape, so a/b becomes a~1b and m~n
// becomes m~0n.
void AppendEscaped(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}
}  // namespace

void JsonPath::Append(std::string_view key) {
    text += '/';
    AppendEscaped(text, key);
}

void JsonPath::Append(std::size_t index) {
    text += '/';
    text += std::to_string(index);
}

JsonPath::Scope JsonPath::Push(std::string_view key) {
    const std::size_t keep = text.size();
    Append(key);
    // Nested scopes must end in reverse order, as each one only restores its own length.
    return Scope(*this, keep);
}

JsonPath::Scope JsonPath::Push(std::size_t index) {
    const std::size_t keep = text.size();
    Append(index);
    return Scope(*this, keep);
}

std::string JsonPath::Child(std::string_view key) const {
    std::string out = text;
    out += '/';
    AppendEscaped(out, key);
    return out;
}

}  // namespace Engine
