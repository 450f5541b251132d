#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "Console.h"
#include "core/AppDelegate.h"
#include "core/Dock.h"
#include "core/DockItem.h"
#include "core/MainController.h"
#include "core/NorviMessage.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageLoader.h"
#include "platform/services/Alipay.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/services/ShareService.h"
#include "platform/services/UnionPay.h"
#include "platform/services/WeChat.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "support/AppFixture.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"
#include "widgets/RichTextLabel.h"

namespace norvi {
namespace {

class ConsoleTest : public AppFixture {
protected:
    // Shows a screen with one button titled `title`; a tap on it runs onTap with the screen's view.
    std::shared_ptr<ViewController> showButtonScreen(const std::string& title,
                                                     std::function<void(const std::shared_ptr<View>&)> onTap = {}) {
        auto screen = std::make_shared<ViewController>();
        auto button = std::make_shared<Button>(Rect(10, 100, 200, 40));
        button->setTitle(title, ControlState::Normal);
        if (onTap) {
            std::weak_ptr<View> host = screen->view();
            button->addTarget([host, onTap](Control&) { onTap(host.lock()); }, ControlEvent::TouchUpInside);
        }
        screen->view()->addSubview(button);
        showInNavigation(screen);
        app->setWindow(window());
        return screen;
    }
    // Shows a blank screen and makes a photo picker, not yet presented, that answers the delegate.
    std::pair<std::shared_ptr<ViewController>, std::shared_ptr<ImagePickerController>> screenAndPicker(
        const std::shared_ptr<ImagePickerControllerDelegate>& delegate) {
        auto screen = std::make_shared<ViewController>();
        showInNavigation(screen);
        app->setWindow(window());
        auto picker = std::make_shared<ImagePickerController>();
        picker->setDelegate(delegate);
        return {screen, picker};
    }
    void TearDown() override {
        AppFixture::TearDown();
        ReverseGeocoder::shared().resetForTesting();  // the console's geocoder answers
        Alipay::shared().resetForTesting();
        UnionPay::shared().resetForTesting();
        WeChat::shared().resetForTesting();
        ShareService::shared().resetForTesting();
    }
    // A shown list with a pull-down header and, optionally, a pull-up footer; counts what each is told.
    void showList(bool footer, bool footerHidden) {
        auto screen = std::make_shared<ViewController>();
        auto table = std::make_shared<TableView>(Rect(0, 0, 320, 400));
        auto header = std::make_shared<RefreshControl>(RefreshControl::Kind::Header);
        header->addTarget([this](Control&) { ++pulledDown; }, ControlEvent::ValueChanged);
        table->setRefreshControl(header);
        if (footer) {
            auto more = std::make_shared<RefreshControl>(RefreshControl::Kind::Footer);
            more->addTarget([this](Control&) { ++pulledUp; }, ControlEvent::ValueChanged);
            more->setHidden(footerHidden);
            table->setRefreshFooter(more);
        }
        screen->view()->addSubview(table);
        showInNavigation(screen);
        app->setWindow(window());
    }

    std::shared_ptr<AppDelegate> app = std::make_shared<AppDelegate>();
    int pulledDown = 0;
    int pulledUp = 0;
};

TEST_F(ConsoleTest, PullUpLoadsTheNextPageOfTheFirstListThatPages) {
    struct Case {
        const char* command;
        bool footer, footerHidden;
        int down, up;
        std::string failure;  // "" when the step holds
    } cases[] = {
        {"pull up", true, false, 0, 1, ""},
        {"pull", true, false, 1, 0, ""},
        {"pull up", true, true, 0, 0, "pull up: nothing shown pages"},  // the last page is in
        {"pull up", false, false, 0, 0, "pull up: nothing shown pages"},
        {"pull sideways", true, false, 0, 0, "pull: give nothing (pull down) or up"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command + std::string(c.footer ? " footer" : "") + (c.footerHidden ? " hidden" : ""));
        pulledDown = pulledUp = 0;
        showList(c.footer, c.footerHidden);
        Console console(app);
        const std::string out = console.execute(c.command);
        EXPECT_EQ(pulledDown, c.down);
        EXPECT_EQ(pulledUp, c.up);
        EXPECT_EQ(console.lastStepFailed(), !c.failure.empty()) << out;
        if (!c.failure.empty()) {
            EXPECT_NE(out.find(c.failure), std::string::npos) << out;
        }
    }
    EXPECT_NE(std::string(Console::help()).find("pull up"), std::string::npos);
}

// `tap` reaches a text field by its placeholder, and `type` then fills that field, not the first one.
TEST_F(ConsoleTest, TapChoosesATextFieldByItsPlaceholderForType) {
    auto screen = std::make_shared<ViewController>();
    auto first = std::make_shared<TextField>(Rect(10, 10, 200, 40));
    first->setPlaceholder("输入手机号码");
    auto second = std::make_shared<TextField>(Rect(10, 60, 200, 40));
    second->setPlaceholder("输入验证码");
    auto hidden = std::make_shared<TextField>(Rect(10, 110, 200, 40));
    hidden->setPlaceholder("隐藏");
    hidden->setHidden(true);
    for (const auto& field : {first, second, hidden}) screen->view()->addSubview(field);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    console.execute("tap 输入验证码");
    EXPECT_FALSE(console.lastStepFailed());
    EXPECT_TRUE(second->isEditing());
    console.execute("type 1234");
    EXPECT_EQ(second->text(), "1234");
    EXPECT_EQ(first->text(), "");
    const std::string out = console.execute("tap 隐藏");
    EXPECT_TRUE(console.lastStepFailed()) << out;
}

// A photo browser opened by a screen is what the console prints and what `back` closes.
TEST_F(ConsoleTest, ShowsAnOpenedPhotoBrowserAndBackClosesIt) {
    for (bool presented : {true, false}) {
        SCOPED_TRACE(presented ? "presented" : "pushed");
        auto screen = std::make_shared<ViewController>();
        showInNavigation(screen);
        app->setWindow(window());
        auto browser = PhotoBrowser::make({"http://127.0.0.1/p/1.jpg", "http://127.0.0.1/p/2.jpg"}, 1);
        if (presented)
            ASSERT_TRUE(screen->presentViewController(browser, false));
        else
            screen->navigationController()->pushViewController(browser, false);
        Console console(app);
        const std::string shown = console.execute("show");
        EXPECT_NE(shown.find("PhotoBrowser \"2/2\""), std::string::npos) << shown;
        EXPECT_NE(shown.find("text=\"http://127.0.0.1/p/2.jpg\""), std::string::npos) << shown;
        const std::string after = console.execute("back");
        EXPECT_FALSE(console.lastStepFailed()) << after;
        EXPECT_EQ(after.find("PhotoBrowser"), std::string::npos) << after;
    }
}

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Step {
    const char* command;
    std::string failure;  // "" when the step holds
};

// Runs the steps in order; each holds, or fails with its line.
void runSteps(Console& console, std::initializer_list<Step> steps) {
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command);
        const std::string out = console.execute(step.command);
        EXPECT_EQ(console.lastStepFailed(), !step.failure.empty()) << out;
        if (!step.failure.empty()) {
            EXPECT_TRUE(has(out, step.failure)) << out;
        }
    }
}

