// The More screen against a temporary home: its rows, the two switches, the cache size measured on a thread of
// its own, the clearing (after which the picture loader still stores), the service phone, and closing it when
// the sign-in screen presented it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "account/AccountCenterCell.h"
#include "account/CacheSizeWalk.h"
#include "account/MoreController.h"
#include "core/GlobalVariables.h"
#include "core/MyNaController.h"
#include "core/SysConfig.h"
#include "home/ArticleDetailsController.h"
#include "home/NewsListController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageLoader.h"
#include "platform/storage/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "support/PictureServer.h"
#include "support/ScreenFixture.h"
#include "widgets/MyZBarController.h"

namespace norvi {
namespace {

namespace fs = std::filesystem;

// Reads the item's own size with lstat, so a symlink or folder gives the size of its own entry,
// not of its target or contents; a failed call records a non-fatal failure naming the path and
// returns 0 from the zeroed struct.
std::uint64_t sizeAttribute(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return static_cast<std::uint64_t>(info.st_size);
}

// Makes the parent folders first, so nested paths such as sub/deeper/two work on an empty caches
// folder; the stream closes at the end of the statement, so all bytes are on disk before any walk
// measures.
void writeBytes(const fs::path& path, std::size_t count) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(count, 'x');
}

// The text the cache label is expected to show: bytes in units of 1048576 with two decimals and
// "M", e.g. 1048576 + 4096 gives 1.0039 and "1.00M", and 100 bytes gives "0.00M".
std::string megabytes(std::uint64_t bytes) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2fM", static_cast<double>(bytes) / 1048576.0);
    return text;
}

// Captures every log line in logged, so that clearing's "files :N" line can be checked; caches is
// the temporary caches folder the screen measures and clears.
class MoreTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The sink captures this; TearDown removes it first, so no later log line writes into a
        // destroyed vector.
        setLogSinkForTesting([this](std::string_view line) { logged.emplace_back(line); });
        caches = Paths::cachesDir();
    }
    void TearDown() override {
        setLogSinkForTesting(nullptr);
        // Alerts are dismissed before the screen is released, so none outlives the case.
        AlertView::dismissAllForTesting();
        screen.reset();
        ScreenFixture::TearDown();
    }

    // The screen pushed over a plain one, as the account centre opens it; its first size walk has ended and
    // its report is in.
    void open() {
        screen = std::make_shared<MoreController>();
        show(std::make_shared<ViewController>());
        nav->pushViewController(screen, false);
        finishWalks();
    }
    // Waiting for the walks is not enough, because each walk posts its sum to the main loop;
    // drainPosted delivers it to the label. Draining before the walks end could miss a sum.
    void finishWalks() {
        for (const auto& walk : screen->sizeWalks()) walk->waitUntilFinishedForTesting();
        RunLoop::main().drainPosted();
    }
    // Each section has a single row at index 0; the cast yields null for the spacer sections 0 and
    // 9, which hold no account cell.
    std::shared_ptr<AccountCenterCell> row(int section) {
        return std::dynamic_pointer_cast<AccountCenterCell>(screen->tableView()->cellForRowAtIndexPath({section, 0}));
    }

    std::string caches;
    std::vector<std::string> logged;
    std::shared_ptr<MoreController> screen;
};

