#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "account/CodeSender.h"
#include "core/ActionOverlay.h"
#include "core/HttpDelegate.h"
#include "core/ScreenRequests.h"
#include "orders/ShopCartHost.h"
#include "orders/ShopCartSections.h"
#include "orders/ShopCartState.h"
#include "platform/ui/ViewController.h"

namespace norvi {

class Button;
class Label;
class RecommendGoods;
class ShopCart;
class ShopCartSections;
class TableView;
class TextField;
class View;

// The cart: the lines the server keeps for the current buyer (signed in, temporary or a guest), their
// quantities edited here, up to three recommended goods, and the way to checkout. Root of the shell's cart
// tab, also pushed by the goods detail after an add (`isFromGoodsDetail` 1) and by the account centre.
//
// Each `cart`/`index` reply rebuilds the lines, the recommendations and the quantity map that settlement
// sends, so a settlement carries exactly the lines shown, at the quantities the rows show. A guest gives a
// phone number and an SMS code to settle without an account; a member without a phone binds one the same way.
// Deleting a line, settling and asking for a code are actions: never answered from a stored reply and sent
// on their own request object, so a reload never cancels them. A settlement whose reply hands back a user
// stores that user and opens checkout.
class ShopCartController : public ViewController, public HttpDelegate, public ShopCartHost {
public:
    static constexpr double kPanelHeight = ShopCartSections::kPanelHeight;

    ShopCartController();
    ~ShopCartController() override;
    std::string className() const override { return "ShopCartController"; }

    // 1 when the cart is opened right after an add from the goods detail: it then leaves again as soon as a
    // reload finds the cart empty.
    std::int32_t isFromGoodsDetail() const { return isFromGoodsDetail_; }
    void setIsFromGoodsDetail(std::int32_t v) { isFromGoodsDetail_ = v; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    // Loads the cart (a read; its stored reply stands in when the transfer fails).
    void loadNetData();
    // The navigation button: settles for a signed-in buyer, else opens the sign-in screen.
    void nextAction();
    // The panel's code button: checks the number, then asks for a code.
    void verificationAction();
    // The panel's settle button: checks the number and the code, then settles.
    void submitAction();
    // Settles the cart with the quantities kept, the phone and the code as typed.
    void checkCart();

    void requestDone(const nlohmann::json* reply, const NetworkError* error) override;

    // ShopCartHost: the rows' edits and taps.
    void deleteGoods(const std::string& lineId) override;
    void setLineNumber(const std::string& lineId, const std::string& num) override;
    void goReGoodsDetails(const std::string& index) override;
    // Puts the panel into its row's cell while it shows (its settle button then reads "绑定手机号码" for a
    // member, else "免登录结算"), takes it out otherwise, and titles or hides the navigation button.
    void placePanel(View* cellContent) override;

    // What the replies set and the rows read.
    const ShopCartState& state() const { return *state_; }
    // The navigation button's title: "去结算" for a member with a phone, "登录" for a guest, with lines; else
    // none (hidden).
    std::string nextTitle() const;

    const std::vector<std::shared_ptr<ShopCart>>& shopCartArray() const { return state_->shopCartArray; }
    const std::vector<std::shared_ptr<RecommendGoods>>& reGoodsArray() const { return state_->reGoodsArray; }
    const std::map<std::string, std::string>& shopGoodsNumDic() const { return state_->shopGoodsNumDic; }
    bool isFinish() const { return state_->isFinish; }
    const CodeSender& codeSender() const { return codeSender_; }

    const std::shared_ptr<TableView>& myTableView() const { return myTableView_; }
    const std::shared_ptr<Label>& headerLable() const { return headerLable_; }
    const std::shared_ptr<Label>& footerLable() const { return footerLable_; }
    const std::shared_ptr<Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<View>& noLoginView() const { return noLoginView_; }
    const std::shared_ptr<TextField>& nowPhoneNumField() const { return nowPhoneNumField_; }
    const std::shared_ptr<Button>& verificationBtn() const { return verificationBtn_; }
    const std::shared_ptr<TextField>& verificationNumField() const { return verificationNumField_; }
    const std::shared_ptr<Button>& submitBtn() const { return submitBtn_; }
    const std::shared_ptr<Button>& submitBtn2() const { return submitBtn2_; }
    const std::shared_ptr<View>& headReGoodsView() const { return headReGoodsView_; }

private:
    void initCommponent();
    void buildPanel(double W);
    void applyNextButton();
    void showHUD();
    void hideHUD();
    void push(const std::shared_ptr<ViewController>& screen);

    void applyCart(const nlohmann::json& reply);
    void applyDelete(const nlohmann::json& reply);
    void applyCode(const nlohmann::json& reply);
    void applySettlement(const nlohmann::json& reply);

    std::int32_t isFromGoodsDetail_ = 0;
    ScreenRequests requests_;
    CodeSender codeSender_;
    ActionOverlay overlay_;
    std::shared_ptr<ShopCartState> state_;

    std::shared_ptr<TableView> myTableView_;
    std::shared_ptr<Label> headerLable_;
    std::shared_ptr<Label> footerLable_;
    std::shared_ptr<Button> nextButton_;
    std::shared_ptr<View> noLoginView_;
    std::shared_ptr<TextField> nowPhoneNumField_;
    std::shared_ptr<Button> verificationBtn_;
    std::shared_ptr<TextField> verificationNumField_;
    std::shared_ptr<Button> submitBtn_;
    std::shared_ptr<Button> submitBtn2_;
    std::shared_ptr<View> headReGoodsView_;
    std::unique_ptr<ShopCartSections> sections_;
};

}  // namespace norvi
