#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/ViewController.h"
#include "social/Thumbs.h"

namespace norvi {

// One photo share with its pictures, likers and replies. With a list of thumbnails it pages
// through them, starting at startWithIndex.
class ShareDetailController : public ViewController {
public:
    std::string className() const override { return "ShareDetailController"; }

    std::int64_t share_id() const { return share_id_; }
    void setShare_id(std::int64_t v) { share_id_ = v; }
    const std::vector<Thumbs>& shareList() const { return shareList_; }
    void setShareList(std::vector<Thumbs> v) { shareList_ = std::move(v); }
    std::uint64_t startWithIndex() const { return startWithIndex_; }
    void setStartWithIndex(std::uint64_t v) { startWithIndex_ = v; }

private:
    std::int64_t share_id_ = 0;
    std::vector<Thumbs> shareList_;
    std::uint64_t startWithIndex_ = 0;
};

}  // namespace norvi
