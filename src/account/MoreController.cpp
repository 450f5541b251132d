/*
 * Shows ten one-row sections driven by the kMoreRows table. Each entry picks a spacer or a titled
 * row, its icon size, line inset, disclosure mark, what stands on its right and its footer.
 * initMyView builds the two switches and four right-hand labels once, before the data source is
 * set, and cellForRowAtIndexPath hangs those same instances on the cells. goItemDetail matches the
 * section number as text, the same tag each cell is given. Each appearance starts a CacheSizeWalk
 * whose sums reach the cache label through a weak reference, and clearing the cache cancels every
 * walk still held before it removes everything below the cache folder.
 */
#include "account/MoreController.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "account/AccountCenterCell.h"
#include "account/CacheSizeWalk.h"
#include "core/BarButtonItemQuelm.h"
#include "core/DictionaryUtil.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/PhoneCall.h"
#include "core/SysConfig.h"
#include "core/Theme.h"
#include "home/ArticleDetailsController.h"
#include "home/NewsListController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/storage/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "widgets/MyZBarController.h"

namespace norvi {

namespace {

// What stands on the right of a row.
enum class MoreRight { Nothing, NoPicSwitch, MessageSwitch, CacheSize, Mobile, Email, Version };

// One section of the screen: a spacer (no title) or an icon-and-title row.
struct MoreRow {
    // Null marks a spacer; callers test it before they use the other fields.
    const char* title;  // null for a spacer
    const char* icon;
    double iconW, iconH;
    // Passed on to the cell. It is 15 on a row followed by another row of the same group and 0 on
    // the last row of a group.
    double lineX;
    bool disclosure;
    MoreRight right;
    // Only sections 1 and 4 close their groups with a 10-point clear footer.
    double footer;  // height of a clear footer, 0 for none
};

// Three groups between two spacers: the scanner; the switches and the cache; the service information.
constexpr MoreRow kMoreRows[] = {
    {nullptr, nullptr, 0, 0, 0, false, MoreRight::Nothing, 0},
    {"扫一扫", "saoyisao.png", 20, 20, 0, true, MoreRight::Nothing, 10},
    {"仅WIFI网络下载图片", "wutu.png", 20, 17, 15, false, MoreRight::NoPicSwitch, 0},
    {"消息提醒", "tixin.png", 20, 16, 15, false, MoreRight::MessageSwitch, 0},
    {"清空缓存", "qingkong.png", 19, 21, 0, true, MoreRight::CacheSize, 10},
    {"公告列表", "fankui.png", 20, 20, 15, true, MoreRight::Nothing, 0},
    {"客服电话", "kf_mobile.png", 20, 20, 15, true, MoreRight::Mobile, 0},
    {"客服邮箱", "kf_email.png", 20, 20, 15, true, MoreRight::Email, 0},
    {"关于我们", "guanyu.png", 20, 20, 0, true, MoreRight::Version, 0},
    {nullptr, nullptr, 0, 0, 0, false, MoreRight::Nothing, 0},
};
// Ten, one section per entry, indexed by section number.
constexpr int kMoreSections = static_cast<int>(std::size(kMoreRows));
// The UserDefaults key of the message flag; the switch shows its opposite.
constexpr const char* kReceivesMessagesKey = "isrecemessage";

// Null for a section outside the table. Callers treat that as a spacer that is 10 tall and has no
// footer.
const MoreRow* moreRow(int section) { return section >= 0 && section < kMoreSections ? &kMoreRows[section] : nullptr; }

// The section as decimal text, so 4 gives "4". It is used both in reuse identifiers and as the tag
// goItemDetail compares.
std::string sectionText(long section) {
    char text[24];
    std::snprintf(text, sizeof text, "%ld", section);
    return text;
}

// 150 wide and ending 40 from the right edge, the full 50-point row height, right-aligned.
std::shared_ptr<Label> makeRightLabel(double screenWidth) {
    auto label = std::make_shared<Label>(Rect(screenWidth - 190, 0, 150, 50));
    label->setFont(Font::systemFont(14));
    label->setTextColor(Theme::detailGrey());
    label->setTextAlignment(TextAlignment::Right);
    return label;
}

// Placed 20 from the right edge and 10 down in the row, tinted with the theme accent when on.
std::shared_ptr<Switch> makeMoreSwitch(double screenWidth) {
    auto control = std::make_shared<Switch>(Rect(screenWidth - 70, 10, 50, 30));
    control->setOnTintColor(Theme::accent());
    return control;
}

// Everything below the folder at any depth, in the file system's listing order.
std::vector<std::filesystem::path> itemsBelow(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> items;
    std::error_code ec;
    // Unreadable folders are skipped. Any other error, a missing folder included, ends the listing
    // early with what was found so far, which is empty for a missing folder.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    // A recursive iterator yields a folder before its contents, and clearCache depends on that
    // order.
    for (const fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) items.push_back(it->path());
    return items;
}

}  // namespace

MoreController::MoreController() = default;
MoreController::~MoreController() = default;

// The table is the screen's root view and is sized to the whole screen.
void MoreController::loadView() {
    tableView_ = std::make_shared<TableView>(Screen::main().bounds(), TableView::Style::Plain);
    setView(tableView_);
}

void MoreController::viewDidLoad() {
    MyNaController::styleScreenBar(*this, true);
    navigationItem().setTitle(std::string("更多"));
    tableView_->setBackgroundColor(Color::gray(0.93));
    tableView_->setSeparatorStyle(TableView::SeparatorStyle::None);
    // Only the copy opened from the sign-in screen gets a cancel button. The closure captures the
    // screen weakly, so the button does not keep the screen alive.
    if (isFromLogin_) {
        const auto weak = weakSelf<MoreController>();
        navigationItem().setLeftBarButtonItem(BarButtonItemQuelm::itemWithTitle("取消", "", "", [weak] {
            if (auto self = weak.lock()) self->back();
        }));
    }
    // The switches and labels must exist before the table asks for cells, so they are built before
    // the data source and delegate are set.
    initMyView();
    tableView_->setDataSource(weakSelf<TableViewDataSource>());
    tableView_->setDelegate(weakSelf<TableViewDelegate>());
}

void MoreController::viewWillAppear(bool) {
    // Hides the back button, so the cancel button is the only way out.
    if (isFromLogin_) navigationItem().setHidesBackButton(true);
}

// Measures again on every appearance, so the label picks up changes made on other screens.
void MoreController::viewDidAppear(bool) { cleanCach(); }

void MoreController::back() {
    // Dismisses the whole presented stack rather than popping this screen.
    if (auto nav = navigationController()) nav->dismissViewController(true);
}

void MoreController::initMyView() {
    const double W = Screen::main().bounds().width();
    auto& app = GlobalVariables::sharedInstance();
    const auto weak = weakSelf<MoreController>();

    noPicSwitch_ = makeMoreSwitch(W);
    // Any stored value other than "1" or "0", none included, leaves the switch in the state it was
    // made with.
    const std::string noPic = app.is_nopic().value_or("");
    if (noPic == "1") noPicSwitch_->setOn(true, false);
    if (noPic == "0") noPicSwitch_->setOn(false, false);
    noPicSwitch_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->isNoPic();
        },
        ControlEvent::ValueChanged);

    messageTipSwitch_ = makeMoreSwitch(W);
    // The switch shows on when the stored flag reads false, and a true flag turns it off.
    messageTipSwitch_->setOn(!UserDefaults::standard().boolForKey(kReceivesMessagesKey), false);
    messageTipSwitch_->addTarget(
        [weak](Control&) {
            if (auto self = weak.lock()) self->messageSet();
        },
        ControlEvent::ValueChanged);

    const SysConfig& config = app.sysCfg();
    cachesizeLabel_ = makeRightLabel(W);
    mobileLabel_ = makeRightLabel(W);
    // A phone number or e-mail missing from the server configuration shows as an empty label.
    mobileLabel_->setText(config.kf_phone().value_or(""));
    emailLabel_ = makeRightLabel(W);
    emailLabel_->setText(config.kf_email().value_or(""));
    versionLabel_ = makeRightLabel(W);
    versionLabel_->setText(toString(app.config(), "version_name"));
}