TEST_F(MoreTest, TenSectionsInThreeGroupsWithTheirIconsAndRightSides) {
    app().sysCfg().setKf_phone(std::string("400-800-1234"));
    app().sysCfg().setKf_email(std::string("help@example.com"));
    app().config()["version_name"] = "2.3.1";
    open();
    auto table = screen->tableView();
    EXPECT_EQ(screen->navigationItem().title(), "更多");
    EXPECT_EQ(table->style(), TableView::Style::Plain);
    EXPECT_EQ(table->separatorStyle(), TableView::SeparatorStyle::None);
    // The footer column makes the three groups: a 10-high footer follows sections 1 and 4, giving
    // 1, 2–4 and 5–8. A lineX of 0 marks the last row of a group, and other rows are inset by 15.
    ASSERT_EQ(table->numberOfSections(), 10);
    struct Case {
        int section;
        const char* title;
        const char* icon;
        Rect iconFrame;
        double lineX;
        bool disclosure;
        std::shared_ptr<View> right;  // the accessory switch or the label on the row
        double footer;
    } cases[] = {
        {1, "扫一扫", "saoyisao.png", Rect(15, 15, 20, 20), 0, true, nullptr, 10},
        {2, "仅WIFI网络下载图片", "wutu.png", Rect(15, 16.5, 20, 17), 15, false, screen->noPicSwitch(), 0},
        {3, "消息提醒", "tixin.png", Rect(15, 17, 20, 16), 15, false, screen->messageTipSwitch(), 0},
        {4, "清空缓存", "qingkong.png", Rect(15, 14.5, 19, 21), 0, true, screen->cachesizeLabel(), 10},
        {5, "公告列表", "fankui.png", Rect(15, 15, 20, 20), 15, true, nullptr, 0},
        {6, "客服电话", "kf_mobile.png", Rect(15, 15, 20, 20), 15, true, screen->mobileLabel(), 0},
        {7, "客服邮箱", "kf_email.png", Rect(15, 15, 20, 20), 15, true, screen->emailLabel(), 0},
        {8, "关于我们", "guanyu.png", Rect(15, 15, 20, 20), 0, true, screen->versionLabel(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto cell = row(c.section);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleBtn()->titleForState(ControlState::Normal), c.title);
        EXPECT_EQ(cell->iconImg()->frame(), c.iconFrame);
        EXPECT_EQ(cell->lineView()->frame().x(), c.lineX);
        EXPECT_EQ(cell->rowStr(), std::to_string(c.section));
        EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyle::None);
        EXPECT_EQ(cell->accessoryType() == TableViewCell::AccessoryType::DisclosureIndicator, c.disclosure);
        // A switch must be the cell's accessory view with the orange on-tint; a label must be a
        // subview at x 130 (320 − 190), 150 wide and as high as the 50-high row. A null right
        // side, on the scanner and notices rows, checks neither.
        if (auto control = std::dynamic_pointer_cast<Switch>(c.right)) {
            EXPECT_EQ(cell->accessoryView(), control);
            EXPECT_EQ(control->onTintColor(), Color(0.988, 0.435, 0.0275, 1));
        } else if (c.right) {
            EXPECT_EQ(c.right->superview(), cell);
            EXPECT_EQ(c.right->frame(), Rect(320 - 190, 0, 150, 50));
        }
        EXPECT_EQ(table->rectForRowAtIndexPath({c.section, 0}).height(), 50);
        EXPECT_EQ(table->rectForFooterInSection(c.section).height(), c.footer);
        // A second request returns the same cell object, so the cells are built once and kept
        // rather than dequeued again.
        EXPECT_EQ(table->cellForRowAtIndexPath({c.section, 0}), cell) << "one row per section, made once";
    }
    // Sections 0 and 9 are 10-high spacers with no account cell.
    for (int spacer : {0, 9}) {
        EXPECT_EQ(table->rectForRowAtIndexPath({spacer, 0}).height(), 10);
        EXPECT_FALSE(row(spacer));
    }
    EXPECT_EQ(screen->mobileLabel()->text(), "400-800-1234");
    EXPECT_EQ(screen->emailLabel()->text(), "help@example.com");
    EXPECT_EQ(screen->versionLabel()->text(), "2.3.1");
    // The caches folder is empty at this point, so the walk reports nothing and the label keeps
    // its initial empty text.
    EXPECT_EQ(screen->cachesizeLabel()->text(), "") << "an empty cache folder leaves the label as it was";
}

