#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"

namespace norvi {

class ImageView;
class Label;
class Merchant;

// A row of the self-service store list, 91 points high: the store's picture, name, brief (two lines at
// most), address and distance.
class MerchantList2Cell : public TableViewCell {
public:
    static constexpr double kRowHeight = 91;

    explicit MerchantList2Cell(std::string reuseIdentifier);
    std::string className() const override { return "MerchantList2Cell"; }

    void setCellContent(const Merchant& merchant);

    // The distance shown for the server's whole metres: "<0.1km" below 100 (0 and negative ones too),
    // "%.1fkm" up to 10000 and ">10km" beyond.
    static std::string distanceText(std::int32_t metres);

    const std::shared_ptr<ImageView>& previewView() const { return previewView_; }
    const std::shared_ptr<Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<Label>& briefLabel() const { return briefLabel_; }
    const std::shared_ptr<Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<Label>& distanceLabel() const { return distanceLabel_; }

private:
    std::shared_ptr<ImageView> previewView_;
    std::shared_ptr<Label> nameLabel_;
    std::shared_ptr<Label> briefLabel_;
    std::shared_ptr<Label> addressLabel_;
    std::shared_ptr<Label> distanceLabel_;
};

}  // namespace norvi
