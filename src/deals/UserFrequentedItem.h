#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class Button;
class Label;
class UserFrequented;
class UserFrequentedItemDelegate;

// A row of the frequented places (interface file "UserFrequentedItem"): the place's title and address and
// its delete button. A place without an id (0) cannot be named in a delete, so its row has no delete button.
class UserFrequentedItem : public TableViewCell {
public:
    UserFrequentedItem();
    std::string className() const override { return "UserFrequentedItem"; }

    void setCellContent(const UserFrequented& place);
    double getCellHeight() const { return 45; }

    std::shared_ptr<UserFrequentedItemDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<UserFrequentedItemDelegate> d) { delegate_ = std::move(d); }
    // The place's id as "%d" text.
    const std::string& user_frequented_id() const { return user_frequented_id_; }

    const std::shared_ptr<Label>& title() const { return title_; }
    const std::shared_ptr<Label>& addr() const { return addr_; }
    const std::shared_ptr<Button>& btn_delete() const { return btn_delete_; }

    // The delete button's action.
    void deleteAction();

private:
    std::weak_ptr<UserFrequentedItemDelegate> delegate_;
    std::string user_frequented_id_;
    std::shared_ptr<Label> title_;
    std::shared_ptr<Label> addr_;
    std::shared_ptr<Button> btn_delete_;
};

}  // namespace norvi