// Writes the switch's state as text into the shared application state: on gives "1".
void MoreController::isNoPic() { GlobalVariables::sharedInstance().setIsNopic(noPicSwitch_->isOn() ? "1" : "0"); }

void MoreController::messageSet() {
    // What the reminder should change is not settled; the switch is read and nothing is stored.
    (void)messageTipSwitch_->isOn();
}

// Finished walks are dropped first, so the list holds only walks still running plus the new one.
// The callback captures the screen weakly, so a sum that arrives after the screen is gone is
// ignored.
void MoreController::cleanCach() {
    // Walks that have ended are let go; the one on its way keeps going.
    std::erase_if(sizeWalks_, [](const std::unique_ptr<CacheSizeWalk>& walk) { return walk->isFinished(); });
    const auto weak = weakSelf<MoreController>();
    sizeWalks_.push_back(CacheSizeWalk::start(Paths::cachesDir(), [weak](std::uint64_t bytes) {
        if (auto self = weak.lock()) self->showCacheSize(bytes);
    }));
}

void MoreController::showCacheSize(std::uint64_t bytes) {
    char text[48];
    // Bytes divided by 1048576, with two decimals: 3145728 bytes reads "3.00M".
    std::snprintf(text, sizeof text, "%.2fM", static_cast<double>(bytes) / 1048576.0);
    cachesizeLabel_->setText(std::string(text));
}

