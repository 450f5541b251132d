#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Label;
class News;

// A row of the notice list (interface file "NewsItem"): the notice's title over a thin line.
class NewsItem : public TableViewCell {
public:
    NewsItem();
    std::string className() const override { return "NewsItem"; }

    const std::shared_ptr<Label>& title_name() const { return title_name_; }
    void setTitle_name(std::shared_ptr<Label> v) { title_name_ = std::move(v); }

    void setCellContent(const News& news);
    double getCellHeight() const { return 45; }

private:
    std::shared_ptr<Label> title_name_;
};

}  // namespace norvi
