#pragma once

#include <map>
#include <string>
#include <vector>

namespace norvi {

// The app's localisable texts: a key looks up its wording in the app's table, and a key the table does not
// hold (the client ships no table) is its own wording. Formats are filled positionally, as the phone's
// string files write them, so a translation may put the arguments in another order.
class LocalizedString {
public:
    // The wording of the key: the table's, else the key itself.
    static std::string text(const std::string& key);
    // The wording filled with the arguments (texts; give numbers as their decimal text): "%N$i", "%N$d" and
    // "%N$@" take the Nth argument (from 1), "%i", "%d" and "%@" the next one, "%%" is a percent sign. A
    // placeholder without its argument, or one it does not know, stays as written.
    static std::string format(const std::string& key, const std::vector<std::string>& args);
    static std::string fill(const std::string& wording, const std::vector<std::string>& args);

    static void setTableForTesting(std::map<std::string, std::string> table);
    static void resetForTesting();
};

}  // namespace norvi
