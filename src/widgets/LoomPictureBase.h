#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "widgets/LoomPictureLoad.h"

namespace norvi {

class Image;

// What the Loom picture views (over an image view, over a button: `Base`) share on top of LoomPictureLoad:
// the address and placeholder accessors, the border, the delegate, and the wiring of the load's outcome
// to the hooks below. Each view says how it shows a picture and what it reports; setting the address stays
// with each view, since they differ in when they load at all.
template <class Base, class Delegate>
class LoomPictureBase : public Base {
public:
    const std::optional<std::string>& imageURL() const { return picture_.imageURL(); }
    // A 1-point border in white 0.85, or none.
    void setHasBorder(bool hasBorder) { LoomPictureLoad::setHasBorder(*this, hasBorder); }

    const std::shared_ptr<Image>& placeholderImage() const { return picture_.placeholderImage(); }
    void setPlaceholderImage(std::shared_ptr<Image> image) { picture_.setPlaceholderImage(std::move(image)); }
    std::shared_ptr<Delegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<Delegate> d) { delegate_ = std::move(d); }

protected:
    template <class... BaseArgs>
    LoomPictureBase(std::shared_ptr<Image> placeholder, std::weak_ptr<Delegate> delegate, BaseArgs&&... baseArgs)
        : Base(std::forward<BaseArgs>(baseArgs)...),
          delegate_(std::move(delegate)),
          picture_(*this, this, std::move(placeholder),
                   {[this](std::shared_ptr<Image> image) { showPicture(std::move(image)); },
                    [this](bool fromCache) { pictureLoaded(fromCache); },
                    [this](const std::string& error) { pictureFailed(error); }}) {}

    // Puts the picture (or the placeholder) on screen.
    virtual void showPicture(std::shared_ptr<Image> image) = 0;
    // The picture came: from the cache at once (true) or later (false).
    virtual void pictureLoaded(bool fromCache) = 0;
    virtual void pictureFailed(const std::string& error) = 0;

    LoomPictureLoad& picture() { return picture_; }

private:
    std::weak_ptr<Delegate> delegate_;
    LoomPictureLoad picture_;
};

}  // namespace norvi