// Two columns of fixed rows; each turn a person gives is counted.
class TwoColumns : public PickerViewDataSource, public PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView&, int c) override { return c == 0 ? 3 : 2; }
    std::optional<std::string> titleForRow(PickerView&, int row, int c) override {
        static const char* const names[2][3] = {{"福建", "北京", "上海"}, {"福州", "厦门", ""}};
        return names[c][row];
    }
    void didSelectRow(PickerView&, int row, int c) override { turns.push_back({c, row}); }
    std::vector<std::pair<int, int>> turns;
};

class PickedPhotos : public ImagePickerControllerDelegate {
public:
    void didFinishPickingMediaWithInfo(ImagePickerController&, const ImagePickerInfo& info) override {
        infos.push_back(info);
    }
    std::vector<ImagePickerInfo> infos;
};

// While an alert or a sheet is open, every command that touches the screen beneath fails and names it;
// once answered, the screen takes taps again.
TEST_F(ConsoleTest, AnOpenAlertOrSheetStopsWhatTouchesTheScreenBeneath) {
    auto screen = std::make_shared<ViewController>();
    auto button = std::make_shared<Button>(Rect(10, 100, 100, 40));
    button->setTitle(std::string("确定"), ControlState::Normal);
    int taps = 0;
    button->addTarget([&](Control&) { ++taps; }, ControlEvent::TouchUpInside);
    auto field = std::make_shared<TextField>(Rect(10, 200, 200, 40));
    screen->view()->addSubview(button);
    screen->view()->addSubview(field);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    for (bool sheet : {false, true}) {
        SCOPED_TRACE(sheet ? "sheet" : "alert");
        std::shared_ptr<AlertView> alert;
        std::shared_ptr<ActionSheet> actions;
        if (sheet) {
            actions = std::make_shared<ActionSheet>(std::string("选择配送方式"), std::weak_ptr<ActionSheetDelegate>(),
                                                    std::optional<std::string>("取消"), std::nullopt,
                                                    std::vector<std::string>{});
            actions->showInView(screen->view());
        } else {
            alert = std::make_shared<AlertView>(std::string("提示"), std::string("支付失败"),
                                                std::weak_ptr<AlertViewDelegate>(), std::string("确定"),
                                                std::vector<std::string>{});
            alert->show();
        }
        const int tapsBefore = taps;
        const std::string wanted = sheet ? "an action sheet is open (\"选择配送方式\"); answer it with sheet N"
                                         : "an alert is open (\"提示\"); answer it with alert N";
        for (const char* command :
             {"tap 确定", "tapat 60 120", "type abc", "clear", "pick 0 0", "scroll 0 10", "pull", "back", "tab 1"}) {
            SCOPED_TRACE(command);
            const std::string out = console.execute(command);
            EXPECT_TRUE(console.lastStepFailed()) << out;
            EXPECT_TRUE(has(out, wanted)) << out;
            EXPECT_TRUE(has(console.lastFailure(), wanted));
        }
        EXPECT_EQ(taps, tapsBefore);
        EXPECT_EQ(field->text(), "");
        console.execute(sheet ? "sheet 0" : "alert 0");
        EXPECT_FALSE(console.lastStepFailed());
        console.execute("tap 确定");
        EXPECT_FALSE(console.lastStepFailed());
    }
    EXPECT_EQ(taps, 2);
}

// `type` goes to the input being edited, or the screen's only input; a tap reaches a field by its text, a
// text box by its grey placeholder text, and a field by the label beside it; `clear` empties what is edited.
TEST_F(ConsoleTest, TypeAndClearFollowTheInputATapStartedEditing) {
    auto screen = std::make_shared<ViewController>();
    auto nameLabel = std::make_shared<Label>(Rect(10, 10, 60, 40));
    nameLabel->setText("收货人");
    auto name = std::make_shared<TextField>(Rect(80, 10, 200, 40));
    name->setText("王小明");
    auto detail = std::make_shared<TextView>(Rect(10, 60, 300, 100));
    detail->setText("详细地址");
    for (const std::shared_ptr<View>& v : std::vector<std::shared_ptr<View>>{nameLabel, name, detail})
        screen->view()->addSubview(v);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    runSteps(console,
             {
                 {"type 中山路1号", "type: nothing is being edited and the screen has 2 inputs; tap one first"},
                 {"clear", "clear: nothing is being edited"},
                 {"tap 详细地址", ""},
                 {"clear", ""},
                 {"type 中山路1号", ""},
                 {"tap 收货人", ""},
                 {"clear", ""},
                 {"type", "type: give the text to type"},
                 {"type 王大明", ""},
                 {"tap 王大明", ""},
                 {"clear now", "clear: give nothing"},
             });
    EXPECT_EQ(detail->text(), "中山路1号");
    EXPECT_EQ(name->text(), "王大明");
    EXPECT_TRUE(name->isEditing());
}

