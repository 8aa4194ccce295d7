/*
 * Moves values between JSON and C++ memory described by ValueType, and turns document text into
 * JSON in the first place. Parse builds the document while DocumentCheck follows along to locate
 * duplicates and limits; IsWellFormed gives only a yes or no through WellFormedCheck. Read picks a
 * reader by kind, and lists, optionals and records lead back into it through ReadVector,
 * ReadFields and Read itself. Two trails grow and shrink with that recursion: path, which places
 * error messages, and steps, which tells the sink how to reach a reference or event again. Readers
 * report a problem and return, so the rest of the document is still checked. Write walks the same
 * kinds in the other direction and reports nothing.
 */
#include "engine/content/ValueCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "engine/content/ContentLimits.h"
#include "engine/core/Transform.h"

namespace Engine {

namespace {

// Writes a bound the way an author would type it. Whole values below 1e15 go through long long, so
// 1.0 becomes "1"; others lose the zeros that to_string pads with, so 0.5 goes from "0.500000" to
// "0.5".
std::string Number(double v) {
    if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    return s;
}

// The words start with a space because they are appended to "an integer" or "a number": bounds 0
// and 1 give "a number from 0 to 1". Without bounds nothing is added.
std::string RangeWords(const FieldOptions& o) {
    if (o.min && o.max) return " from " + Number(*o.min) + " to " + Number(*o.max);
    if (o.min) return " >= " + Number(*o.min);
    if (o.max) return " <= " + Number(*o.max);
    return {};
}

// "#rrggbb" or "#rrggbbaa", each pair a hex byte.
std::optional<glm::vec4> ParseHexColour(const std::string& s) {
    // Only 7 or 9 characters pass, so the loop below finds three or four complete pairs and never
    // reads half of one.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    // Starting from ones leaves alpha opaque when the text has only six digits.
    glm::vec4 colour(1.0f);
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        int byte = 0;
        for (std::size_t k = 0; k < 2; ++k) {
            const char c = s[1 + i * 2 + k];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return std::nullopt;
            // The first digit of a pair is the high one: "80" gives 8 * 16 + 0 = 128, stored as
            // 128 / 255, about 0.502.
            byte = byte * 16 + digit;
        }
        colour[static_cast<int>(i)] = static_cast<float>(byte) / 255.0f;
    }
    return colour;
}

// Builds the path by climbing the parents, which yields names from the object upwards, then
// joining them in reverse. The topmost object is left out of the path because the climb stops at
// the transform without a parent; for that object itself the result is ".".
std::string PathFromRoot(const GameObject& object) {
    std::vector<const std::string*> names;
    for (const Transform* t = &object.GetTransform(); t->Parent(); t = t->Parent())
        names.push_back(&t->GetGameObject().Name());
    if (names.empty()) return ".";
    std::string out;
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

// Follows the parser through the document to catch a key given twice in one
// object (the parser would silently keep one of them), with its pointer, and
// to stop it at the first list, object or nesting beyond ContentLimits.
class DocumentCheck {
public:
    // Thrown from the parser's callback to end the parse at once.
    struct LimitReached {};

    // Called by the parser for each start, key, value and end. The stack of frames mirrors the
    // lists and objects open at that moment, so Pointer can name the current place at any time.
    bool OnEvent(nlohmann::json::parse_event_t event, const Json& parsed) {
        using E = nlohmann::json::parse_event_t;
        switch (event) {
            case E::object_start: Open(false); break;
            case E::array_start: Open(true); break;
            case E::key:
                if (!open.empty() && parsed.is_string()) {
                    Frame& top = open.back();
                    // The key is stored before the duplicate test because Pointer reads it from
                    // the frame. A repeated key does not enlarge the set, so only distinct keys
                    // count towards the limit.
                    top.key = parsed.get<std::string>();
                    if (!top.keys.insert(top.key).second) duplicates.push_back(Pointer());
                    if (top.keys.size() > ContentLimits::kMaxEntries)
                        Stop(open.size() - 1, "an object with more than " + std::to_string(ContentLimits::kMaxEntries) + " members (the limit)");
                }
                break;
            case E::object_end:
            case E::array_end:
                if (!open.empty()) open.pop_back();
                // A list or object that has just closed is itself an element of the list around
                // it. Popping first makes the count go to that outer list.
                CountElement();
                break;
            case E::value: CountElement(); break;
        }
        // True tells the parser to keep the value; this check only watches and drops nothing from
        // the document.
        return true;
    }
    const std::vector<std::string>& Duplicates() const { return duplicates; }
    // The pointer of the value being read.
    std::string Pointer() const { return Pointer(open.size()); }
    // Where a limit was met, and which.
    const std::string& LimitPointer() const { return limitPointer; }
    const std::string& LimitProblem() const { return limitProblem; }

private:
    // One open list or object. The flag decides whether index or key is its part of the pointer.
    struct Frame {
        bool array = false;
        std::size_t index = 0;  // arrays: the element being read
        std::string key;        // objects: the member being read
        std::set<std::string> keys;
    };
    // The pointer through the first `frames` open lists and objects.
    std::string Pointer(std::size_t frames) const {
        // Each frame adds one part: while reading b in {"a": [1, {"b": 2}]}, the three frames give
        // a, 1 and b.
        JsonPath path;
        for (std::size_t i = 0; i < frames; ++i) open[i].array ? path.Append(open[i].index) : path.Append(open[i].key);
        return path.String();
    }
    // The depth is tested before the new frame is pushed, so the pointer through all present
    // frames names the list or object that goes too deep.
    void Open(bool array) {
        if (open.size() >= ContentLimits::kMaxDepth)
            Stop(open.size(), "lists and objects nested more than " + std::to_string(ContentLimits::kMaxDepth) + " deep (the limit)");
        open.emplace_back().array = array;
    }
    // Runs when an element is complete, so index equals the number of finished elements and also
    // the position of the next one. Inside the first element it is still 0. Object members are
    // skipped here because the key event counts them.
    void CountElement() {
        if (open.empty() || !open.back().array) return;
        // Exactly kMaxEntries elements are allowed; the next one stops the parse. Leaving out the
        // last frame makes the pointer name the list itself and not an element in it.
        if (++open.back().index > ContentLimits::kMaxEntries)
            Stop(open.size() - 1, "a list with more than " + std::to_string(ContentLimits::kMaxEntries) + " elements (the limit)");
    }
    // The exception carries no data, so place and problem are stored in the check first. Parse
    // reads them there after catching LimitReached, which is why the check must outlive the parse.
    [[noreturn]] void Stop(std::size_t frames, std::string problem) {
        limitPointer = Pointer(frames);
        limitProblem = std::move(problem);
        throw LimitReached{};
    }
    std::vector<Frame> open;
    std::vector<std::string> duplicates;
    std::string limitPointer;
    std::string limitProblem;
};

// Follows a document's structure without building it: the fast way to learn
// that a file is fine. Each open object's keys sit on one shared stack.
// Anything beyond ContentLimits also stops it, for Parse to name.
class WellFormedCheck : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Element(); }
    bool boolean(bool) override { return Element(); }
    bool number_integer(number_integer_t) override { return Element(); }
    bool number_unsigned(number_unsigned_t) override { return Element(); }
    bool number_float(number_float_t, const string_t&) override { return Element(); }
    bool string(string_t&) override { return Element(); }
    bool binary(binary_t&) override { return Element(); }
    bool start_object(std::size_t) override {
        // Remembers where this object's keys begin on the shared stack. Keys of the enclosing
        // objects lie below that mark.
        objectStarts.push_back(keys.size());
        return Open();
    }
    bool key(string_t& key) override {
        // Only keys from the innermost object's mark upwards are compared, so {"a": {"a": 1}} is
        // fine while {"a": 1, "a": 2} is refused.
        const auto first = keys.begin() + static_cast<std::ptrdiff_t>(objectStarts.back());
        if (std::find(first, keys.end(), key) != keys.end()) return false;  // a duplicate: stop here
        keys.push_back(key);
        return keys.end() - first <= static_cast<std::ptrdiff_t>(ContentLimits::kMaxEntries);
    }
    bool end_object() override {
        // Drops the closed object's keys, which leaves those of the enclosing object on top for
        // its next key.
        keys.resize(objectStarts.back());
        objectStarts.pop_back();
        return Close();
    }
    bool start_array(std::size_t) override { return Open(); }
    bool end_array() override { return Close(); }
    // Returning false makes sax_parse return false. The details are discarded, since Parse finds
    // them again when they are wanted.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Counts an element of the open list (members are counted by their keys).
    bool Element() {
        // A value at the top of the document has no list around it and passes. Inside an object
        // the counter rises too, but key has already applied the same limit there.
        return counts.empty() || ++counts.back() <= ContentLimits::kMaxEntries;
    }
    // The new list or object is first counted as an element of its parent, and only then gets its
    // own counter. In the opposite order it would be counted as its own first element.
    bool Open() {
        if (!Element()) return false;
        counts.push_back(0);
        // Tested after the push, so a depth of exactly kMaxDepth passes, the same boundary as in
        // DocumentCheck::Open.
        return counts.size() <= ContentLimits::kMaxDepth;
    }
    bool Close() {
        counts.pop_back();
        return true;
    }
    std::vector<std::string> keys;
    std::vector<std::size_t> objectStarts;
    std::vector<std::size_t> counts;  // per open list or object: elements so far
};

}  // namespace

