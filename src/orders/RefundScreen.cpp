/*
 * Runs the flow shared by the refund and not-received screens. viewDidLoad builds the reason box,
 * the bar's submit button and a section table, then sends the load call with item_id. Every reply
 * passes through requestDone, which hides the overlay and routes the reply to applyLoad or
 * applySubmit. Submitting first needs a non-empty reason, then a confirming question. Only that
 * question's second button sends the submit call, with submittedItem() and the box's text, under
 * the overlay. An accepted submit pops the screen.
 */
#include "orders/RefundScreen.h"

#include <nlohmann/json.hpp>

#include "account/FormChecks.h"
#include "core/DictionaryUtil.h"
#include "core/NetworkManager.h"
#include "core/NorviMessage.h"
#include "core/ReplyRoutes.h"
#include "orders/OrderGoods.h"
#include "orders/RefundListCell.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Font.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "widgets/ScreenButton.h"
#include "widgets/ScreenSection.h"
#include "widgets/SectionTable.h"
#include "widgets/TextViewPlaceholder.h"

namespace norvi {

namespace {

// The root view, the table and the spacer rows all share this grey, so the gaps merge with the
// background.
const Color kRefundBackground = Color::gray(0.93);
// The reason box and its row share this height, so the box fills its row.
constexpr double kReasonHeight = 180;

// The goods row: one per known goods line.
class RefundGoodsSection : public ScreenSection<RefundScreen> {
public:
    using ScreenSection::ScreenSection;
    int rowCount() const override {
        auto s = screen();
        return s ? static_cast<int>(s->goodsArray().size()) : 0;
    }
    double rowHeight(int) override { return RefundListCell::kHeight; }
    void fillCell(TableViewCell& cell, int row) override {
        auto s = screen();
        auto* goodsRow = dynamic_cast<RefundListCell*>(&cell);
        // Cells of another type and rows past the end of the goods list are left untouched.
        if (!s || !goodsRow || row >= static_cast<int>(s->goodsArray().size())) return;
        goodsRow->setCellContent(*s->goodsArray()[static_cast<std::size_t>(row)]);
    }

protected:
    std::shared_ptr<TableViewCell> newCell(int, const std::string& reuseId) override {
        return std::make_shared<RefundListCell>(TableViewCell::Style::Default, reuseId);
    }
};

// An empty grey gap between parts of the form.
class RefundSpacerSection : public Section {
public:
    explicit RefundSpacerSection(std::function<bool()> shown) : shown_(std::move(shown)) {}
    bool isShown() const override { return !shown_ || shown_(); }
    double rowHeight(int) override { return 10; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = Section::makeCell(row, reuseId);
        // Spacer rows do not highlight when tapped.
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(kRefundBackground);
        return cell;
    }

private:
    std::function<bool()> shown_;
};

// The row holding the reason box.
class RefundReasonSection : public Section {
public:
    explicit RefundReasonSection(std::shared_ptr<TextView> box) : box_(std::move(box)) {}
    double rowHeight(int) override { return kReasonHeight; }
    std::shared_ptr<TableViewCell> makeCell(int row, const std::string& reuseId) override {
        auto cell = Section::makeCell(row, reuseId);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::Gray);
        cell->setBackgroundColor(Color::white());
        return cell;
    }
    void fillCell(TableViewCell& cell, int) override {
        // One box serves every reuse of the row. It is added only when it is not already in this
        // cell's content view, so refilling the same cell leaves it in place.
        if (box_->superviewPointer() != cell.contentView().get()) cell.contentView()->addSubview(box_);
    }

private:
    std::shared_ptr<TextView> box_;
};

}  // namespace

RefundScreen::RefundScreen(Wording wording) : wording_(wording) {}

RefundScreen::~RefundScreen() {
    // The observer is removed only when viewDidLoad registered it.
    if (observing_) NotificationCenter::defaultCenter().removeObserver(this);
}

void RefundScreen::loadView() {
    const Rect bounds = Screen::main().bounds();
    auto root = std::make_shared<View>(bounds);
    root->setBackgroundColor(kRefundBackground);
    myTableView_ = std::make_shared<TableView>(Rect(0, 0, bounds.width(), bounds.height() - 64));
    myTableView_->setBackgroundColor(kRefundBackground);
    myTableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    root->addSubview(myTableView_);
    setView(root);
}

void RefundScreen::viewDidLoad() {
    // The goods row starts below the bar.
    setEdgesForExtendedLayout(RectEdge::None);
    navigationItem().setTitle(std::string(wording_.title));
    // The delegate is set before loadNetData sends, so the load reply reaches requestDone.
    requests_.setDelegate(weakSelf<HttpDelegate>());
    // A view that loads again shows no goods row until its load reply arrives.
    goodsArray_.clear();
    // The box must exist before buildTable, because the reason section holds it.
    buildReasonBox();

    auto weak = weakSelf<RefundScreen>();
    // observing_ keeps a view that loads again from registering twice. The closure holds the
    // screen only weakly.
    if (!observing_) {
        observing_ = true;
        NotificationCenter::defaultCenter().addObserver(this, Keyboard::DidHideNotification,
                                                        [weak](const Notification&) {
                                                            if (auto s = weak.lock()) s->keyboardWillHide();
                                                        });
    }
    auto submit = ScreenButton::titled(Rect(0, 0, 50, 28), "提交", 16);
    ScreenButton::onTap(*submit, weak, &RefundScreen::refund);
    navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(submit));

    buildTable();
    // The load is sent after the table is built, so applyLoad's reloadTable has a table to reload.
    loadNetData();
}