// `show` prints a picker's columns and rows with the chosen one; `pick` turns a column by row number or
// text as a finger would (the delegate hears it), and refuses a column or row the picker lacks.
TEST_F(ConsoleTest, PickTurnsTheShownPickerAndShowPrintsItsRows) {
    auto screen = std::make_shared<ViewController>();
    auto picker = std::make_shared<PickerView>(Rect(0, 300, 320, 216));
    auto columns = std::make_shared<TwoColumns>();
    picker->setDelegate(columns);
    picker->setDataSource(columns);
    screen->view()->addSubview(picker);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    EXPECT_TRUE(has(console.execute("show"), "column 0: [0 福建] 1 北京 2 上海\n"));
    runSteps(console, {
                          {"pick 0 2", ""},
                          {"pick 1 厦门", ""},
                          {"pick 2 0", "pick: the picker has no column 2 (it has 2: 0 to 1)"},
                          {"pick 1 2", "pick: column 1 has no row 2 (it has rows 0 to 1)"},
                          {"pick 0 火星", "pick: column 0 has no row reading \"火星\""},
                          {"pick -1 0", "pick: give COLUMN ROW"},
                          {"pick 0", "pick: give COLUMN ROW"},
                      });
    EXPECT_EQ(columns->turns, (std::vector<std::pair<int, int>>{{0, 2}, {1, 1}}));
    EXPECT_TRUE(has(console.execute("show"), "column 0: 0 福建 1 北京 [2 上海]\n"));
}

// Repeated texts: a tap says how many views read the text and which it took; #N takes another; `show`
// prints each control's window centre, and a button's picture names it too.
TEST_F(ConsoleTest, ATapOnARepeatedTextSaysHowManyMatchedAndTakesTheNth) {
    auto screen = std::make_shared<ViewController>();
    std::vector<int> taps(3, 0);
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<Button>(Rect(10, 100 + 50 * i, 100, 40));
        if (i < 2)
            button->setTitle(std::string("更多"), ControlState::Normal);
        else
            button->setImage(Image::named("ico_back.png"), ControlState::Normal);
        button->addTarget([&taps, i](Control&) { ++taps[static_cast<std::size_t>(i)]; }, ControlEvent::TouchUpInside);
        screen->view()->addSubview(button);
    }
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    std::string out = console.execute("tap 更多");
    EXPECT_TRUE(has(out, "tap: 2 shown views read \"更多\"; took #1 (Button at @60,")) << out;
    out = console.execute("tap 更多 #2");
    EXPECT_FALSE(console.lastStepFailed()) << out;
    out = console.execute("tap 更多 #3");
    EXPECT_TRUE(has(out, "tap: 2 shown view(s) read \"更多\", not 3")) << out;
    out = console.execute("tap 更多 #0");
    EXPECT_TRUE(has(out, "tap: give #N from 1")) << out;
    console.execute("tap ico_back.png");
    EXPECT_FALSE(console.lastStepFailed());
    EXPECT_EQ(taps, (std::vector<int>{1, 1, 1}));
    EXPECT_TRUE(has(console.execute("show"), "title=\"更多\""));
    EXPECT_TRUE(has(console.execute("show"), " @60,"));
}

// `pick-photo` answers the open photo picker with the files' pictures; the one-photo picker takes one.
TEST_F(ConsoleTest, PickPhotoAnswersTheOpenPhotoPicker) {
    auto listener = std::make_shared<PickedPhotos>();
    auto [screen, picker] = screenAndPicker(listener);
    picker->setAllowsEditing(true);
    Console console(app);
    const std::string photo = Paths::resource("banner.png");
    std::string out = console.execute("pick-photo " + photo);
    EXPECT_TRUE(has(out, "pick-photo: no photo picker is open")) << out;
    ASSERT_TRUE(screen->presentViewController(picker, false));
    // It stands in for the phone's photos: the print says how to answer it, not that it is unfinished.
    out = console.execute("show");
    EXPECT_TRUE(has(out,
                    "note: ImagePickerController stands in for the phone's photos and shows none; choose one "
                    "with: pick-photo FILE (or back)"))
        << out;
    EXPECT_FALSE(has(out, "has no body yet")) << out;
    out = console.execute("pick-photo " + photo + " " + photo);
    EXPECT_TRUE(has(out, "pick-photo: the open picker takes at most 1 photo")) << out;
    out = console.execute("pick-photo " + photo);
    EXPECT_FALSE(console.lastStepFailed()) << out;
    ASSERT_EQ(listener->infos.size(), 1u);
    EXPECT_EQ(listener->infos[0].mediaType, ImagePickerController::kMediaTypeImage);
    ASSERT_TRUE(listener->infos[0].originalImage);
    EXPECT_EQ(listener->infos[0].editedImage, listener->infos[0].originalImage);
}

// A picked file stays on disk and is read when its picture is decoded; a pipe, which reads only once, is read
// whole when picked, so its picture has its pixels all the same.
TEST_F(ConsoleTest, PickPhotoReadsAPipeWhenPicked) {
    auto listener = std::make_shared<PickedPhotos>();
    auto [screen, picker] = screenAndPicker(listener);
    Console console(app);
    ASSERT_TRUE(screen->presentViewController(picker, false));
    std::ifstream in(Paths::resource("banner.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    TempFolder folder;
    const std::string pipe = folder.file("photo-pipe");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << bytes; });
    const std::string out = console.execute("pick-photo " + pipe);
    writer.join();
    EXPECT_FALSE(console.lastStepFailed()) << out;
    ASSERT_EQ(listener->infos.size(), 1u);
    ASSERT_TRUE(listener->infos[0].originalImage);
    EXPECT_TRUE(listener->infos[0].originalImage->hasPixels());
}

