/*
 * Reads JSON text or a file into a value whose type is known only at run time.
 */
#include "engine/content/RecordLoader.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ValueCodec.h"

namespace Engine {

// The value may be partly filled when problems come back, so callers should read into a separate
// one and keep it only if the list is empty, as LoadAs and ParseAs do.
std::vector<std::string> RecordLoader::ReadText(const std::string& name, std::string_view text, const ValueType& type, void* to) const {
    ContentErrors errors(name);
    if (std::optional<Json> document = ValueCodec::Parse(text, errors)) {
        JsonPath path;
        ValueCodec codec(registry, errors, path);
        codec.Read(*document, type, to);
    }
    return errors.Take();
}

std::vector<std::string> RecordLoader::ReadFile(std::string_view relative, const ValueType& type, void* to) const {
    std::vector<std::string> errors;
    if (!assets) return {std::string(relative) + ": no asset database to read files from"};
    std::string text;
    if (!assets->ReadText(relative, text, errors)) return errors;
    return ReadText(assets->DisplayName(relative), text, type, to);
}

}  // namespace Engine