// An indent of -1 keeps the text on one line, and the false leaves non-ASCII characters as they
// are instead of escaping them.
std::string ValueCodec::Text(const Json& json) {
    // Strings set by code may hold broken UTF-8; show them rather than throw.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Cutting a string at a byte count can split a multi-byte character. That works only because Text
// replaces broken UTF-8; a plain dump would throw on the remainder.
std::string ValueCodec::Show(const Json& json) {
    constexpr std::size_t kLimit = ContentLimits::kMaxQuoted;
    // A long string is cut before it is written out, so a huge one costs nothing.
    if (json.is_string() && json.get_ref<const std::string&>().size() > kLimit)
        return ContentErrors::Shorten(Text(Json(json.get_ref<const std::string&>().substr(0, kLimit))), kLimit);
    return ContentErrors::Shorten(Text(json), kLimit);
}

// Gives a document only if nothing was reported. Duplicate keys do not end the parse, so all of
// them are listed in one go, whereas a limit, a number out of range or a syntax error ends it at
// once with a single message.
std::optional<Json> ValueCodec::Parse(std::string_view text, ContentErrors& errors) {
    DocumentCheck check;
    auto callback = [&check](int, nlohmann::json::parse_event_t event, Json& parsed) { return check.OnEvent(event, parsed); };
    try {
        Json document = Json::parse(text.begin(), text.end(), callback);
        for (const std::string& pointer : check.Duplicates()) errors.Add(pointer, "this key is given twice in one object");
        if (!check.Duplicates().empty()) return std::nullopt;
        return document;
    } catch (const DocumentCheck::LimitReached&) {
        errors.Add(check.LimitPointer(), check.LimitProblem());
        return std::nullopt;
    } catch (const nlohmann::json::out_of_range& e) {
        // The parser's only range problem: a number a double cannot hold (2e308).
        const std::string message = e.what();
        // The parser's message quotes the number, and the text between the first and last quote is
        // taken from it. If no such pair is found, both searches fail alike, open < close is
        // false, and the message reads "the number given".
        const std::size_t open = message.find('\''), close = message.rfind('\'');
        const std::string number = open < close ? message.substr(open + 1, close - open - 1) : std::string("given");
        // The number that failed never reached the callback as a value, so the frames still point
        // at its place.
        errors.Add(check.Pointer(), "the number " + ContentErrors::Shorten(number, ContentLimits::kMaxQuoted) +
                                        " is beyond the range of a double");
        return std::nullopt;
    } catch (const nlohmann::json::parse_error& e) {
        std::string message = e.what();
        if (auto close = message.find("] "); message.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            message.erase(0, close + 2);
        if (message.rfind("parse error at ", 0) == 0) message.erase(0, 15);
        else if (message.rfind("parse error: ", 0) == 0) message.erase(0, 13);
        // The pointer is empty because broken text has no value to point at; the line and column
        // in the message locate it.
        errors.Add("", "invalid JSON: " + message);
        return std::nullopt;
    }
}

bool ValueCodec::IsWellFormed(std::string_view text) {
    WellFormedCheck check;
    return Json::sax_parse(text.begin(), text.end(), &check);
}

// Describes what a field accepts, as the middle part of the "expected ..., got ..." messages.
// Bounds are named only if the caller passes them in options, and an optional describes its
// element and adds "or null".
std::string ValueCodec::Expectation(const ValueType& type, const FieldOptions& options) const {
    switch (type.kind) {
        case ValueKind::Bool: return "true or false";
        case ValueKind::Integer: return "an integer" + RangeWords(options);
        case ValueKind::Float:
        case ValueKind::Double: return "a number" + RangeWords(options);
        case ValueKind::String: return "a string";
        case ValueKind::Vec2: return "[x, y]";
        case ValueKind::Vec3: return "[x, y, z]";
        case ValueKind::Vec4: return "[r, g, b, a] or \"#rrggbb[aa]\"";
        case ValueKind::Quat: return "Euler angles in degrees [x, y, z]";
        case ValueKind::Enum: {
            const EnumInfo* e = registry.FindEnum(type.target);
            if (!e) return "a registered enum";
            std::string words = "one of ";
            for (std::size_t i = 0; i < e->values.size(); ++i) words += (i ? ", " : "") + ContentErrors::Quote(e->values[i].first);
            return words;
        }
        case ValueKind::Record: return "an object (" + registry.Describe(type) + ")";
        case ValueKind::Vector: return "a list of " + registry.Describe(*type.element);
        case ValueKind::Optional: return Expectation(*type.element, options) + " or null";
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef: return "a path to an object, like \"Body/Hand\"";
        case ValueKind::Event: return "a list of {\"target\": path, \"method\": \"Type.Method\"}";
        case ValueKind::Asset: {
            const AssetKind* k = registry.FindAssets(type.target);
            return "the name of " + (k ? "a " + k->name : std::string("an asset"));
        }
    }
    // Reached only if kind holds none of the listed values.
    return "a value";
}

// Uses the path as it stands now, so it must be called while the path still points at the value in
// question.
void ValueCodec::Expected(const ValueType& type, const Json& got, const FieldOptions& options) {
    errors.Add(path.String(), "expected " + Expectation(type, options) + ", got " + Show(got));
}

std::optional<double> ValueCodec::ReadNumber(const Json& json, const ValueType& type, const FieldOptions& options) {
    if (!json.is_number()) {
        Expected(type, json);  // bounds are mentioned only for numbers out of them
        return std::nullopt;
    }
    const double v = json.get<double>();
    // A double may hold more than a float can, such as 1e39, and converting such a value to float
    // is undefined in C++. Read makes that conversion, so the value has to be refused before it
    // gets there.
    const bool fits = type.kind != ValueKind::Float || std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max());
    if (!fits) {
        errors.Add(path.String(), "expected a number within the range of a float, got " + Show(json));
        return std::nullopt;
    }
    // Bounds are inclusive, and a missing one is not tested. Here the options are passed on, so
    // the message names the range.
    if ((options.min && v < *options.min) || (options.max && v > *options.max)) {
        Expected(type, json, options);
        return std::nullopt;
    }
    return v;
}

// Accepts whole numbers however they are written, so 3 and 3.0 both give 3, while 2.5 is refused.
// The range of the C++ type is tested first and the field's own bounds second.
std::optional<std::int64_t> ValueCodec::ReadInteger(const Json& json, const ValueType& type, const FieldOptions& options) {
    if (!json.is_number()) {
        Expected(type, json);
        return std::nullopt;
    }
    const double v = json.get<double>();
    const double typeMin = static_cast<double>(type.minInteger), typeMax = static_cast<double>(type.maxInteger);
    // Near the top of 64 bits a double is too coarse: the largest signed value and
    // 9223372036854775808 both become 2^63 and would compare as equal. Comparing the stored
    // unsigned integer exactly tells them apart.
    const bool tooBig = json.is_number_unsigned() && json.get<std::uint64_t>() > static_cast<std::uint64_t>(type.maxInteger);
    if (v < typeMin || v > typeMax || tooBig) {
        // The message names the narrower of both ranges. For a type that holds 0 to 255 and a
        // field with AtLeast(1), the value 300 gives "an integer from 1 to 255".
        FieldOptions range = options;
        range.min = std::max(options.min.value_or(typeMin), typeMin);
        range.max = std::min(options.max.value_or(typeMax), typeMax);
        Expected(type, json, range);
        return std::nullopt;
    }
    if (v != std::floor(v) || (options.min && v < *options.min) || (options.max && v > *options.max)) {
        Expected(type, json, options);
        return std::nullopt;
    }
    // Integers are taken from the JSON directly and not from v, because a double has 53 bits of
    // precision and would turn 9007199254740993 into 9007199254740992.
    if (json.is_number_unsigned()) return static_cast<std::int64_t>(json.get<std::uint64_t>());
    if (json.is_number_integer()) return json.get<std::int64_t>();
    return static_cast<std::int64_t>(v);
}

// Reports nothing itself, so a caller can try another length before complaining. It may have
// filled part of out when it returns false, which is why callers read into a local array and copy
// only on success.
bool ValueCodec::ReadFloats(const Json& json, float* out, std::size_t count) {
    if (!json.is_array() || json.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

void ValueCodec::ReadColour(const Json& json, const ValueType& type, void* to) {
    glm::vec4& out = *static_cast<glm::vec4*>(to);
    if (json.is_string()) {
        if (auto colour = ParseHexColour(json.get<std::string>())) out = *colour;
        else Expected(type, json);
        return;
    }
    // With three elements the first call fails on the length before writing anything, so the
    // preset alpha of 1 survives and the second call fills r, g and b.
    float v[4] = {0, 0, 0, 1};
    if (ReadFloats(json, v, 4) || ReadFloats(json, v, 3)) out = glm::vec4(v[0], v[1], v[2], v[3]);
    else Expected(type, json);
}

void ValueCodec::ReadEnum(const Json& json, const ValueType& type, void* to) {
    const EnumInfo* info = registry.FindEnum(type.target);
    if (!info) {
        errors.Add(path.String(), "enum type " + registry.Describe(type) + " is not registered");
        return;
    }
    // Only names are accepted, never the number behind them. A string that is no known name falls
    // through to the same message as a value of another type.
    if (json.is_string())
        if (auto value = info->ValueOf(json.get<std::string>())) {
            type.setInteger(to, *value);
            return;
        }
    Expected(type, json);
}

void ValueCodec::ReadRecord(const Json& json, const ValueType& type, void* to) {
    const TypeInfo* info = registry.FindType(type.target);
    if (!info) {
        errors.Add(path.String(), "record type " + registry.Describe(type) + " is not registered");
        return;
    }
    if (info->IsComponent()) {
        errors.Add(path.String(), info->name + " is a component; a field holds a component only as a reference (pointer)");
        return;
    }
    // The record's fields are read in place, with path and steps carried on, so a reference deep
    // inside a record still gets its complete route.
    ReadFields(json, *info, to);
}

void ValueCodec::ReadVector(const Json& json, const ValueType& type, void* to, const FieldOptions& options) {
    if (!json.is_array()) {
        Expected(type, json);
        return;
    }
    // The list gets its full size before any element is read, so no later growth can move an
    // element whose address has already been handed to Read or the sink.
    type.resize(to, json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = path.Push(i);
        // The step lasts exactly as long as the element's read. A push without its pop would put a
        // wrong step into the route of each reference or event read afterwards.
        steps.push_back({AccessStep::Kind::Element, nullptr, &type, i});
        // The list's own options go to its elements, so with AtLeast(1) the list [3, 0] is refused
        // at element 1.
        Read(json[i], *type.element, type.at(to, i), options);
        steps.pop_back();
    }
}

// Null clears the reference at once and needs no sink. A path is not looked up here: the sink gets
// it along with the field's memory and the route to it.
void ValueCodec::ReadReference(const Json& json, const ValueType& type, void* to) {
    if (json.is_null()) {
        type.setReference(to, nullptr, nullptr);
        return;
    }
    if (!json.is_string()) {
        Expected(type, json);
        return;
    }
    if (!sink) {
        errors.Add(path.String(), "references to objects are allowed only in templates and scenes");
        return;
    }
    // steps is the codec's working list and changes as soon as the read goes on, so a sink that
    // needs the route later has to copy it.
    sink->OnReference(to, type, json.get<std::string>(), steps, path.String());
}

// Checks all entries and reports all their problems, but hands the calls to the sink only if none
// was found, so an event is never wired from part of its list. Null leaves the event as it is.
void ValueCodec::ReadEvent(const Json& json, const ValueType& type, void* to) {
    if (json.is_null()) return;
    if (!json.is_array()) {
        Expected(type, json);
        return;
    }
    std::vector<AuthoredCall> targets;
    bool ok = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = path.Push(i);
        const Json& entry = json[i];
        if (!entry.is_object()) {
            Expected(type, entry);
            ok = false;
            continue;
        }
        AuthoredCall call;
        // Kept with the call because path has moved on by the time the sink sees the entries.
        call.pointer = path.String();
        for (const auto& [key, value] : entry.items()) {
            if (key != "target" && key != "method") {
                errors.Add(path.Child(key), "unknown key of an event entry (expected target, method)");
                ok = false;
            }
        }
        // The contains test must come first, since operator[] on a const object requires the key
        // to exist. A missing key is reported at the entry, a value of the wrong type at the key
        // itself.
        if (!entry.contains("target") || !entry["target"].is_string()) {
            errors.Add(entry.contains("target") ? path.Child("target") : path.String(),
                       "expected \"target\": a path to an object, like \"Canvas/Menu\"");
            ok = false;
        } else {
            call.path = entry["target"].get<std::string>();
        }
        if (!entry.contains("method") || !entry["method"].is_string()) {
            errors.Add(entry.contains("method") ? path.Child("method") : path.String(),
                       "expected \"method\": \"Type.Method\"");
            ok = false;
        } else {
            const std::string name = entry["method"].get<std::string>();
            call.method = registry.FindMethod(name);
            if (!call.method) {
                errors.Add(path.Child("method"), "unknown method " + ContentErrors::Quote(name) + " (methods are declared with Method() on a component type)");
                ok = false;
            }
        }
        // Faulty entries are added too; that does no harm because the whole list is dropped below
        // when ok is false.
        targets.push_back(std::move(call));
    }
    if (!ok) return;
    // Tested last, so mistakes inside the entries are reported even where events are not allowed.
    if (!sink) {
        errors.Add(path.String(), "events are allowed only in templates and scenes");
        return;
    }
    sink->OnEvent(to, std::move(targets), steps, path.String());
}

void ValueCodec::ReadAsset(const Json& json, const ValueType& type, void* to) {
    // Null and the empty string both mean "no asset" and are settled before the registry is asked,
    // so they work without a resolver.
    if (json.is_null() || (json.is_string() && json.get_ref<const std::string&>().empty())) {
        type.setAsset(to, "", nullptr);
        return;
    }
    if (!json.is_string()) {
        Expected(type, json);
        return;
    }
    const AssetKind* kind = registry.FindAssets(type.target);
    if (!kind) {
        errors.Add(path.String(), "no asset resolver is registered for " + registry.Describe(type));
        return;
    }
    const std::string& name = json.get_ref<const std::string&>();
    const void* asset = kind->resolve(name);
    if (!asset) {
        errors.Add(path.String(), "unknown " + kind->name + " " + ContentErrors::Quote(name));
        return;
    }
    // Name and resolved pointer are stored together; Write later gives back the name.
    type.setAsset(to, name, asset);
}

// The single entry point for a value: to must point at an object of exactly the C++ type that type
// describes, because the casts below check nothing. For simple kinds a refused value leaves the
// old one in place.
void ValueCodec::Read(const Json& json, const ValueType& type, void* to, const FieldOptions& options) {
    switch (type.kind) {
        case ValueKind::Bool:
            if (json.is_boolean()) *static_cast<bool*>(to) = json.get<bool>();
            else Expected(type, json);
            return;
        case ValueKind::Integer:
            if (auto v = ReadInteger(json, type, options)) type.setInteger(to, *v);
            return;
        case ValueKind::Float:
            if (auto v = ReadNumber(json, type, options)) *static_cast<float*>(to) = static_cast<float>(*v);
            return;
        case ValueKind::Double:
            if (auto v = ReadNumber(json, type, options)) *static_cast<double*>(to) = *v;
            return;
        case ValueKind::String:
            if (json.is_string()) *static_cast<std::string*>(to) = json.get<std::string>();
            else Expected(type, json);
            return;
        case ValueKind::Vec2:
            if (float v[2]; ReadFloats(json, v, 2)) *static_cast<glm::vec2*>(to) = glm::vec2(v[0], v[1]);
            else Expected(type, json);
            return;
        case ValueKind::Vec3:
            if (float v[3]; ReadFloats(json, v, 3)) *static_cast<glm::vec3*>(to) = glm::vec3(v[0], v[1], v[2]);
            else Expected(type, json);
            return;
        case ValueKind::Vec4: ReadColour(json, type, to); return;
        case ValueKind::Quat:
            // Authors write degrees, whereas glm builds the quaternion from Euler angles in
            // radians.
            if (float v[3]; ReadFloats(json, v, 3))
                *static_cast<glm::quat*>(to) = glm::quat(glm::radians(glm::vec3(v[0], v[1], v[2])));
            else Expected(type, json);
            return;
        case ValueKind::Enum: ReadEnum(json, type, to); return;
        case ValueKind::Record: ReadRecord(json, type, to); return;
        case ValueKind::Vector: ReadVector(json, type, to, options); return;
        case ValueKind::Optional:
            // Null is taken by the optional itself, so an optional reference given null becomes
            // empty and does not hold a null reference.
            if (json.is_null()) {
                type.reset(to);
                return;
            }
            // The step records that the route passes through the optional's value. emplace has to
            // run before the inner read, which needs memory to write to.
            steps.push_back({AccessStep::Kind::OptionalValue, nullptr, &type, 0});
            Read(json, *type.element, type.emplace(to), options);
            steps.pop_back();
            return;
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef: ReadReference(json, type, to); return;
        case ValueKind::Event: ReadEvent(json, type, to); return;
        case ValueKind::Asset: ReadAsset(json, type, to); return;
    }
}

// Reads the members in file order, then looks for required fields that are absent. The pointer to
// must be the object as its registered type, because the access functions compute field addresses
// from it.
void ValueCodec::ReadFields(const Json& object, const TypeInfo& type, void* to, std::initializer_list<std::string_view> reserved,
                            std::vector<const FieldInfo*>* given) {
    if (!object.is_object()) {
        errors.Add(path.String(), "expected an object (" + type.name + "), got " + Show(object));
        return;
    }
    for (const auto& [key, value] : object.items()) {
        // Reserved keys are skipped before the field lookup, which would otherwise report them as
        // unknown.
        if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
        auto scope = path.Push(key);
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            std::string known;
            for (const auto& f : type.fields) known += (known.empty() ? "" : ", ") + f->name;
            errors.Add(path.String(), "unknown field of " + type.name + (known.empty() ? " (it has no fields)" : " (fields: " + known + ")"));
            continue;
        }
        steps.push_back({AccessStep::Kind::Field, field, nullptr, 0});
        Read(value, *field->type, field->access(to), field->options);
        steps.pop_back();
        // A field counts as given once its key is present, even if its value was refused.
        if (given) given->push_back(field);
    }
    // Runs after the loop, when path names the object again. Only absence is tested, so a required
    // field with a bad value gets the one message from its reader and no second one here.
    for (const auto& f : type.fields)
        if (f->options.required && !object.contains(f->name))
            errors.Add(path.String(), "missing required field " + ContentErrors::Quote(f->name) + " of " + type.name);
}

Json ValueCodec::Write(const ComponentRegistry& registry, const ValueType& type, const void* from) {
    void* p = const_cast<void*>(from);  // the accessors take mutable pointers; nothing is changed
    switch (type.kind) {
        case ValueKind::Bool: return *static_cast<const bool*>(from);
        case ValueKind::Integer: return type.getInteger(from);
        case ValueKind::Float: return *static_cast<const float*>(from);
        case ValueKind::Double: return *static_cast<const double*>(from);
        case ValueKind::String: return *static_cast<const std::string*>(from);
        case ValueKind::Vec2: {
            const auto& v = *static_cast<const glm::vec2*>(from);
            return Json::array({v.x, v.y});
        }
        case ValueKind::Vec3: {
            const auto& v = *static_cast<const glm::vec3*>(from);
            return Json::array({v.x, v.y, v.z});
        }
        case ValueKind::Vec4: {
            const auto& v = *static_cast<const glm::vec4*>(from);
            return Json::array({v.x, v.y, v.z, v.w});
        }
        case ValueKind::Quat: {
            // The reverse of the reading step, back to degrees. Several sets of angles describe
            // one rotation, so the result can differ from what was authored and still mean the
            // same.
            const glm::vec3 e = glm::degrees(glm::eulerAngles(*static_cast<const glm::quat*>(from)));
            return Json::array({e.x, e.y, e.z});
        }
        case ValueKind::Enum: {
            const std::int64_t v = type.getInteger(from);
            const EnumInfo* info = registry.FindEnum(type.target);
            // A value without a registered name is shown as its bare number.
            if (const std::string* name = info ? info->NameOf(v) : nullptr) return *name;
            return v;
        }
        case ValueKind::Record: {
            Json out = Json::object();
            // A record type that is not registered gives an empty object, since its fields are
            // unknown.
            if (const TypeInfo* info = registry.FindType(type.target))
                for (const auto& f : info->fields) out[f->name] = Write(registry, *f->type, f->access(p));
            return out;
        }
        case ValueKind::Vector: {
            Json out = Json::array();
            for (std::size_t i = 0, n = type.size(from); i < n; ++i) out.push_back(Write(registry, *type.element, type.at(p, i)));
            return out;
        }
        case ValueKind::Optional:
            return type.hasValue(from) ? Write(registry, *type.element, type.value(p)) : Json(nullptr);
        case ValueKind::ObjectRef:
        case ValueKind::TransformRef:
        case ValueKind::ComponentRef: {
            const GameObject* object = type.referencedObject(from);
            return object ? Json(PathFromRoot(*object)) : Json(nullptr);
        }
        case ValueKind::Event: {
            // Only a count for display; Read would refuse this text, as it expects a list of
            // calls.
            const std::size_t n = static_cast<const AuthoredEvent*>(from)->ListenerCount();
            return std::to_string(n) + (n == 1 ? " listener" : " listeners");
        }
        case ValueKind::Asset: {
            const std::string& name = type.assetName(from);
            return name.empty() ? Json(nullptr) : Json(name);
        }
    }
    return nullptr;
}

}  // namespace Engine