// A comment starts at a "#" that begins the line or has a blank on each side; "#话题#", "#2" and a last "#"
// are text.
TEST_F(ConsoleTest, ACommentIsAHashBetweenBlanksOrAtTheStartAndAnyOtherIsText) {
    const struct {
        const char* line;
        const char* kept;
    } cases[] = {
        {"# a whole line", ""},
        {"   # indented", "   "},
        {"wait-for 美食   # the home page has loaded", "wait-for 美食   "},
        {"tap 美食\t#\ttabbed", "tap 美食\t"},
        {"tap 美食 #", "tap 美食 #"},
        {"tap #", "tap #"},
        {"tap 美食 #\r", "tap 美食 #\r"},
        {"type a # b # c", "type a "},
        {"type #话题#", "type #话题#"},
        {"type 好吃#话题# 真不错", "type 好吃#话题# 真不错"},
        {"tap 更多 #2", "tap 更多 #2"},
        {"expect 共#3条", "expect 共#3条"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Console::withoutComment(c.line), c.kept);
    }
    // As typed: the topic is text, the trailing remark is not.
    auto screen = std::make_shared<ViewController>();
    auto field = std::make_shared<TextField>(Rect(10, 10, 200, 40));
    screen->view()->addSubview(field);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    EXPECT_EQ(console.execute("   # nothing to do"), "");
    EXPECT_FALSE(console.lastStepFailed());
    console.execute("type #话题# 好吃   # a topic and a word");
    EXPECT_FALSE(console.lastStepFailed());
    EXPECT_EQ(field->text(), "#话题# 好吃");
    EXPECT_TRUE(has(Console::help(), "comments:"));
}

// A screen that puts nothing on its view says so instead of printing a blank page.
TEST_F(ConsoleTest, ShowMarksAScreenWithNoBody) {
    auto screen = std::make_shared<ViewController>();
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    EXPECT_TRUE(has(console.execute("show"), "note: ViewController has no body yet"));
    screen->view()->addSubview(std::make_shared<Label>(Rect(10, 10, 100, 20)));
    EXPECT_FALSE(has(console.execute("show"), "has no body yet"));
}

// `wait-for` runs the loop until the text shows, and fails at its time-out when it does not.
TEST_F(ConsoleTest, WaitForRunsUntilTheTextIsShown) {
    auto screen = std::make_shared<ViewController>();
    auto label = std::make_shared<Label>(Rect(10, 100, 200, 40));
    label->setText("加载中");
    screen->view()->addSubview(label);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    RunLoop::main().post([label] { label->setText("已加载"); });
    std::string out = console.execute("wait-for 已加载");
    EXPECT_FALSE(console.lastStepFailed()) << out;
    EXPECT_TRUE(has(out, "wait-for: \"已加载\" is shown after")) << out;
    out = console.execute("wait-for 没有这样的文字 0.1");
    EXPECT_TRUE(has(out, "wait-for: \"没有这样的文字\" is not shown after 0.1 s")) << out;
    out = console.execute("wait-for 没有 4000");
    EXPECT_TRUE(console.lastStepFailed());
    EXPECT_TRUE(has(out, "wait-for: give the seconds to wait")) << out;
}

// `wait-gone` runs the loop until the text is no longer shown; a notice seen before does not hold it up, a
// text still shown at its time-out fails it.
TEST_F(ConsoleTest, WaitGoneRunsUntilTheTextIsNoLongerShown) {
    auto screen = std::make_shared<ViewController>();
    auto label = std::make_shared<Label>(Rect(10, 100, 200, 40));
    label->setText("请稍候");
    screen->view()->addSubview(label);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    RunLoop::main().post([label] { RunLoop::main().post([label] { label->setText("已完成"); }); });
    std::string out = console.execute("wait-gone 请稍候");
    EXPECT_FALSE(console.lastStepFailed()) << out;
    EXPECT_TRUE(has(out, "wait-gone: \"请稍候\" is not shown after")) << out;
    EXPECT_TRUE(has(out, "text=\"已完成\"")) << out;
    out = console.execute("wait-gone 已完成 0.1");
    EXPECT_TRUE(console.lastStepFailed());
    EXPECT_TRUE(has(out, "wait-gone: \"已完成\" is still shown after 0.1 s")) << out;
    for (const char* wrong : {"wait-gone", "wait-gone 已完成 -1"}) {
        out = console.execute(wrong);
        EXPECT_TRUE(console.lastStepFailed()) << wrong;
        EXPECT_TRUE(has(out, "wait-gone: give the")) << out;
    }
}

// A toast on the window over the screen (as the affiliate screens and the withdrawal give them) is printed
// after the screen, before alerts; `expect` and `wait-for` find it while it shows.
TEST_F(ConsoleTest, ViewsOnTheWindowOverTheScreenArePrintedAfterItAndFound) {
    auto screen = std::make_shared<ViewController>();
    auto label = std::make_shared<Label>(Rect(10, 100, 200, 40));
    label->setText("提现金额");
    screen->view()->addSubview(label);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    EXPECT_FALSE(has(console.execute("show"), "over the screen:"));
    NorviMessage::alertMesssageNoBtn("恭喜您，提现成功！", window());
    auto alert =
        std::make_shared<AlertView>(std::string("提示"), std::string("请稍候"), std::weak_ptr<AlertViewDelegate>(),
                                    std::string("确定"), std::vector<std::string>{});
    alert->show();
    const std::string out = console.execute("show");
    const auto body = out.find("text=\"提现金额\"");
    const auto over = out.find("over the screen:\n  ProgressHUD (0, 0, 320, 568) text label=\"恭喜您，提现成功！\"");
    const auto alertLine = out.find("AlertView");
    ASSERT_NE(body, std::string::npos) << out;
    ASSERT_NE(over, std::string::npos) << out;
    ASSERT_NE(alertLine, std::string::npos) << out;
    EXPECT_LT(body, over) << out;
    EXPECT_LT(over, alertLine) << out;
    runSteps(console, {{"expect 恭喜您，提现成功！", ""}, {"wait-for 恭喜您，提现成功！ 0.1", ""}, {"alert 0", ""}});
    // Its time runs out: it leaves the print.
    advance(2.5);
    EXPECT_FALSE(has(console.execute("show"), "恭喜您"));
}