TEST_F(MoreTest, SwitchesStartFromTheStoredSettingsAndOnlyTheWifiOneStores) {
    struct Case {
        std::optional<std::string> isNopic;
        std::optional<bool> receives;  // the user default, nothing when absent
        bool noPicOn;
        bool messageOn;
    } cases[] = {
        {"1", std::nullopt, true, true},
        {"0", false, false, true},
        {"", true, false, false},
        {"yes", std::nullopt, false, true},
    };
    // Per the table, only "1" turns the WiFi switch on. The message switch shows the inverse of
    // the stored isrecemessage bool, and it is on when the key is absent.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isNopic.value_or("-"));
        app().setIs_nopic(c.isNopic);
        if (c.receives)
            UserDefaults::standard().setBool("isrecemessage", *c.receives);
        else
            UserDefaults::standard().removeObjectForKey("isrecemessage");
        open();
        EXPECT_EQ(screen->noPicSwitch()->isOn(), c.noPicOn);
        EXPECT_EQ(screen->messageTipSwitch()->isOn(), c.messageOn);

        // Each tap flips the stored flag between the strings "0" and "1"; e.g. from "yes" (off)
        // the first tap stores "1" and the second "0".
        screen->noPicSwitch()->tap();
        EXPECT_EQ(app().is_nopic(), c.noPicOn ? "0" : "1");
        screen->noPicSwitch()->tap();
        EXPECT_EQ(app().is_nopic(), c.noPicOn ? "1" : "0");
        screen->messageTipSwitch()->tap();
        EXPECT_EQ(screen->messageTipSwitch()->isOn(), !c.messageOn);
        // The message switch flips on screen, but whether the key exists is unchanged, so tapping
        // it neither adds nor removes the stored setting.
        EXPECT_EQ(UserDefaults::standard().hasKey("isrecemessage"), c.receives.has_value());

        // Neither switch row's title leads anywhere, nor does the e-mail row.
        for (int section : {2, 3, 7}) row(section)->titleBtn()->tap();
        EXPECT_EQ(nav->topViewController(), screen);
        EXPECT_TRUE(AlertView::visibleAlerts().empty());
        // Popping lets the next case's open push a fresh screen that reads the settings again.
        nav->popViewControllerAnimated(false);
    }
}

// Every item below the caches folder counts its own size attribute once, folders included; each appearance
// measures again.
TEST_F(MoreTest, TheCacheSizeIsTheSumOfEverythingBelowTheCachesFolder) {
    writeBytes(fs::path(caches) / "sub" / "one", 1048576);
    open();
    // The caches folder itself is not counted, only sub's own entry and the file in it; e.g. with
    // sub at 4096 the expected total is 1052672, shown as "1.00M".
    const std::uint64_t expected = 1048576 + sizeAttribute(fs::path(caches) / "sub");
    EXPECT_EQ(screen->cachesizeLabel()->text(), megabytes(expected));
    // folderSizeAtPath returns megabytes as a floating value, so it is compared within a tolerance
    // rather than exactly.
    EXPECT_NEAR(MoreController::folderSizeAtPath(caches), expected / 1048576.0, 1e-6);
    EXPECT_EQ(MoreController::fileSizeAtPath(caches + "/sub/one"), 1048576);
    // A missing path measures 0 rather than failing.
    EXPECT_EQ(MoreController::fileSizeAtPath(caches + "/missing"), 0);
    EXPECT_EQ(MoreController::folderSizeAtPath(caches + "/missing"), 0.0f);

    writeBytes(fs::path(caches) / "sub" / "deeper" / "two", 524288);
    // Pushing and popping makes the screen appear again, which starts a new walk; finishWalks then
    // delivers a sum that includes the new file and deeper's own entry.
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    finishWalks();
    EXPECT_EQ(screen->cachesizeLabel()->text(),
              megabytes(expected + 524288 + sizeAttribute(fs::path(caches) / "sub" / "deeper")));
}

