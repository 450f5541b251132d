#pragma once

#include <memory>
#include <string>

#include "social/MsgRow.h"

namespace norvi {

class Label;
class View;

// A mailbox row of a title and a time, 50 points high whatever it holds: the system messages' and the
// notices' rows.
class MsgTitleRow : public MsgRow {
public:
    static constexpr double kHeight = 50;

    explicit MsgTitleRow(std::string reuseIdentifier);

    double setCellContent(const Msg& msg, bool olnyCellHeight) override;
    static double rowHeight(const Msg&) { return kHeight; }

    const std::shared_ptr<Label>& title() const { return title_; }
    const std::shared_ptr<Label>& time() const { return time_; }

private:
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> time_;
    std::shared_ptr<View> line_;
};

}  // namespace norvi