// A toast shown and hidden while the app runs between two looks (a reply shows it, its time runs out before
// the next print) is still found by the wait-for that was waiting, and told by the command that acted.
TEST_F(ConsoleTest, ANoticeThatCameAndWentIsFoundUntilTheNextCommandThatActs) {
    auto screen = std::make_shared<ViewController>();
    // Each button shows its toast in one batch of posted work and hides it in the next.
    auto toastButton = [&](const char* title, const char* toast, bool onWindow, double y) {
        auto button = std::make_shared<Button>(Rect(10, y, 200, 40));
        button->setTitle(std::string(title), ControlState::Normal);
        std::weak_ptr<View> host = onWindow ? std::static_pointer_cast<View>(window()) : screen->view();
        button->addTarget(
            [host, toast = std::string(toast)](Control&) {
                RunLoop::main().post([host, toast] {
                    auto view = host.lock();
                    NorviMessage::alertMesssageNoBtn(toast, view);
                    RunLoop::main().post([view] { ProgressHUD::hideHUDForView(view, true); });
                });
            },
            ControlEvent::TouchUpInside);
        screen->view()->addSubview(button);
    };
    toastButton("提 交", "恭喜您，提现成功！", true, 100);
    toastButton("收藏", "收藏成功", false, 150);
    auto quiet = std::make_shared<Button>(Rect(10, 200, 200, 40));
    quiet->setTitle(std::string("别的"), ControlState::Normal);
    screen->view()->addSubview(quiet);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);

    // Shown and gone while the tap settled: told before the screen, found by what follows.
    std::string out = console.execute("tap 提 交");
    EXPECT_TRUE(has(out, "shown and gone: ProgressHUD (0, 0, 320, 568) text label=\"恭喜您，提现成功！\"")) << out;
    EXPECT_FALSE(has(out.substr(out.find("screen:")), "恭喜您")) << out;
    runSteps(console, {{"wait-for 恭喜您，提现成功！ 0.1", ""},
                       {"expect 恭喜您，提现成功！", ""},
                       {"expect-not 恭喜您，提现成功！", ""},
                       {"show", ""},
                       {"wait-for 恭喜您，提现成功！ 0.1", ""}});
    // Told once: the next print does not repeat it.
    EXPECT_FALSE(has(console.execute("show"), "shown and gone"));
    // A command that acts starts afresh.
    runSteps(console, {{"tap 别的", ""}, {"wait-for 恭喜您，提现成功！ 0.1", "is not shown after 0.1 s"}});

    // Shown and gone while wait-for waited: found, and said to be gone.
    RunLoop::main().post([this] {
        auto view = std::static_pointer_cast<View>(window());
        RunLoop::main().post([view] {
            NorviMessage::alertMesssageNoBtn("恭喜您，提现成功！", view);
            RunLoop::main().post([view] { ProgressHUD::hideHUDForView(view, true); });
        });
    });
    out = console.execute("wait-for 恭喜您，提现成功！ 2");
    EXPECT_FALSE(console.lastStepFailed()) << out;
    EXPECT_TRUE(has(out, "wait-for: \"恭喜您，提现成功！\" was shown (a notice, gone again) after")) << out;
    // A toast on the screen itself is told the same way.
    out = console.execute("tap 收藏");
    EXPECT_TRUE(has(out, "shown and gone: ProgressHUD (0, 0, 320, 504) text label=\"收藏成功\"")) << out;
    runSteps(console, {{"wait-for 收藏成功 0.1", ""}});
}

// A toast still up from before an action is not that action's outcome: once gone, wait-for no longer finds it.
TEST_F(ConsoleTest, ANoticeShownBeforeTheActionIsNotItsOutcome) {
    showButtonScreen("提 交");
    Console console(app);
    NorviMessage::alertMesssageNoBtn("请输入验证码", window());
    runSteps(console, {{"tap 提 交", ""}, {"wait-for label=\"请输入验证码\" 0.1", ""}});
    advance(2.5);
    const std::string out = console.execute("show");
    EXPECT_FALSE(has(out, "shown and gone")) << out;
    runSteps(console,
             {{"wait-for label=\"请输入验证码\" 0.1", "is not shown after 0.1 s"}, {"expect-not 请输入验证码", ""}});
}

// A bare spinner that comes and goes with a request tells nothing: it is not told as gone.
TEST_F(ConsoleTest, ASpinnerWithoutTextIsNotToldAsANotice) {
    showButtonScreen("保存", [](const std::shared_ptr<View>& view) {
        ProgressHUD::showHUDAddedTo(view, true)->setRemoveFromSuperViewOnHide(true);
        RunLoop::main().post([view] { ProgressHUD::hideHUDForView(view, true); });
    });
    Console console(app);
    const std::string out = console.execute("tap 保存");
    EXPECT_FALSE(console.lastStepFailed()) << out;
    EXPECT_FALSE(has(out, "shown and gone")) << out;
}

// A screen that shows its notice on its own view as it leaves (signed in, registered, a rated comment
// published, an address saved) takes the notice off the screen before any look: it is still told as shown
// and gone, and found by wait-for, however the screen left, whether it left while the tap settled or while
// wait-for waited, and though the screen itself is gone.
TEST_F(ConsoleTest, ANoticeOfAScreenThatLeavesIsToldAndFound) {
    enum class Leaves { Pops, ClosesItsStack, ClosesItself };
    struct Case {
        const char* notice;
        Leaves leaves;
        bool whileWaiting;  // it leaves as wait-for waits (a timer after the reply), not as the tap settles
    } cases[] = {
        {"登录成功！", Leaves::ClosesItsStack, true},  // the sign-in screen, presented in a stack of its own
        {"注册成功！", Leaves::ClosesItsStack, false},
        {"登录成功!", Leaves::ClosesItself, false},  // the phone sign-in
        {"点评成功，感谢您的分享", Leaves::Pops, false},
        {"更新成功", Leaves::Pops, true},  // the address form
    };
    auto home = std::make_shared<ViewController>();
    auto nav = showInNavigation(home);
    app->setWindow(window());
    Console console(app);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        auto leaving = std::make_shared<ViewController>();
        auto done = std::make_shared<Button>(Rect(10, 100, 200, 40));
        done->setTitle(std::string("完成"), ControlState::Normal);
        leaving->view()->addSubview(done);
        std::weak_ptr<ViewController> weak = leaving;
        auto leave = [weak, c] {
            auto screen = weak.lock();
            if (!screen) return;
            NorviMessage::alertMesssageNoBtn(c.notice, screen->view());
            if (c.leaves == Leaves::Pops) screen->navigationController()->popViewControllerAnimated(true);
            if (c.leaves == Leaves::ClosesItsStack) screen->navigationController()->dismissViewController(true);
            if (c.leaves == Leaves::ClosesItself) screen->dismissViewController(true);
        };
        if (!c.whileWaiting)
            done->addTarget([leave](Control&) { RunLoop::main().post(leave); }, ControlEvent::TouchUpInside);
        if (c.leaves == Leaves::Pops)
            nav->pushViewController(leaving, false);
        else if (c.leaves == Leaves::ClosesItsStack)
            ASSERT_TRUE(home->presentViewController(NavigationController::withRoot(leaving), false));
        else
            ASSERT_TRUE(home->presentViewController(leaving, false));
        leaving.reset();
        const std::string notice = "text label=\"" + std::string(c.notice) + "\"";

        std::string out = console.execute("tap 完成");
        EXPECT_FALSE(console.lastStepFailed()) << out;
        if (c.whileWaiting) {
            EXPECT_FALSE(has(out, c.notice)) << out;
            RunLoop::main().post(leave);
            out = console.execute(std::string("wait-for ") + c.notice + " 2");
            EXPECT_TRUE(has(out, "was shown (a notice, gone again)")) << out;
        } else {
            EXPECT_TRUE(has(out, "shown and gone: ProgressHUD (0, 0, 320, ")) << out;
            EXPECT_TRUE(has(out, notice)) << out;
            out = console.execute(std::string("wait-for ") + c.notice + " 0.1");
        }
        EXPECT_FALSE(console.lastStepFailed()) << out;
        EXPECT_EQ(console.execute("show").find("shown and gone"), std::string::npos);  // told once
        runSteps(console, {{"expect-not 完成", ""}});
        advance(3);  // the notices' time runs out
        EXPECT_EQ(weak.lock(), nullptr);
    }
}

