#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The paged list of the rated comments on one item. Openers set the item's id and kind before showing it.
class CommentListController : public ViewController {
public:
    std::string className() const override { return "CommentListController"; }

    // The commented item's id, sent as data_id.
    const std::string& myId() const { return myId_; }
    void setMyId(std::string v) { myId_ = std::move(v); }
    // The item's kind, sent as type: "deal" (deals and goods), "store", "youhui" or "event".
    const std::string& myTypeStr() const { return myTypeStr_; }
    void setMyTypeStr(std::string v) { myTypeStr_ = std::move(v); }

private:
    std::string myId_;
    std::string myTypeStr_;
};

}  // namespace norvi
