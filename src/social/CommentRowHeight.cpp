/*
 * Adds the text height to its top inset. The row then ends either the bottom margin below the text
 * or at the bottom of the thumbnail lines started textToPhotos lower.
 */
#include "social/CommentRowHeight.h"

#include "social/CommentThumbnails.h"

namespace norvi {

double CommentRowHeight::of(const Shape& shape, double textHeight, std::size_t photoCount, double rowWidth) {
    const double textBottom = shape.textTop + textHeight;
    if (photoCount == 0) return textBottom + shape.bottomMargin;
    return CommentThumbnails::bottom(photoCount, textBottom + shape.textToPhotos, rowWidth);
}

}  // namespace norvi