// A notice whose words change while it shows is told as it read at each look (a mode set after its label
// counts), each reading once; the same notice shown again after the next command that acts counts afresh.
TEST_F(ConsoleTest, ANoticeThatChangesWhileShownIsToldOnce) {
    showButtonScreen("上传", [](const std::shared_ptr<View>& view) {
        auto hud = ProgressHUD::showHUDAddedTo(view, true);
        hud->setLabelText("上传中");
        hud->setMode(ProgressHUD::Mode::Text);  // after its label: the notice reads as it shows
        hud->setRemoveFromSuperViewOnHide(true);
        RunLoop::main().post([hud] {
            hud->setDetailsLabelText("1/2");
            RunLoop::main().post([hud] { hud->hide(false); });
        });
    });
    Console console(app);
    const std::string out = console.execute("tap 上传");
    EXPECT_TRUE(has(out, "shown and gone: ProgressHUD (0, 0, 320, 504) text label=\"上传中\"\n")) << out;
    EXPECT_TRUE(has(out, "shown and gone: ProgressHUD (0, 0, 320, 504) text label=\"上传中\" details=\"1/2\"\n"))
        << out;
    EXPECT_FALSE(has(out, "spinner")) << out;
    runSteps(console, {{"wait-for 1/2 0.1", ""}, {"tap 上传", ""}, {"wait-for 上传中 0.1", ""}});
}

