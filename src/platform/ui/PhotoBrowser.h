#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace norvi {

class Label;

// The photo browser stand-in: a screen over a list of image addresses with a current photo, which a
// screen pushes onto its navigation stack or presents. It fetches nothing; it keeps the addresses and the
// current index so tests and the console see what was opened. Its title reads "index/count" (counted from
// 1, as a person reads it) and its view shows the current address.
//
//     if (auto browser = PhotoBrowser::make(comment.oimages(), index)) presentViewController(browser, true);
//
// Bad input: a list without addresses opens nothing (make() gives no browser); an index outside the list is
// clamped to its nearest end, here and in setCurrentIndex.
class PhotoBrowser : public ViewController {
    struct MakeKey {};

public:
    static std::shared_ptr<PhotoBrowser> make(std::vector<std::string> addresses, int currentIndex);
    PhotoBrowser(MakeKey, std::vector<std::string> addresses, int currentIndex);
    ~PhotoBrowser() override;
    std::string className() const override { return "PhotoBrowser"; }

    const std::vector<std::string>& photoAddresses() const { return addresses_; }
    int photoCount() const { return static_cast<int>(addresses_.size()); }
    int currentIndex() const { return current_; }
    const std::string& currentAddress() const { return addresses_[static_cast<std::size_t>(current_)]; }
    // The index it was opened at.
    int openedIndex() const { return opened_; }
    // A swipe to another photo; clamped into the list.
    void setCurrentIndex(int index);
    // Leaves: popped when it was pushed, dismissed when it was presented.
    void close(bool animated);

    void viewDidLoad() override;

private:
    int clampedIndex(int index) const;
    void showCurrent();

    std::vector<std::string> addresses_;
    int current_ = 0;
    int opened_ = 0;
    std::shared_ptr<Label> addressLabel_;
};

}  // namespace norvi
