#pragma once

#include <cstddef>

namespace norvi {

// The height rule of the rows that show one comment below its writer's line: the rated comments of the detail
// screens and the comment list (CommentListCell) and the replies of a share (CommentCell). From the top of the
// row, the text starts at `textTop` and takes the height the row's own text measuring gives it (the rated
// comment's plain text wrapped in its font, or the reply's styled text with its emoticon boxes, capped as
// ShareRowText caps it); the photos follow, `textToPhotos` below the text, in the thumbnail lines of
// CommentThumbnails; a row without photos ends `bottomMargin` below its text.
//
// A row answers its height from its record alone (the rows' static rowHeight: its text measured without a
// label, no row built) and lays itself out to the height the same call gives, so a screen that measures a row
// before showing it gets exactly the height of the row it then shows.
class CommentRowHeight {
public:
    struct Shape {
        double textTop = 0;
        double textToPhotos = 0;
        double bottomMargin = 0;
    };

    // The height of a row of the shape whose text takes `textHeight`, with `photoCount` photos, on a row
    // `rowWidth` wide (the thumbnail lines wrap at it).
    static double of(const Shape& shape, double textHeight, std::size_t photoCount, double rowWidth);
};

}  // namespace norvi