// A finger reaches the dock only where a person sees it: while a pushed screen has moved it off the screen,
// a screen presented over the shell covers it or it is hidden, `tab` fails with the reason and taps nothing;
// gone back (or shown again), it takes the tap.
TEST_F(ConsoleTest, TabFailsWhileTheDockIsHiddenOrCoveredAndWorksAfterBack) {
    TestServer server;
    server.setDataDir(NORVI_SAMPLE_DATA_DIR);
    useServer(server.domain());
    // The sample pictures are not the point: they fail at once rather than keep each command settling.
    ImageLoader::shared().setNetworkKind(NetworkKind::None);
    auto shell = std::make_shared<MainController>();
    showAsRoot(shell);
    app->setWindow(window());
    Console console(app);
    auto homeStack = std::dynamic_pointer_cast<NavigationController>(shell->childViewControllers().at(0));
    ASSERT_TRUE(homeStack);
    enum class Hider { Pushed, Presented, HiddenDock };
    const struct Case {
        Hider hider;
        const char* failure;
    } cases[] = {
        {Hider::Pushed, "tab: the dock is hidden under ViewController; go back first"},
        {Hider::Presented,
         "tab: the dock is covered by ViewController, presented over the shell; close it with back first"},
        {Hider::HiddenDock, "tab: the dock is hidden on HomeController"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        auto screen = std::make_shared<ViewController>();
        if (c.hider == Hider::Pushed) homeStack->pushViewController(screen, false);
        if (c.hider == Hider::Presented) {
            ASSERT_TRUE(homeStack->topViewController()->presentViewController(screen, false));
        }
        if (c.hider == Hider::HiddenDock) shell->dock()->setHidden(true);
        std::string out = console.execute("tab 5");
        EXPECT_TRUE(console.lastStepFailed()) << out;
        EXPECT_EQ(console.lastFailure(), c.failure);
        EXPECT_EQ(shell->dock()->selectedIndex(), 0);
        if (c.hider == Hider::HiddenDock)
            shell->dock()->setHidden(false);
        else
            runSteps(console, {{"back", ""}});
        runSteps(console, {{"tab 5", ""}});
        EXPECT_EQ(shell->dock()->selectedIndex(), 4);
        runSteps(console, {{"tab 1", ""}});
    }
}

class UnionPayResults : public UnionPayDelegate {
public:
    void unionPayResult(const std::string& result) override { results.push_back(result); }
    std::vector<std::string> results;
};

// A pay button's hand-off prints one line naming what was handed over and how to come back; the answers
// reach the screen that paid: the UnionPay result through `unionpay`, WeChat's through its return address.
TEST_F(ConsoleTest, HandOffsSayHowToComeBackAndTheAnswersReachThePayer) {
    auto screen = std::make_shared<ViewController>();
    auto results = std::make_shared<UnionPayResults>();
    const char* const titles[] = {"支付宝", "微信支付", "银联支付"};
    for (int i = 0; i < 3; ++i) {
        auto button = std::make_shared<Button>(Rect(10, 100 + 50 * i, 200, 40));
        button->setTitle(std::string(titles[i]), ControlState::Normal);
        button->addTarget(
            [i, weakScreen = std::weak_ptr<ViewController>(screen), results](Control&) {
                if (i == 0) Alipay::shared().processOrder("out_trade_no=\"201612141001\"", "norvi", {});
                if (i == 1) {
                    WeChatPayRequest request;
                    request.prepayId = "wx-prepay-1";
                    WeChat::shared().sendPayReq(request);
                }
                if (i == 2) UnionPay::shared().startPay("tn-42", "00", weakScreen.lock(), results);
            },
            ControlEvent::TouchUpInside);
        screen->view()->addSubview(button);
    }
    showInNavigation(screen);
    app->setWindow(window());
    WeChat::shared().registerApp("wxsample", "norvi");
    Console console(app);

    std::string out = console.execute("tap 支付宝");
    EXPECT_TRUE(has(out,
                    "hand-off: the Alipay app has the order \"out_trade_no=\"201612141001\"\"; come back paid with: "
                    "open norvi://safepay/?resultStatus=9000&result=out_trade_no%3D%22201612141001%22"))
        << out;
    out = console.execute("tap 微信支付");
    EXPECT_TRUE(has(out,
                    "hand-off: the WeChat app has the payment \"wx-prepay-1\"; come back paid with: open "
                    "wxsample://pay/?returnKey=&ret=0"))
        << out;
    out = console.execute("open wxsample://pay/?returnKey=&ret=-2");
    EXPECT_TRUE(has(out, "text=\"用户取消\"") || has(out, "用户取消")) << out;
    console.execute("alert 0");
    // Registered under no id, the app can take no return: the line says so rather than offer one.
    WeChat::shared().registerApp("", "norvi");
    out = console.execute("tap 微信支付");
    EXPECT_TRUE(has(out,
                    "hand-off: the WeChat app has the payment \"wx-prepay-1\"; no return can reach the app: it "
                    "registered no WeChat app id (weixin_appId in the settings file)"))
        << out;
    WeChat::shared().registerApp("wxsample", "norvi");
    out = console.execute("open wxsample://pay/?returnKey=&ret=-2");
    EXPECT_TRUE(has(out, "text=\"用户取消\"") || has(out, "用户取消")) << out;
    console.execute("alert 0");
    out = console.execute("tap 银联支付");
    EXPECT_TRUE(has(out, "hand-off: the UnionPay plug-in has the transaction \"tn-42\"; answer with: unionpay success"))
        << out;
    out = console.execute("unionpay success");
    EXPECT_FALSE(console.lastStepFailed()) << out;
    EXPECT_EQ(results->results, (std::vector<std::string>{"success"}));
    out = console.execute("unionpay fail");
    EXPECT_TRUE(has(out, "unionpay: no UnionPay payment is open")) << out;
}

class ShareAnswers : public ShareSheetDelegate {
public:
    bool shareSheetSharesAtOnce() override { return true; }
    void shareDidFinish(const ShareResponse& response) override { responses.push_back(response); }
    std::vector<ShareResponse> responses;
};

// A share sheet prints its hand-off line (text, link, picture, targets) and covers the screen until `share`
// answers it: sent to one of its targets (the sheet's notice follows), failed or cancelled.
TEST_F(ConsoleTest, AShareSheetIsHandedOffAndAnsweredWithShare) {
    auto screen = std::make_shared<ViewController>();
    auto answers = std::make_shared<ShareAnswers>();
    auto button = std::make_shared<Button>(Rect(10, 100, 100, 40));
    button->setTitle(std::string("分享"), ControlState::Normal);
    std::weak_ptr<ViewController> weakScreen = screen;
    button->addTarget(
        [weakScreen, answers](Control&) {
            ShareService::shared().setWeChat("", "", "http://shop.test/goods/5");
            ShareService::shared().presentShareSheet(weakScreen.lock(), "um", "好物", nullptr, {"qq", "sms"}, answers);
        },
        ControlEvent::TouchUpInside);
    screen->view()->addSubview(button);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);

    runSteps(console, {{"share qq", "share: no share sheet is open"}});
    std::string out = console.execute("tap 分享");
    EXPECT_TRUE(
        has(out,
            "hand-off: the share sheet offers the text \"好物\", the link http://shop.test/goods/5, no picture, "
            "to qq, sms; answer with: share TARGET (sent there), share fail or share cancel\n"))
        << out;
    EXPECT_TRUE(has(out, "share sheet: the text \"好物\"")) << out;
    runSteps(console, {
                          {"tap 分享", "tap: the share sheet is open; answer it with share TARGET"},
                          {"back", "back: the share sheet is open"},
                          {"share", "share: give the target"},
                          {"share wxsession", "share: the sheet offers qq, sms, not wxsession"},
                          {"share sms", ""},
                          {"wait-for 分享成功 0.1", ""},
                          {"expect-not share sheet:", ""},
                          {"tap 分享", ""},
                          {"share cancel", ""},
                          {"tap 分享", ""},
                          {"share fail", ""},
                          {"share cancel", "share: no share sheet is open"},
                      });
    ASSERT_EQ(answers->responses.size(), 3u);
    EXPECT_EQ(answers->responses[0].responseCode, ShareResponse::kSuccess);
    ASSERT_EQ(answers->responses[0].data.size(), 1u);
    EXPECT_EQ(answers->responses[0].data[0].first, "sms");
    EXPECT_EQ(answers->responses[1].responseCode, ShareResponse::kCancelled);
    EXPECT_EQ(answers->responses[2].responseCode, ShareResponse::kFailed);
    EXPECT_TRUE(has(Console::help(), "share TARGET|fail|cancel"));
    advance(ShareService::kFinishNoticeSeconds + 1);  // the notices go
}

