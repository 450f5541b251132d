#pragma once

#include <string>

#include "social/MsgTitleRow.h"

namespace norvi {

// A site notice in the mailbox: its title and time.
class MsgNoticesCell : public MsgTitleRow {
public:
    static constexpr const char* kReuseId = "MsgNoticesCellIdentifier";

    explicit MsgNoticesCell(std::string reuseIdentifier = kReuseId) : MsgTitleRow(std::move(reuseIdentifier)) {}
    std::string className() const override { return "MsgNoticesCell"; }
};

}  // namespace norvi