void RefundScreen::buildReasonBox() {
    messageView_ = std::make_shared<TextView>(Rect(0, 0, Screen::main().bounds().width(), kReasonHeight));
    messageView_->setFont(Font::systemFont(14));
    messageView_->setDelegate(weakSelf<TextViewDelegate>());
    placeholder_ =
        std::make_unique<TextViewPlaceholder>(messageView_, wording_.reason, Color::lightGray(), Color::black());
}

void RefundScreen::buildTable() {
    table_ = std::make_shared<SectionTable>();
    table_->add(std::make_shared<RefundGoodsSection>(weakSelf<RefundScreen>()));
    // buildTable runs inside viewDidLoad, so whatever a subclass's sections read must be ready by
    // then.
    addOwnSections(*table_);
    table_->add(spacerSection());
    table_->add(std::make_shared<RefundReasonSection>(messageView_));
    myTableView_->setDataSource(table_);
    myTableView_->setDelegate(table_);
    myTableView_->reloadData();
}

std::shared_ptr<Section> RefundScreen::spacerSection(std::function<bool()> shown) {
    return std::make_shared<RefundSpacerSection>(std::move(shown));
}

void RefundScreen::reloadTable() {
    // The section table learns that a reply was accepted before the view asks it for rows again.
    table_->replyAccepted();
    myTableView_->reloadData();
}

void RefundScreen::viewWillDisappear(bool animated) {
    ViewController::viewWillDisappear(animated);
    // Leaving the screen takes down any overlay still shown for a submit.
    hideHud();
}

// item_id_ is sent as set through setItem_id before the view loaded.
void RefundScreen::loadNetData() { requests_.send(loadCall(), {{"item_id", item_id_}}); }

void RefundScreen::refund() {
    // "提交" sits in the bar, beside the overlay: while a submit awaits its answer a second one is refused, so
    // no question is asked for it.
    if (requests_.isActionInFlight(submitCall())) return;
    // The box's own text: a reason that reads exactly as the placeholder counts as none.
    if (!FormChecks::pass(FormChecks::Tell::Toast, view(),
                          {{messageView_->text(), FormCheck::empty(wording_.reason, std::string(wording_.reason))}}))
        return;
    // Only one question is open at a time. An earlier one is dismissed through its cancel button,
    // index 0, which never submits.
    if (auto old = question_.lock()) old->dismissWithClickedButtonIndex(0, false);
    auto question =
        std::make_shared<AlertView>(std::string(wording_.confirm), std::nullopt, weakSelf<AlertViewDelegate>(),
                                    std::string("取消"), std::vector<std::string>{"确定"});
    // The question is held weakly; clickedButtonAtIndex compares against it to ignore any other
    // alert.
    question_ = question;
    question->show();
}

void RefundScreen::clickedButtonAtIndex(AlertView& alert, int buttonIndex) {
    // Answers from a replaced or foreign alert are dropped.
    if (&alert != question_.lock().get()) return;
    question_.reset();
    // Index 0 is "取消" and index 1 is "确定", the first other button.
    if (buttonIndex == 1) submitConfirmed();
}

// The base screen sends item_id_ as a JSON string and never blocks the submit.
std::optional<nlohmann::json> RefundScreen::submittedItem() { return nlohmann::json(item_id_); }

void RefundScreen::submitConfirmed() {
    const std::optional<nlohmann::json> item = submittedItem();
    // The overlay shows only when the send will happen, so a refused item leaves none up.
    if (!item) return;
    showHud();
    // While this request is unanswered, refund() refuses new taps through isActionInFlight.
    requests_.send(submitCall(), {{"item_id", *item}, {"content", messageView_->text()}});
}

void RefundScreen::showHud() { overlay_.show(view()); }

void RefundScreen::hideHud() { overlay_.hide(); }

bool RefundScreen::textViewShouldBeginEditing(TextView&) {
    // Beginning to edit hands the box to the placeholder helper; keyboardWillHide tells it when
    // editing ends.
    placeholder_->didBeginEditing();
    return true;
}

void RefundScreen::keyboardWillHide() {
    // This is guarded because the placeholder exists only after buildReasonBox.
    if (placeholder_) placeholder_->didEndEditing();
}

void RefundScreen::requestDone(const nlohmann::json* reply, const NetworkError*) {
    const ServerCall load = loadCall();
    const ServerCall submit = submitCall();
    // Signed in (1) the reply is handled; 2 asks for the password again; 0 tells the reply's info and signs
    // out, whichever request it answers.
    const ReplyRoutes<RefundScreen> routes{
        {{load.ctl, load.act, &RefundScreen::applyLoad, SignIn::RequiredTellingInfo},
         {submit.ctl, submit.act, &RefundScreen::applySubmit, SignIn::RequiredTellingInfo},
         {{}, {}, &RefundScreen::applyOther, SignIn::RequiredTellingInfo}},
        NoReply::alert()};
    // The overlay is hidden for every reply, including none, before any handler runs.
    hideHud();
    // The entry with empty ctl and act points at applyOther, which does nothing.
    routes.dispatch(*this, reply);
}

void RefundScreen::applyLoad(const nlohmann::json& reply) {
    // A goods line that is missing, null or no object shows no goods row.
    goodsArray_.clear();
    const auto item = reply.find("item");
    if (item != reply.end() && item->is_object()) {
        auto goods = std::make_shared<OrderGoods>();
        goods->setJson(*item);
        goodsArray_.push_back(std::move(goods));
    }
    // Subclasses read their part after goodsArray_ is filled and before the table redraws, so
    // their sections draw the new state.
    readLoadReply(reply);
    reloadTable();
}

void RefundScreen::applySubmit(const nlohmann::json& reply) {
    // The server's info is shown whatever the status; only status 1 leaves the screen.
    NorviMessage::alert(toString(reply, "info"));
    if (toInt(reply, "status") != 1) return;
    // The screen pops only when it sits in a navigation stack.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

}  // namespace norvi