void MoreController::clearCache() {
    namespace fs = std::filesystem;
    // A walk still measuring (or whose sum waits on the main loop) counts what is about to go: its late sum
    // must not replace the cleared size.
    for (const auto& walk : sizeWalks_) walk->cancel();
    // Everything is listed before removal starts, so the list stays fixed as folders disappear,
    // and a parent folder comes before its contents.
    const auto items = itemsBelow(Paths::cachesDir());
    char line[48];
    std::snprintf(line, sizeof line, "files :%lu", static_cast<unsigned long>(items.size()));
    // Logs how many items were found, for example "files :12".
    log(line);
    for (const auto& item : items) {
        std::error_code ec;
        // Items inside a folder removed before them are gone already.
        if (!fs::exists(fs::symlink_status(item, ec))) continue;
        // Errors are ignored item by item, so one failed removal does not stop the rest. The label
        // reads "0M" once any listed item still existed, and it is left as it was when the folder
        // was empty.
        fs::remove_all(item, ec);
        cachesizeLabel_->setText(std::string("0M"));
    }
}

std::int64_t MoreController::fileSizeAtPath(const std::string& path) {
    // Casts the unsigned size to a signed one.
    return static_cast<std::int64_t>(CacheSizeWalk::itemSize(path));
}

// Sums the item sizes synchronously on the calling thread and converts the total to mebibytes:
// 524288 bytes gives 0.5.
float MoreController::folderSizeAtPath(const std::string& path) {
    std::uint64_t sum = 0;
    for (const auto& item : itemsBelow(path)) sum += CacheSizeWalk::itemSize(item.string());
    return static_cast<float>(static_cast<double>(sum) / 1048576.0);
}

