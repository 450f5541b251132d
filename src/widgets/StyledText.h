#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"

namespace norvi {

// A box that a rich-text label lays out in place of one character (a picture drawn over the text).
struct RunPlaceholder {
    double ascent = 0;
    double descent = 0;
    double width = 0;
    bool operator==(const RunPlaceholder& o) const {
        return ascent == o.ascent && descent == o.descent && width == o.width;
    }
};

// A mutable text with attributes per character: text colour, font and layout placeholders. Positions and
// lengths count UTF-16 units, as the phone's text does; ranges are clamped to the text.
class StyledText {
public:
    struct Attributes {
        std::optional<Color> color;
        std::optional<Font> font;
        std::optional<RunPlaceholder> placeholder;
        bool operator==(const Attributes& o) const {
            return color == o.color && font == o.font && placeholder == o.placeholder;
        }
    };

    StyledText() = default;
    explicit StyledText(std::string_view utf8);
    explicit StyledText(std::u16string text);

    const std::u16string& utf16() const { return text_; }
    std::string string() const;
    std::size_t length() const { return text_.size(); }

    void setColor(const Color& color, std::size_t location, std::size_t length);
    void setFont(const Font& font, std::size_t location, std::size_t length);
    // The character at location gets the placeholder in place of all its other attributes.
    void setPlaceholder(const RunPlaceholder& placeholder, std::size_t location);
    // The same for each of the locations.
    void setPlaceholder(const RunPlaceholder& placeholder, const std::vector<std::size_t>& locations);

    // The attributes of the character at location (none past the end). The reference stands until the text's
    // attributes next change.
    const Attributes& attributesAt(std::size_t location) const {
        return location < attrs_.size() ? table_[attrs_[location]] : none();
    }
    // The text cut into runs of equal attributes, for a label.
    std::vector<TextRun> runs() const;

private:
    static const Attributes& none();
    // Characters refer to a small table of distinct attribute sets (entry 0: none), which keeps a long
    // text with few styles small.
    std::uint32_t intern(const Attributes& attrs);
    template <typename Change>
    void change(std::size_t location, std::size_t length, Change&& fn);

    std::u16string text_;
    std::vector<std::uint32_t> attrs_;
    std::vector<Attributes> table_{Attributes{}};
};

}  // namespace norvi
