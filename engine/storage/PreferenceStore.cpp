#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FloatText.h"

namespace Engine {

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, PreferenceStore::Value, std::less<>>;

// Encode writes this number and Decode refuses a different one, so raising it makes existing files
// count as damaged unless Decode also learns to read the old format.
constexpr int formatVersion = 1;

// Appends to the full name instead of swapping the extension: "prefs.json" becomes
// "prefs.json.bak".
std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += suffix;
    return result;
}

// ---- Writing ----------------------------------------------------------------

// The float as the shortest decimal that reads back as the same float, so the
// file shows 0.1 rather than 0.10000000149011612. Infinities and NaN have no JSON
// number, so they are written as words.
Json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    return FloatText::Shortest(value);
}

// The type is stored beside the value because a getter only accepts the exact type that was set,
// and a bare JSON number would not say which one that was.
Json ValueToJson(const PreferenceStore::Value& value) {
    if (auto* i = std::get_if<int>(&value)) return {{"int", *i}};
    if (auto* f = std::get_if<float>(&value)) return {{"float", FloatToJson(*f)}};
    return {{"string", std::get<std::string>(value)}};
}

// Both the map and the JSON object keep their keys sorted, so equal contents give the same text.
std::string Encode(const Values& values) {
    Json entries = Json::object();
    for (const auto& [key, value] : values) entries[key] = ValueToJson(value);
    Json root = {{"format", formatVersion}, {"values", std::move(entries)}};
    // Text that is not valid UTF-8 cannot be written as JSON; such bytes are
    // stored as U+FFFD rather than failing the save.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// ---- Reading ----------------------------------------------------------------

std::optional<int> IntFromJson(const Json& j) {
    // The parser stores non-negative whole numbers as unsigned and negative ones as signed. The
    // unsigned test must come first because is_number_integer is true for both. 2147483647 is
    // accepted, 2147483648 is refused rather than wrapped, and 3.0 is refused because it is not an
    // integer.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (j.is_number_integer()) {
        auto i = j.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_string()) {
        const auto& word = j.get_ref<const std::string&>();
        if (word == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (word == "inf") return std::numeric_limits<float>::infinity();
        if (word == "-inf") return -std::numeric_limits<float>::infinity();
        return std::nullopt;
    }
    // Whole numbers are accepted too, so a hand-edited {"float": 3} reads as 3.0.
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    // Doubles up to half a float step above the largest float still round to it.
    const double limit = double(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
    // The limit itself is excluded because it lies halfway to the next power of two and would
    // round to infinity.
    if (!(std::abs(d) < limit)) return std::nullopt;
    return static_cast<float>(d);
}

// Reports quote at most this many characters of a bad value.
constexpr std::size_t maxQuoted = 80;

std::string Shortened(std::string text) {
    if (text.size() <= maxQuoted) return text;
    text.resize(maxQuoted - 3);
    return text + "...";
}

std::string Quoted(const std::string& text) {
    return Shortened(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Nesting is bounded while parsing, so that neither the parser nor a report
// of what it read can run out of stack on a hostile file.
struct TooDeep {};

Json ParseBounded(const std::string& content) {
    return Json::parse(content, [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= PreferenceStore::maxDepth)
            throw TooDeep{};
        return true;
    });
}

// Reads one typed entry such as {"int": 3}; nullopt when it is not one.
std::optional<PreferenceStore::Value> ValueFromJson(const std::string& type, const Json& stored) {
    // An empty optional from the helper stays empty when converted, so a value out of range
    // reaches DecodeEntry as "not valid".
    if (type == "int") return IntFromJson(stored);
    if (type == "float") return FloatFromJson(stored);
    if (type == "string" && stored.is_string()) return stored.get<std::string>();
    return std::nullopt;
}

// Adds one entry to `values`; returns what is wrong with it, or "".
std::string DecodeEntry(const std::string& key, const Json& entry, Values& values) {
    // Exactly one member is required, since its name is the type; {"int": 1, "float": 2} would be
    // ambiguous.
    if (!entry.is_object() || entry.size() != 1) return "key " + Quoted(key) + " holds no typed value";
    const std::string& type = entry.begin().key();
    const Json& stored = entry.begin().value();
    if (type != "int" && type != "float" && type != "string")
        return "key " + Quoted(key) + " has unknown type " + Quoted(type);
    std::optional<PreferenceStore::Value> value = ValueFromJson(type, stored);
    if (!value) return "key " + Quoted(key) + " is not a valid " + (type == "string" ? "string" : "32-bit " + type);
    values.emplace(key, std::move(*value));
    return "";
}

// If a 20-byte text stops in the middle of a value, the error is at byte 21, which is past the end
// and is therefore reported as truncated after 20 bytes.
std::string DescribeSyntaxError(const Json::parse_error& e, std::size_t size) {
    // The parser counts bytes from 1 and points past the end when the text stops early.
    if (e.byte > size) return "ends early, truncated after " + std::to_string(size) + " bytes";
    return "syntax error at byte " + std::to_string(e.byte);
}

// Fills `values` from the file's text; returns what is wrong with it, or "".
std::string Decode(const std::string& content, Values& values) {
    if (content.empty()) return "empty file";
    Json root;
    try {
        root = ParseBounded(content);
    } catch (const TooDeep&) {
        return "nested deeper than " + std::to_string(PreferenceStore::maxDepth) + " levels";
    } catch (const Json::parse_error& e) {
        return DescribeSyntaxError(e, content.size());
    } catch (const Json::out_of_range&) {
        return "a number too large to read";
    }
    if (!root.is_object()) return "not a JSON object";
    auto format = root.find("format");
    if (format == root.end()) return "no format number";
    if (*format != formatVersion) return "unknown format " + Shortened(format->dump());
    auto entries = root.find("values");
    if (entries == root.end() || !entries->is_object()) return "no values object";
    for (const auto& [key, entry] : entries->items())
        if (std::string problem = DecodeEntry(key, entry, values); !problem.empty()) return problem;
    return "";
}

using Rule = PreferenceStore::Rule;

const char* TypeName(const PreferenceStore::Value& value) {
    switch (value.index()) {
        case 0: return "int";
        case 1: return "float";
        default: return "string";
    }
}

std::string Shown(const PreferenceStore::Value& value) {
    if (auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return Shortened(FloatToJson(*f).dump());
    return Quoted(std::get<std::string>(value));
}

// The value a rule takes instead of a forbidden one: a number of the wrong
// type truncated and held to the range, anything else the rule's fallback.
PreferenceStore::Value SaneValue(const Rule& rule, const PreferenceStore::Value& stored) {
    if (!std::holds_alternative<int>(rule.fallback)) return rule.fallback;
    double number = 0;
    if (auto* i = std::get_if<int>(&stored)) number = *i;
    else if (auto* f = std::get_if<float>(&stored); f && std::isfinite(*f)) number = std::trunc(*f);
    else return rule.fallback;
    return static_cast<int>(std::clamp(number, double(rule.minimum), double(rule.maximum)));
}

// What is wrong with `stored` under `rule`, or "".
std::string Breach(const Rule& rule, const PreferenceStore::Value& stored) {
    const std::string what = "key " + Quoted(rule.key) + " holds ";
    if (stored.index() != rule.fallback.index())
        return what + "the " + TypeName(stored) + " " + Shown(stored) + " where " +
               (rule.fallback.index() == 0 ? "an " : "a ") + TypeName(rule.fallback) + " is expected";
    if (auto* i = std::get_if<int>(&stored)) {
        if (*i < rule.minimum) return what + std::to_string(*i) + ", below the least allowed " + std::to_string(rule.minimum);
        if (*i > rule.maximum) return what + std::to_string(*i) + ", above the most allowed " + std::to_string(rule.maximum);
    }
    return "";
}

// Replaces every forbidden value by its sane one; returns what was wrong
// ("" when nothing), naming the first problem and counting the rest.
std::string EnforceRules(const std::vector<Rule>& rules, Values& values) {
    std::string first;
    int more = 0;
    for (const Rule& rule : rules) {
        auto it = values.find(rule.key);
        if (it == values.end()) continue;
        std::string problem = Breach(rule, it->second);
        if (problem.empty()) continue;
        if (first.empty()) first = std::move(problem);
        else ++more;
        it->second = SaneValue(rule, it->second);
    }
    if (more > 0) first += " (and " + std::to_string(more) + " more)";
    return first;
}

struct StoreFile {
    enum class State { Missing, Good, Damaged } state;
    Values values;
    std::string problem;
    bool repaired = false;  // damaged only by forbidden values: `values` holds the sane ones
};

StoreFile ReadStoreFile(const std::filesystem::path& file, const std::vector<Rule>& rules) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return {StoreFile::State::Missing, {}, "", false};
    std::string error;
    std::optional<std::string> content = AtomicFile::Read(file, &error);
    if (!content) return {StoreFile::State::Damaged, {}, "unreadable: " + error, false};
    Values values;
    std::string problem = Decode(*content, values);
    if (!problem.empty()) return {StoreFile::State::Damaged, {}, problem, false};
    problem = EnforceRules(rules, values);
    if (!problem.empty()) return {StoreFile::State::Damaged, std::move(values), problem, true};
    return {StoreFile::State::Good, std::move(values), "", false};
}

// Renames a damaged file to the first free "<file>.damaged-N"; says where it went.
std::string MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    for (int n = 1;; ++n) {
        std::filesystem::path aside = WithSuffix(file, ".damaged-" + std::to_string(n));
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        std::filesystem::rename(file, aside, ec);
        if (ec) return "; could not be moved aside (" + ec.message() + ")";
        AtomicFile::MadeChanges();
        return "; moved aside to " + aside.string();
    }
}

// No conversion between types: an int 3 asked for as a float gives the default, not 3.0.
template <class T>
T GetAs(const Values& values, std::string_view key, const T& defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    const T* stored = std::get_if<T>(&it->second);
    return stored ? *stored : defaultValue;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(std::filesystem::path file, Log& log, std::vector<Rule> rules)
    : file(std::move(file)), log(&log), rules(std::move(rules)) {
    Load();
}

void PreferenceStore::Load() {
    StoreFile main = ReadStoreFile(file, rules);
    if (main.state == StoreFile::State::Good) {
        values = std::move(main.values);
        fileIsGood = true;
        return;
    }
    const std::filesystem::path backup = BackupFile();
    std::error_code ec;
    if (main.state == StoreFile::State::Missing && !std::filesystem::exists(std::filesystem::symlink_status(backup, ec)))
        return;  // a first start

    std::string line = "Preference store " + file.string();
    line += main.state == StoreFile::State::Damaged ? " is damaged (" + main.problem + ")" + MoveAside(file) : " is missing";
    StoreFile old = ReadStoreFile(backup, rules);
    const char* const repairedWords = "; using its values with the forbidden ones replaced by sane ones";
    switch (old.state) {
        case StoreFile::State::Good:
            line += "; using the backup " + backup.string();
            values = std::move(old.values);
            break;
        case StoreFile::State::Damaged:
            line += "; the backup " + backup.string() + " is damaged too (" + old.problem + ")" + MoveAside(backup);
            if (main.repaired) {
                line += repairedWords;
                values = std::move(main.values);
            } else if (old.repaired) {
                line += "; using the backup's values with the forbidden ones replaced by sane ones";
                values = std::move(old.values);
            } else {
                line += "; starting empty";
            }
            break;
        case StoreFile::State::Missing:
            if (main.repaired) {
                line += std::string("; no backup") + repairedWords;
                values = std::move(main.values);
            } else {
                line += "; no backup, starting empty";
            }
            break;
    }
    Report(line);
    // Put a clean store back in place, so the next start reads it directly.
    if (!values.empty()) Save();
}

void PreferenceStore::Enforce(std::vector<Rule> newRules) {
    rules = std::move(newRules);
    if (file.empty()) {
        EnforceRules(rules, values);
        return;
    }
    Commit();
    values.clear();
    fileIsGood = false;
    Load();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

// The type of the default selects which kind of stored value GetAs will accept.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const { return GetAs(values, key, defaultValue); }

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return GetAs(values, key, defaultValue);
}

std::string PreferenceStore::GetString(std::string_view key, const std::string& defaultValue) const {
    return GetAs(values, key, defaultValue);
}

void PreferenceStore::SetInt(const std::string& key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(const std::string& key, float value) { Set(key, value); }
void PreferenceStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void PreferenceStore::Set(const std::string& key, Value value) {
    values.insert_or_assign(key, std::move(value));
    Changed();
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values.erase(key) == 0) return;
    Changed();
}

void PreferenceStore::Changed() {
    pending = true;
    if (!gathering) Commit();
}

void PreferenceStore::DeleteAll() {
    values.clear();
    pending = false;
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::remove(BackupFile(), ec);
    Save();
}

void PreferenceStore::Forget() {
    values.clear();
    pending = false;
    fileIsGood = false;
    file.clear();
}

void PreferenceStore::GatherChanges(bool on) {
    gathering = on;
    if (!on) Commit();
}

void PreferenceStore::Commit() {
    if (!pending) return;
    if (file.empty()) {
        pending = false;
        return;
    }
    KeepBackup();
    Save();
}

const std::filesystem::path& PreferenceStore::File() const { return file; }

std::filesystem::path PreferenceStore::BackupFile() const { return file.empty() ? file : WithSuffix(file, ".bak"); }

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

// Before the file is replaced, its current (clean) version becomes the backup:
// hard-linked under a temporary name, then renamed over the old backup, so the
// backup too is always whole.
void PreferenceStore::KeepBackup() {
    // A missing or damaged file must not push out a backup that may be the last good copy.
    if (file.empty() || !fileIsGood) return;
    const std::filesystem::path backup = BackupFile();
    const std::filesystem::path temp = AtomicFile::TempPathFor(backup);
    std::error_code ec;
    // A leftover temp file would make the hard link fail. One can stay behind after an interrupted
    // run, or when rename does nothing because both names already refer to the same file, as after
    // a failed save.
    std::filesystem::remove(temp, ec);
    // A link is enough because Save puts a new file under the name instead of writing into the old
    // one. Writing in place would change the backup too.
    std::filesystem::create_hard_link(file, temp, ec);
    // Covers file systems that do not support hard links.
    if (ec) std::filesystem::copy_file(file, temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) std::filesystem::rename(temp, backup, ec);
    // Only reported: the caller goes on to save, since the new value matters more than the backup.
    if (ec) Report("Preference store " + file.string() + ": cannot keep the backup " + backup.string() + " (" + ec.message() + ")");
}

// A failing save is reported when it starts failing, not again on every
// later try, and once more when saving works again.
void PreferenceStore::Save() {
    if (file.empty()) return;
    std::string error;
    const bool saved = AtomicFile::Write(file, Encode(values), &error);
    ++commits;
    if (saved) {
        fileIsGood = true;
        pending = false;
        if (!lastSaveSucceeded) Report("Preference store " + file.string() + " is saved again");
        saveProblem.clear();
    } else {
        if (lastSaveSucceeded) Report("Preference store " + file.string() + " could not be saved: " + error);
        saveProblem = error;
    }
    lastSaveSucceeded = saved;
}

void PreferenceStore::Report(const std::string& line) const {
    // A store built without a file has no log.
    if (log) log->Write(line);
}

}  // namespace Engine