// Only sections 1 (scanner), 4 (clear cache), 5 (notices), 6 (call service) and 8 (about) act; the
// switch rows, the e-mail row and the spacers do nothing. Nothing is pushed when the screen has no
// navigation controller.
void MoreController::goItemDetail(const std::string& rowStr) {
    auto nav = navigationController();
    auto& app = GlobalVariables::sharedInstance();
    if (rowStr == "1") {
        if (nav) nav->pushViewController(std::make_shared<MyZBarController>(), true);
    } else if (rowStr == "4") {
        clearCache();
    } else if (rowStr == "5") {
        auto notices = std::make_shared<NewsListController>();
        notices->setNibName(std::string("NewsListController"));
        if (nav) nav->pushViewController(notices, true);
    } else if (rowStr == "6") {
        // Dials the configured service number, or an empty string when none is configured.
        PhoneCall::dial(app.sysCfg().kf_phone().value_or(""));
    } else if (rowStr == "8") {
        auto about = std::make_shared<ArticleDetailsController>();
        about->setNibName(std::string("ArticleDetailsController"));
        // The about page shows the article whose id the server configuration names.
        about->setArticle_id(app.sysCfg().about_info().value_or(""));
        about->setTitleStr(std::string("关于我们"));
        if (nav) nav->pushViewController(about, true);
    }
}

int MoreController::numberOfSectionsInTableView(TableView&) { return kMoreSections; }

std::shared_ptr<TableViewCell> MoreController::cellForRowAtIndexPath(TableView& table, const IndexPath& ip) {
    const MoreRow* row = moreRow(ip.section);
    // There is one reuse identifier per section, so a reused cell already carries that section's
    // switch or label and is returned unchanged.
    const std::string reuseId = "MoreCell" + sectionText(ip.section);
    if (auto reused = table.dequeueReusableCellWithIdentifier(reuseId)) return reused;
    if (!row || !row->title) {
        auto spacer = std::make_shared<TableViewCell>(TableViewCell::Style::Default, reuseId);
        spacer->setSelectionStyle(TableViewCell::SelectionStyle::None);
        // Only the top spacer is grey; the bottom one is clear.
        spacer->setBackgroundColor(ip.section == 0 ? Color::gray(0.93) : Color::clear());
        return spacer;
    }
    // Titled rows use the account centre's cell, with this screen as its delegate and the section
    // number as its tag.
    auto cell = std::make_shared<AccountCenterCell>(TableViewCell::Style::Default, reuseId);
    cell->setBackgroundColor(Color::white());
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setDelegate(weakSelf<AccountCenterCellDelegate>());
    cell->setCellContent(row->title, row->lineX, row->icon, 15, row->iconW, row->iconH, sectionText(ip.section));
    if (row->disclosure) cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    // Switches go in the accessory slot, while the text labels are added on top of the cell at its
    // right side.
    switch (row->right) {
        case MoreRight::NoPicSwitch:
            cell->setAccessoryView(noPicSwitch_);
            break;
        case MoreRight::MessageSwitch:
            cell->setAccessoryView(messageTipSwitch_);
            break;
        case MoreRight::CacheSize:
            cell->addSubview(cachesizeLabel_);
            break;
        case MoreRight::Mobile:
            cell->addSubview(mobileLabel_);
            break;
        case MoreRight::Email:
            cell->addSubview(emailLabel_);
            break;
        case MoreRight::Version:
            cell->addSubview(versionLabel_);
            break;
        case MoreRight::Nothing:
            break;
    }
    return cell;
}

std::optional<double> MoreController::heightForRowAtIndexPath(TableView&, const IndexPath& ip) {
    const MoreRow* row = moreRow(ip.section);
    // Titled rows take the cell's own height; spacers and out-of-range sections are 10 points
    // tall.
    return row && row->title ? AccountCenterCell::kHeight : 10.0;
}

std::optional<double> MoreController::heightForFooterInSection(TableView&, int section) {
    const MoreRow* row = moreRow(section);
    // An out-of-range section has a footer height of 0.
    return row ? row->footer : 0.0;
}

std::shared_ptr<View> MoreController::viewForFooterInSection(TableView&, int section) {
    const MoreRow* row = moreRow(section);
    // Only sections with a positive footer height get a footer view, a clear one as wide as the
    // screen.
    if (!row || row->footer <= 0) return nullptr;
    auto footer = std::make_shared<View>(Rect(0, 0, Screen::main().bounds().width(), row->footer));
    footer->setBackgroundColor(Color::clear());
    return footer;
}

}  // namespace norvi
