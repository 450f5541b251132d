#pragma once

#include <string>

namespace norvi {

// What the composer's photo rows ask of it: open the photo picker, and remove the photo at the index (decimal
// text) of the selection.
class CommentImageDelegate {
public:
    virtual ~CommentImageDelegate() = default;
    virtual void loadImage() {}
    virtual void closeImage(const std::string& /*indexText*/) {}
};

}  // namespace norvi