TEST_F(MoreTest, ClearingRemovesEverythingBelowTheFolderAndThePictureLoaderStillStores) {
    PictureServer pictures;
    pictures.serve("/a.png", solidPng(2, 2, 200, 0, 0));
    pictures.serve("/b.png", solidPng(3, 3, 0, 200, 0));
    // Waits for the load callback, then flushes the loader's disk writes before checking that its
    // cache file exists, since the file may be written after the callback.
    auto loaded = [&](const std::string& url) {
        bool done = false;
        ImageLoader::shared().loadImage(url, 0, [&](const ImageNotice&) { done = true; });
        EXPECT_TRUE(runUntil([&] { return done; }));
        ImageLoader::shared().finishDiskWrites();
        return fs::exists(ImageLoader::shared().diskCachePath(url));
    };
    ASSERT_TRUE(loaded(pictures.url("/a.png")));
    writeBytes(fs::path(caches) / "sub" / "deeper" / "two", 10);
    writeBytes(fs::path(caches) / "top", 10);
    fs::create_directories(env().root() + "/elsewhere");
    // The link inside caches points at a folder outside it; the file written there must survive
    // the clear.
    fs::create_symlink(env().root() + "/elsewhere", fs::path(caches) / "link");
    writeBytes(fs::path(env().root()) / "elsewhere" / "kept", 10);
    open();
    // The iterator does not follow the link, so the link counts as one item and its target's
    // contents are not counted; the loader's own folder and picture are included.
    const std::size_t items = std::distance(fs::recursive_directory_iterator(caches), {});

    logged.clear();
    row(4)->titleBtn()->tap();
    EXPECT_EQ(logged, std::vector<std::string>{"files :" + std::to_string(items)});
    // A clear that removed items sets the label to "0M" at once, without waiting for a walk.
    EXPECT_EQ(screen->cachesizeLabel()->text(), "0M");
    EXPECT_TRUE(fs::is_directory(caches)) << "the folder itself stays";
    EXPECT_TRUE(fs::is_empty(caches));
    EXPECT_TRUE(fs::exists(env().root() + "/elsewhere/kept")) << "a link is removed, not what it points at";
    EXPECT_TRUE(fs::exists(Paths::documentsDir()));

    EXPECT_TRUE(loaded(pictures.url("/b.png"))) << "the picture loader makes its folder again";

    // An empty folder: nothing to remove, the label stays as it was.
    fs::remove_all(caches + "/images");
    screen->cachesizeLabel()->setText(std::string("x"));
    logged.clear();
    row(4)->titleBtn()->tap();
    // Nothing is removed, so the log reports 0 and the label keeps "x".
    EXPECT_EQ(logged, std::vector<std::string>{"files :0"});
    EXPECT_EQ(screen->cachesizeLabel()->text(), "x");
    pictures.stop();
}

// A sum that reaches the main loop after the screen went is dropped, and the walk ends with the screen.
TEST_F(MoreTest, ALabelUpdateAfterTheScreenWentIsDropped) {
    writeBytes(fs::path(caches) / "one", 100);
    screen = std::make_shared<MoreController>();
    show(std::make_shared<ViewController>());
    nav->pushViewController(screen, false);
    ASSERT_EQ(screen->sizeWalks().size(), 1u);
    // Only the first walk is waited for, without draining, so its sum is posted but not yet
    // delivered.
    screen->sizeWalks().front()->waitUntilFinishedForTesting();
    // The label is held here so it can still be read after the screen is released.
    const auto label = screen->cachesizeLabel();
    EXPECT_EQ(label->text(), "") << "the sum waits on the main loop";
    nav->popViewControllerAnimated(false);
    screen.reset();
    closeAll();
    // Draining now delivers the posted sum; the label must stay empty because its screen is gone.
    RunLoop::main().drainPosted();
    EXPECT_EQ(label->text(), "");
}

// A walk that has ended but whose sum still waits on the main loop is kept when the screen appears again, so
// its sum still shows (the next walk, of a folder emptied meanwhile, reports nothing).
TEST_F(MoreTest, ASumWaitingOnTheMainLoopSurvivesTheNextAppearance) {
    writeBytes(fs::path(caches) / "one", 100);
    screen = std::make_shared<MoreController>();
    show(std::make_shared<ViewController>());
    nav->pushViewController(screen, false);
    screen->sizeWalks().front()->waitUntilFinishedForTesting();
    // The file is removed after the first walk has ended but before its sum is delivered, so the
    // second walk finds an empty folder and reports nothing.
    fs::remove(fs::path(caches) / "one");
    nav->pushViewController(std::make_shared<ViewController>(), false);
    nav->popViewControllerAnimated(false);
    finishWalks();
    // The label ends with the first walk's sum for 100 bytes, "0.00M".
    EXPECT_EQ(screen->cachesizeLabel()->text(), megabytes(100));
}

// A sum measured before the clear that reaches the main loop after it never brings the old size back.
TEST_F(MoreTest, ASumOfTheFolderBeforeTheClearDoesNotReplaceTheClearedSize) {
    writeBytes(fs::path(caches) / "one", 100);
    screen = std::make_shared<MoreController>();
    show(std::make_shared<ViewController>());
    nav->pushViewController(screen, false);
    screen->sizeWalks().front()->waitUntilFinishedForTesting();
    // The clear happens while the first walk's sum for 100 bytes is still waiting on the main
    // loop.
    row(4)->titleBtn()->tap();
    EXPECT_EQ(screen->cachesizeLabel()->text(), "0M");
    // Delivering that older sum afterwards must leave "0M" in place.
    RunLoop::main().drainPosted();
    EXPECT_EQ(screen->cachesizeLabel()->text(), "0M");
}

