#pragma once

#include <string>

namespace norvi {

// Text helpers for file names and input fields.
class StringTarnix {
public:
    // The suffix put before the file extension: "splash.png" + "-568h@2x" -> "splash-568h@2x.png".
    static std::string fileAppend(const std::string& text, const std::string& suffix);
    // The text without its last character (a whole character, never half of one); "" stays "".
    static std::string deleteCharacters(const std::string& text);
};

}  // namespace norvi
