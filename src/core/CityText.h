#pragma once

#include <string>

namespace norvi {

// Text rules of the city pickers: ordering and sectioning cities by pinyin, and the search match.

// Orders two pinyin texts the way the phone's locale-aware comparison does for them: punctuation and
// other symbols before digits, digits before Latin letters, Latin letters before other scripts; letters
// compare without regard to case or tone marks first, and lower case goes before upper case only when
// everything else is equal. Answers <0, 0 or >0.
int localizedCompare(const std::string& a, const std::string& b);

// The section letter of a pinyin text: its first character, upper-cased ("shanghai" -> "S"); a Latin
// vowel with a tone mark counts as its plain letter ("ānqìng" -> "A"). Other characters stay as they are
// ("1", "北"). An empty text has no letter: answers "".
std::string sectionLetter(const std::string& py);

// Whether text contains needle, ignoring the case of Latin letters. An empty needle is contained.
bool containsIgnoringCase(const std::string& text, const std::string& needle);

}  // namespace norvi