TEST_F(MoreTest, ThePhoneRowCallsTheServiceNumberOrSaysThereIsNone) {
    struct Case {
        const char* number;
        // The number is percent-encoded after telprompt:, with a space becoming %20 and # becoming
        // %23; an empty number opens nothing and shows the alert.
        const char* address;  // nothing: the alert
    } cases[] = {
        {"", nullptr},
        {"400-800-1234", "telprompt:400-800-1234"},
        {"400 800#1", "telprompt:400%20800%231"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        app().sysCfg().setKf_phone(std::string(c.number));
        open();
        // The opened URL list grows across cases, so each case compares against the size read just
        // before its tap.
        const std::size_t opened = Application::shared().openedURLs().size();
        row(6)->titleBtn()->tap();
        if (c.address) {
            ASSERT_EQ(Application::shared().openedURLs().size(), opened + 1);
            EXPECT_EQ(Application::shared().openedURLs().back(), c.address);
            EXPECT_TRUE(AlertView::visibleAlerts().empty());
        } else {
            EXPECT_EQ(Application::shared().openedURLs().size(), opened);
            ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
            EXPECT_EQ(AlertView::visibleAlerts().front()->message(), "亲，该商家暂时没有添加电话号码哦~");
            AlertView::dismissAllForTesting();
        }
        nav->popViewControllerAnimated(false);
    }
}

TEST_F(MoreTest, RowsOpenTheScannerTheNoticesAndTheAboutPage) {
    // The about_info value becomes the about page's article id.
    app().sysCfg().setAbout_info(std::string("12"));
    open();
    row(1)->titleBtn()->tap();
    EXPECT_TRUE(std::dynamic_pointer_cast<MyZBarController>(nav->topViewController()));
    nav->popViewControllerAnimated(false);

    row(5)->titleBtn()->tap();
    auto notices = std::dynamic_pointer_cast<NewsListController>(nav->topViewController());
    ASSERT_TRUE(notices);
    EXPECT_EQ(notices->nibName(), "NewsListController");
    // Lets the pushed screen finish loading before it is popped.
    settle();
    nav->popViewControllerAnimated(false);

    row(8)->titleBtn()->tap();
    auto about = std::dynamic_pointer_cast<ArticleDetailsController>(nav->topViewController());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->nibName(), "ArticleDetailsController");
    EXPECT_EQ(about->article_id(), "12");
    EXPECT_EQ(about->titleStr(), "关于我们");
    settle();
    AlertView::dismissAllForTesting();
}

// Presented from the sign-in screen: no back button, and "取消" closes the whole presented stack, a screen
// pushed from here included. Pushed from the account centre there is no "取消".
TEST_F(MoreTest, OpenedFromSignInItIsLeftWithCancelClosingTheWholeStack) {
    auto below = std::make_shared<ViewController>();
    show(below);
    screen = std::make_shared<MoreController>();
    screen->setIsFromLogin(true);
    // Presented as the root of its own stack, the way the sign-in screen opens it.
    below->presentViewController(MyNaController::withRoot(screen), false);
    finishWalks();
    EXPECT_TRUE(screen->navigationItem().hidesBackButton());
    auto cancel = screen->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(cancel);
    auto button = std::dynamic_pointer_cast<Button>(cancel->customView());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->titleForState(ControlState::Normal), "取消");

    // A screen pushed on the presented stack shows that cancel dismisses the whole stack rather
    // than popping one level.
    screen->navigationController()->pushViewController(std::make_shared<ViewController>(), false);
    button->tap();
    // The dismissal may take main-loop turns, so the test waits until base has nothing presented.
    runUntil([&] { return !below->presentedViewController(); });
    EXPECT_FALSE(below->presentedViewController());

    auto pushed = std::make_shared<MoreController>();
    // Pushed on the fixture's own stack it gets no cancel item and keeps its back button.
    nav->pushViewController(pushed, false);
    EXPECT_FALSE(pushed->navigationItem().leftBarButtonItem());
    EXPECT_FALSE(pushed->navigationItem().hidesBackButton());
    // Its walks are waited for, so none is still running at teardown.
    for (const auto& walk : pushed->sizeWalks()) walk->waitUntilFinishedForTesting();
}

}  // namespace
}  // namespace norvi
