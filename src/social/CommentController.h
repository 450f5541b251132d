#pragma once

#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The composer of a rated comment with text and photos on one item.
class CommentController : public ViewController {
public:
    std::string className() const override { return "CommentController"; }

    // Id of the commented item as decimal text.
    const std::string& myId() const { return myId_; }
    void setMyId(std::string v) { myId_ = std::move(v); }

    // Target type sent with the comment ("deal" for goods lines).
    const std::string& myTypeStr() const { return myTypeStr_; }
    void setMyTypeStr(std::string v) { myTypeStr_ = std::move(v); }

    // The item's name, shown as title.
    const std::string& titleStr() const { return titleStr_; }
    void setTitleStr(std::string v) { titleStr_ = std::move(v); }

private:
    std::string myId_;
    std::string myTypeStr_;
    std::string titleStr_;
};

}  // namespace norvi
