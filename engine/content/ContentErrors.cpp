/*
 * Builds the one-line problem texts and stores them in the order they are added.
 */
#include "engine/content/ContentErrors.h"

namespace Engine {

std::string ContentErrors::Format(std::string_view fileName, std::string_view pointer, std::string_view message) {
    std::string line;
    // The 4 is room for the two ": " separators.
    line.reserve(fileName.size() + pointer.size() + message.size() + 4);
    // An empty part drops its separator too, so a problem without a pointer reads "file: message".
    if (!fileName.empty()) line.append(fileName).append(": ");
    if (!pointer.empty()) line.append(pointer).append(": ");
    line.append(message);
    return line;
}

void ContentErrors::AddIn(std::string_view fileName, std::string_view pointer, std::string_view message) {
    messages.push_back(Format(fileName, pointer, message));
}

}  // namespace Engine