// An Alipay return is read on the road whose answer is the QQ service's, so the handler answers no even when
// the return paid the order and the page changed: `open` tells what the app did with the return, not "nothing
// changed"; an address nothing takes still says so.
TEST_F(ConsoleTest, OpenTellsWhatAnAlipayReturnDidThoughTheHandlerAnswersNo) {
    auto screen = std::make_shared<ViewController>();
    auto state = std::make_shared<Label>(Rect(10, 100, 200, 40));
    state->setText("请在30分钟内完成支付");
    screen->view()->addSubview(state);
    showInNavigation(screen);
    app->setWindow(window());
    std::vector<std::string> asked;
    auto token =
        NotificationCenter::defaultCenter().addObserver(this, "check_order_status", [&](const Notification& n) {
            asked.push_back(n.object.value_or(""));
            state->setText("支付成功");
        });
    Console console(app);
    const struct {
        const char* url;
        std::string said;
        bool saysNothingChanged;
    } cases[] = {
        {"norvi://safepay/?resultStatus=9000&result=partner%3D%222088%22%26out_trade_no%3D%22201612141001%22&memo=",
         "open: the app read the Alipay return (resultStatus 9000), and changed what the screen shows; its handler "
         "answered no, the QQ service's answer for an address not its own",
         false},
        {"norvi://safepay/?resultStatus=6001&result=&memo=%E7%94%A8%E6%88%B7%E4%B8%AD%E9%80%94%E5%8F%96%E6%B6%88",
         "open: the app read the Alipay return (resultStatus 6001), and showed an alert", false},
        {"elsewhere://somewhere", "open: the app's handler answered no, and nothing changed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const std::string out = console.execute(std::string("open ") + c.url);
        EXPECT_FALSE(console.lastStepFailed()) << out;
        EXPECT_TRUE(has(out, c.said)) << out;
        EXPECT_EQ(has(out, "nothing changed"), c.saysNothingChanged) << out;
        if (!AlertView::visibleAlerts().empty()) console.execute("alert 0");
    }
    EXPECT_EQ(asked, (std::vector<std::string>{"201612141001"}));
    NotificationCenter::defaultCenter().removeObserver(token);
}

// A page loaded from text prints the first lines a person reads on it under its web view, so `wait-for`
// and `expect` find them; a long page says how many lines it has.
TEST_F(ConsoleTest, AWebViewShowingAPageFromTextPrintsItsText) {
    auto screen = std::make_shared<ViewController>();
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    screen->view()->addSubview(web);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    web->loadHTMLString("<h3>积分到账提醒</h3><p>您的 200 积分已到账&#xff0c;可在积分商城兑换礼品。</p>");
    advance(web->loadDuration());
    std::string out = console.execute("show");
    EXPECT_TRUE(has(out, "    WebView (0, 0, 320, 400) html=101 bytes\n      page: 积分到账提醒\n      page: 您的 200"))
        << out;
    runSteps(console, {{"wait-for 您的 200 积分已到账，可在积分商城兑换礼品。 0.1", ""}, {"expect 积分到账提醒", ""}});
    std::string longPage;
    for (int i = 1; i <= 12; ++i) longPage += "<p>第" + std::to_string(i) + "行</p>";
    web->loadHTMLString(longPage);
    advance(web->loadDuration());
    out = console.execute("show");
    EXPECT_TRUE(has(out, "page: 第8行\n")) << out;
    EXPECT_FALSE(has(out, "第9行")) << out;
    EXPECT_TRUE(has(out, "page: … (12 lines in all)")) << out;
    // A page at an address is fetched by no one here: it has no text to print.
    web->loadRequest("http://127.0.0.1/page.html");
    advance(web->loadDuration());
    out = console.execute("show");
    EXPECT_TRUE(has(out, "url=http://127.0.0.1/page.html")) << out;
    EXPECT_FALSE(has(out, "page:")) << out;
}

// A rich-text label (a share's or a comment's text) is reached by its text, whole or in part, as a plain
// label is: the finger lands on it and the control beneath takes the tap.
TEST_F(ConsoleTest, ATapReachesARichTextLabelByItsText) {
    auto screen = std::make_shared<ViewController>();
    int taps = 0;
    auto row = std::make_shared<Button>(Rect(0, 100, 320, 60));
    row->addTarget([&](Control&) { ++taps; }, ControlEvent::TouchUpInside);
    auto text = std::make_shared<RichTextLabel>(Rect(10, 110, 300, 40));
    text->setText(StyledText("这家火锅我也去过，毛肚很新鲜。#周末去哪儿#"));
    screen->view()->addSubview(row);
    screen->view()->addSubview(text);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    runSteps(console, {
                          {"tap 这家火锅我也去过，毛肚很新鲜。#周末去哪儿#", ""},
                          {"tap 毛肚很新鲜", ""},
                          {"tap 羊肉", "tap: nothing shown reads \"羊肉\""},
                      });
    EXPECT_EQ(taps, 2);
}

// A command settles only once the photo library has answered: a large photo is fitted away from the main loop,
// and the command that asked for it prints the screen after its arrival.
TEST_F(ConsoleTest, ACommandWaitsForThePhotoLibraryToFitWhatItAskedFor) {
    auto screen = std::make_shared<ViewController>();
    auto arrived = std::make_shared<Label>(Rect(10, 200, 300, 40));
    arrived->setText("等待照片");
    auto button = std::make_shared<Button>(Rect(10, 100, 100, 40));
    button->setTitle(std::string("选照片"), ControlState::Normal);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(3000) * 2000 * 4, 200);
    const std::string asset = PhotoLibrary::shared().addPhoto(Image::withPixels(3000, 2000, std::move(rgba)));
    std::weak_ptr<Label> weakLabel = arrived;
    button->addTarget(
        [asset, weakLabel](Control&) {
            PhotoLibrary::shared().assetForURL(
                asset,
                [weakLabel](const std::shared_ptr<Image>& image) {
                    if (auto label = weakLabel.lock())
                        label->setText("照片 " + std::to_string(image->pixelWidth()) + "x" +
                                       std::to_string(image->pixelHeight()));
                },
                [] {});
        },
        ControlEvent::TouchUpInside);
    screen->view()->addSubview(button);
    screen->view()->addSubview(arrived);
    showInNavigation(screen);
    app->setWindow(window());
    Console console(app);
    const std::string out = console.execute("tap 选照片");
    EXPECT_TRUE(has(out, "text=\"照片 640x427\"")) << out;
    PhotoLibrary::shared().resetForTesting();
}

}  // namespace
}  // namespace norvi
