/*
 * Text alignment and line-break enumerations, with the lowercase names that descriptions print.
 */
#pragma once

namespace norvi {

enum class TextAlignment { Left, Center, Right, Justified, Natural };
enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

// "left", "center", ... as describe() writes them.
inline const char* toString(TextAlignment a) {
    switch (a) {
        case TextAlignment::Left:
            return "left";
        case TextAlignment::Center:
            return "center";
        case TextAlignment::Right:
            return "right";
        case TextAlignment::Justified:
            return "justified";
        case TextAlignment::Natural:
            return "natural";
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return "left";
}

}  // namespace norvi
