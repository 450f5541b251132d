#pragma once

#include "platform/graphics/EdgeInsets.h"
#include "platform/graphics/Size.h"

namespace norvi {

// The line-by-line layout of a collection view: items of itemSize placed along a line (a row when
// scrolling vertically, a column when scrolling horizontally) with at least minimumInteritemSpacing
// between them, lines minimumLineSpacing apart, inside sectionInset.
struct CollectionViewFlowLayout {
    enum class ScrollDirection { Vertical, Horizontal };

    Size itemSize{50, 50};
    double minimumLineSpacing = 10;
    double minimumInteritemSpacing = 10;
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    EdgeInsets sectionInset;
    Size headerReferenceSize;
    Size footerReferenceSize;
};

}  // namespace norvi
