/*
 * Turns the program's arguments into Options by means of one table. Parse looks each argument up
 * in Flags(), whose entry says whether a value follows and holds the function that checks it and
 * stores it. Usage prints the same table, so an option added there is both accepted and
 * documented. Parsing stops at the first error, and the Result then still holds the options read
 * before it. Whether options make sense together is not checked here.
 */
#include "tovara/CommandLine.h"

#include "tovara/BotProfile.h"

#include <charconv>
#include <functional>
#include <map>

namespace Tovara::App {

namespace {

// Accepts the text only if all of it is one number that fits T: "12x", " 12", "+12", an empty text
// and an overflow all fail. After a failure out may already have been written, as with "12x", so
// callers parse into a local variable first.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Sets out only on success, so a refused value leaves the option unset.
bool ParsePositive(const std::string& text, std::optional<int>& out) {
    int n = 0;
    if (!ParseNumber(text, n) || n < 1) return false;
    out = n;
    return true;
}

// "WxH" with both sides whole numbers from WindowSize::kMin to kMax.
bool ParseWindowSize(const std::string& text, std::optional<WindowSize>& out) {
    // Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2"
    // is not a whole number. A missing side fails as an empty number.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    WindowSize size;
    if (!ParseNumber(text.substr(0, x), size.width) || !ParseNumber(text.substr(x + 1), size.height)) return false;
    // Both limits are themselves allowed. The result is stored only after both sides have passed.
    for (int side : {size.width, size.height})
        if (side < WindowSize::kMin || side > WindowSize::kMax) return false;
    out = size;
    return true;
}

struct Flag {
    const char* value;  // name of the value in the usage ("[DIR]": may be left out), or null for a switch
    const char* help;
    std::function<bool(Options&, const std::string&)> apply;  // false: bad value
};

const std::map<std::string, Flag>& Flags() {
    // Built on the first call and kept. The map sorts by name, which is also the order of the
    // usage text. In the switches the assignment itself yields true, so they can never report a
    // bad value.
    static const std::map<std::string, Flag> flags{
        {"--help", {nullptr, "show this help and exit", [](Options& o, const std::string&) { return o.help = true; }}},
        {"--headless",
         {nullptr, "run without a window or sound device", [](Options& o, const std::string&) { return o.headless = true; }}},
        {"--frames",
         {"N", "stop after N frames",
          [](Options& o, const std::string& v) {
              std::int64_t n = 0;
              // Zero is a valid count here, unlike for --days, which goes through ParsePositive.
              if (!ParseNumber(v, n) || n < 0) return false;
              o.frames = n;
              return true;
          }}},
        {"--autoplay",
         {nullptr, "let the bot play (through the screens, by taps)",
          [](Options& o, const std::string&) { return o.autoplay = true; }}},
        {"--bot",
         {"PROFILE", "how the bot plays: expert (exact and fast), steady, novice (a person's pace and slips), blind "
                     "(taps at a steady beat); implies --autoplay",
          [](Options& o, const std::string& v) {
              // Stored before the name is checked. For an unknown profile the false returned below
              // makes Parse report an error, so options.bot must not be used when error is set.
              o.bot = v;
              o.autoplay = true;
              return BotProfile::Named(v).has_value();
          }}},
        {"--watch-content",
         {nullptr, "reload the content when one of its files is saved, also headless (a window always does; F5 too)",
          [](Options& o, const std::string&) { return o.watchContent = true; }}},
        {"--balance-log",
         {"FILE", "with --autoplay: append one JSON line per finished day (result, money, upgrade steps, restaurant)",
          [](Options& o, const std::string& v) {
              // An empty name is refused because an empty string in Options means that the option
              // was not given. The same holds for --screenshot and --data-dir.
              o.balanceLog = v;
              return !v.empty();
          }}},
        {"--days",
         {"N", "stop after N finished days (with --autoplay)",
          [](Options& o, const std::string& v) { return ParsePositive(v, o.days); }}},
        {"--fast", {nullptr, "no frame cap", [](Options& o, const std::string&) { return o.fast = true; }}},
        {"--timing",
         {nullptr,
          "at exit, report when the launch screen and the first frame were on screen, and the CPU and wall time "
          "per frame",
          [](Options& o, const std::string&) { return o.timing = true; }}},
        {"--redraw-all",
         {nullptr, "draw every pixel of every frame, not only what changed (software GL redraws only that)",
          [](Options& o, const std::string&) { return o.redrawAll = true; }}},
        {"--window",
         {"WxH", "open the window at W by H points (default 540x960; each side 200 to 16384); it stays resizable",
          [](Options& o, const std::string& v) { return ParseWindowSize(v, o.window); }}},
        {"--screenshot",
         {"FILE", "render --frames N frames (default 1) at a fixed frame time, write the last as a PNG, quit",
          [](Options& o, const std::string& v) {
              o.screenshot = v;
              return !v.empty();
          }}},
        {"--upgrade-item-level",
         {"N", "developer: set the menu upgrade level to N before playing",
          [](Options& o, const std::string& v) {
              int n = 0;
              if (!ParseNumber(v, n) || n < 0) return false;
              o.upgradeItemLevel = n;
              return true;
          }}},
        {"--play-level",
         {"ID", "developer: play the level with this id until a day is won",
          [](Options& o, const std::string& v) {
              // Any int is accepted, negative ones too; whether a level has this id is not checked
              // here.
              int n = 0;
              if (!ParseNumber(v, n)) return false;
              o.playLevel = n;
              return true;
          }}},
        {"--seed",
         {"S", "seed of the random generators (default: from the clock)",
          [](Options& o, const std::string& v) {
              // Unsigned, so the whole 64-bit range can be used and a minus sign is refused.
              std::uint64_t s = 0;
              if (!ParseNumber(v, s)) return false;
              o.seed = s;
              return true;
          }}},
        {"--data-dir",
         {"DIR", "folder for saved progress (default: $XDG_DATA_HOME/tovara)",
          [](Options& o, const std::string& v) {
              o.dataDir = v;
              return !v.empty();
          }}},
        {"--log-state-changes",
         {nullptr, "log every game state change", [](Options& o, const std::string&) { return o.logStateChanges = true; }}},
        {"--delete-all-data",
         {nullptr, "delete all saved progress in the data folder, then quit",
          [](Options& o, const std::string&) { return o.deleteAllData = true; }}},
        {"--check-content",
         {"[DIR]", "check every content file (of DIR, default: the game's), print the problems, then quit",
          [](Options& o, const std::string& v) {
              // The folder may be left out, so an empty value is fine here. The separate
              // checkContent flag is what tells "check the default folder" from "do not check".
              o.checkContent = true;
              o.contentDir = v;
              return true;
          }}},
    };
    return flags;
}

}  // namespace

// Expects the arguments without the program's name, since the first one is already looked up as an
// option. When an option is repeated, the last value wins.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The whole argument must match a name, so "--frames=5" is unknown and "--frames 5" is the
        // accepted form.
        auto it = Flags().find(arg);
        if (it == Flags().end()) {
            result.error = "unknown option: " + arg;
            return result;
        }
        const Flag& flag = it->second;
        std::string value;
        if (flag.value && flag.value[0] == '[') {  // an optional value: taken unless the next argument is a flag
            // rfind with position 0 tests only the start of the text. "--check-content data" takes
            // "data" as its value, while "--check-content --fast" leaves it empty and reads --fast
            // as the next option.
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
        } else if (flag.value) {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value " + flag.value;
                return result;
            }
            // A required value is taken whatever it looks like, so "--play-level -3" works, and
            // "--frames --fast" ends as a bad value for --frames. Advancing i keeps the value from
            // being read as an option.
            value = args[++i];
        }
        if (!flag.apply(result.options, value)) {
            result.error = "bad value for " + arg + ": \"" + value + "\"";
            return result;
        }
    }
    return result;
}

std::string CommandLine::Usage() {
    std::string text = "usage: tovara [options]\n";
    for (const auto& [name, flag] : Flags()) {
        std::string left = "  " + name + (flag.value ? std::string(" ") + flag.value : "");
        // Pads the left column to 26 characters so that the help texts line up. An entry longer
        // than 24 would still get two spaces, and its help text would start further right.
        left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
        text += left + flag.help + "\n";
    }
    return text;
}

}  // namespace Tovara::App
