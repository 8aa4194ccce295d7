#pragma once
// The checks that span files, run once every file has loaded on its own:
// names and ids given twice, template ids that nothing in the catalogue
// carries, levels missing a piece the day needs, menus whose weights do not
// add up, upgrade lines with gaps, seats with fewer order slots than a
// customer may need, customer looks missing a state the game plays, pictures
// and sounds nobody provides. Each problem names its file, and its JSON path
// or its template.
#include <string>
#include <vector>

namespace Tovara::Registry {

class GameDatabase;
struct PlatformAssets;

class ContentRules {
public:
    static std::vector<std::string> Check(const GameDatabase& database, const PlatformAssets& platform);
};

}  // namespace Tovara::Registry
