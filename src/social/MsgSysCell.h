#pragma once

#include <string>

#include "social/MsgTitleRow.h"

namespace norvi {

// A system message in the mailbox: its title and time.
class MsgSysCell : public MsgTitleRow {
public:
    static constexpr const char* kReuseId = "MsgSysCellIdentifier";

    explicit MsgSysCell(std::string reuseIdentifier = kReuseId) : MsgTitleRow(std::move(reuseIdentifier)) {}
    std::string className() const override { return "MsgSysCell"; }
};

}  // namespace norvi
