#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace norvi {

class Image;

// The photos chosen for a rated comment, in the order chosen, and the upload file each becomes. A pick
// replaces the selection; each photo is then asked of the photo library, which answers later in any order.
// An arrived photo is prepared at once (a JPEG at the lowest quality); one the library fails to deliver leaves
// the selection, as a removed one does, so the photos after it move up. An answer for a photo that is no
// longer chosen (removed, or from an earlier pick) changes nothing. `changed` is told after every arrival,
// failure, pick and removal.
//
// The upload files are written when the comment is sent: "image_%d.jpg" of k holds the k-th photo of the
// selection as it stands, so the parts are exactly the chosen photos, in order, and no file of an earlier pick
// stands in for one.
class CommentPhotos {
public:
    struct Photo {
        std::string asset;               // its photo-library address
        std::shared_ptr<Image> image;    // the full-screen image, once arrived
        std::vector<std::uint8_t> jpeg;  // the upload bytes, once arrived
        bool arrived = false;
        std::uint64_t ask = 0;  // tells this pick's answer from an earlier one's
    };
    using Changed = std::function<void()>;

    explicit CommentPhotos(Changed changed);
    ~CommentPhotos();
    CommentPhotos(const CommentPhotos&) = delete;
    CommentPhotos& operator=(const CommentPhotos&) = delete;

    // The selection becomes these photos (the ones prepared before are dropped) and each is asked for.
    void replace(const std::vector<std::string>& assets);
    // Removes the photo at the index; false outside the selection.
    bool remove(std::size_t index);

    std::size_t count() const { return photos_.size(); }
    const Photo& at(std::size_t index) const { return photos_[index]; }
    // The photo-library addresses of the selection, in order.
    std::vector<std::string> assets() const;
    // Every chosen photo has arrived (those that failed have left the selection).
    bool allArrived() const;

    // Writes "image_%d.jpg" for each photo of the selection; the number of files, or nothing when a write
    // failed.
    std::optional<std::size_t> writeFiles() const;
    static std::string fileName(std::size_t index);

private:
    void arrived(std::uint64_t ask, const std::shared_ptr<Image>& image);
    void failed(std::uint64_t ask);

    Changed changed_;
    std::vector<Photo> photos_;
    std::uint64_t nextAsk_ = 0;
    // The library's answers reach the selection through this, so an answer after the composer is gone
    // changes nothing.
    std::shared_ptr<CommentPhotos*> alive_;
};

}  // namespace norvi
