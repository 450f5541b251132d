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
#include "orders/RecommendGoodsCellDelegate.h"
#include "orders/ShopCartCellDelegate.h"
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
class ShopCartController : public ViewController,
                           public HttpDelegate,
                           public ShopCartCellDelegate,
                           public RecommendGoodsCellDelegate {
public:
    static constexpr double kPanelHeight = 180;
    static constexpr double kSettleRowHeight = 60;
    static constexpr double kSectionGap = 10;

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

    void deleteGoods(const std::string& lineId) override;
    void addNum(const std::string& lineId, const std::string& num) override;
    void subNum(const std::string& lineId, const std::string& num) override;
    void goReGoodsDetails(const std::string& index) override;

    // The phone panel shows: the buyer is not a member with a phone, and the cart has lines or the buyer is
    // not a guest. Its settle button then reads "绑定手机号码" for a member, else "免登录结算".
    bool panelShows() const;
    // The "去结算" row shows: lines, a buyer who is not a guest, and a phone on the account.
    bool settleRowShows() const;
    // The navigation button's title: "去结算" for a member with a phone, "登录" for a guest, with lines; else
    // none (hidden).
    std::string nextTitle() const;

    const std::vector<std::shared_ptr<ShopCart>>& shopCartArray() const { return shopCartArray_; }
    const std::vector<std::shared_ptr<RecommendGoods>>& reGoodsArray() const { return reGoodsArray_; }
    // Line id → quantity, both decimal texts: what settlement sends as `num`.
    const std::map<std::string, std::string>& shopGoodsNumDic() const { return shopGoodsNumDic_; }
    std::int32_t isScore() const { return isScore_; }
    std::int32_t userLoginStatus() const { return userLoginStatus_; }
    std::int32_t hasMobile() const { return hasMobile_; }
    bool isFinish() const { return isFinish_; }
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

    // Puts the panel into its row's cell while it shows, takes it out otherwise, and titles or hides the
    // navigation button; the table calls it as it builds the panel's row.
    void placePanel(View* cellContent);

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
    bool isFinish_ = false;

    std::vector<std::shared_ptr<ShopCart>> shopCartArray_;
    std::map<std::string, std::string> shopGoodsNumDic_;
    std::int32_t isScore_ = 0;
    std::int32_t userLoginStatus_ = 0;
    std::int32_t hasMobile_ = 0;
    std::vector<std::shared_ptr<RecommendGoods>> reGoodsArray_;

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
