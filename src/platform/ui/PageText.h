#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace norvi {

// What a person reads on an HTML page, as lines of text: the page draws nothing here, so this is how the
// console and tests read a page the client loaded from text (a system message, a notice, a goods' notes).
//
// Tags are dropped; the blocks (paragraphs, headings, list items, rows, "<br>", ...) each start a line; what
// no one sees is left out (the head, scripts, styles, comments); character references are decoded (the
// named ones pages use most, and "&#NNN;" / "&#xHH;"), an unknown one stays as written; runs of white space
// read as one space, and empty lines go. Broken markup (a tag never closed) reads as far as it goes.
class PageText {
public:
    static std::vector<std::string> visibleLines(std::string_view html);
};

}  // namespace norvi
