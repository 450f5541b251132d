#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class DeliveryAddr;
class DeliveryAddrUpdatedDelegate;
class Label;
class ProgressHUD;
class PickerView;
class RegionColumns;
class RegionSource;
class SectionTable;
class TableView;
class TextField;
class TextViewPlaceholder;

// The address editor: creates an address (no `deliveryAddr`, "创建收货地址") or changes or deletes one
// ("修改收货地址"). Six one-row sections (receiver, mobile number, postcode, region, street address, save);
// the region comes from a picker over the region tree. Save ({uc_address, save}) and delete ({uc_address,
// del}) are actions; an accepted one closes the editor. A reply that finds the user signed out signs out
// here too and pushes the sign-in screen over the editor, which keeps its input.
class DeliveryAddrController : public ViewController, public HttpDelegate, public TextViewDelegate {
public:
    static constexpr const char* kDetailWording = "详细地址";
    static constexpr const char* kRegionWording = "省、市、区";

    DeliveryAddrController();
    ~DeliveryAddrController() override;
    std::string className() const override { return "DeliveryAddrController"; }

    const std::shared_ptr<DeliveryAddr>& deliveryAddr() const { return deliveryAddr_; }
    void setDeliveryAddr(std::shared_ptr<DeliveryAddr> addr) { deliveryAddr_ = std::move(addr); }
    void setDelegate(std::weak_ptr<DeliveryAddrUpdatedDelegate> d) { delegate_ = std::move(d); }
    // The region tree the picker reads; RegionSource::shared() unless set before the view loads.
    void setRegionSource(std::shared_ptr<RegionSource> source) { regionSource_ = std::move(source); }

    const std::shared_ptr<TextField>& consigneeField() const { return consigneeField_; }
    const std::shared_ptr<TextField>& mobileField() const { return mobileField_; }
    const std::shared_ptr<TextField>& postCodeField() const { return postCodeField_; }
    const std::shared_ptr<Label>& deliveryLabel() const { return deliveryLabel_; }
    const std::shared_ptr<TextView>& deliveryDetailTV() const { return deliveryDetailTV_; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<PickerView>& regionPicker() const { return regionPicker_; }
    const std::shared_ptr<Button>& completeBtn() const { return completeBtn_; }
    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const RegionColumns& regions() const { return *regions_; }
    int addr_id() const { return addr_id_; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

    void saveAction();
    // "删除" (edit mode): deletes the address, without asking.
    void nextAction();
    // Shows or hides the picker with its "完成" bar.
    void showHideBoard();
    // The inputs give up the keyboard; the picker and "完成" go.
    void editDone();
    // The region row: once the tree is there, the picker toggles (or opens on a tree fetched anew).
    void regionRowTapped();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    void textViewDidBeginEditing(TextView&) override;
    void textViewDidEndEditing(TextView&) override;

private:
    void buildInputs();
    void buildTable();
    void fillFromRecord();
    void setPickerShown(bool shown);
    void resignInputs();
    void showHud();
    void hideHud();
    void applySave(const nlohmann::json& reply);
    void applyDelete(const nlohmann::json& reply);

    std::shared_ptr<DeliveryAddr> deliveryAddr_;
    std::weak_ptr<DeliveryAddrUpdatedDelegate> delegate_;
    std::shared_ptr<RegionSource> regionSource_;
    std::shared_ptr<RegionColumns> regions_;
    int addr_id_ = 0;

    ScreenRequests requests_;
    std::shared_ptr<SectionTable> table_;
    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<TextField> consigneeField_;
    std::shared_ptr<TextField> mobileField_;
    std::shared_ptr<TextField> postCodeField_;
    std::shared_ptr<Label> deliveryLabel_;
    std::shared_ptr<TextView> deliveryDetailTV_;
    std::unique_ptr<TextViewPlaceholder> detailPlaceholder_;
    std::shared_ptr<Button> submitBtn_;
    std::shared_ptr<PickerView> regionPicker_;
    std::shared_ptr<Button> completeBtn_;
    ActionOverlay overlay_;
};

}  // namespace norvi
