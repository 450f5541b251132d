/*
 * Drives the app from typed command lines. execute strips a comment and splits the command word
 * from its argument. It refuses screen-touching commands while an alert, action sheet or share
 * sheet is open, runs one handler, then lets the main loop settle and prints the screen. Handlers
 * report trouble through fail, which sets the failed flag and keeps the note's first line for
 * lastFailure. Settling and the waits turn the run loop in short slices and look for notices as
 * they go, so toasts and overlays that come and go between prints can still be found by wait-for
 * and expect.
 */
#include "Console.h"

#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ConsoleScreens.h"
#include "ConsoleText.h"
#include "core/AppDelegate.h"
#include "core/DockItem.h"
#include "core/MainController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocationService.h"
#include "platform/services/PhotoLibrary.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/services/RouteSearch.h"
#include "platform/services/SampleRoutes.h"
#include "platform/services/ScannerCamera.h"
#include "platform/services/ShareService.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/MapView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoPicker.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

// Strips spaces, tabs, CR and LF from both ends, so "  tap x \r" becomes "tap x"; an empty or
// all-blank string gives "".
std::string trimLine(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// A finite number written whole ("nan", "inf" and trailing letters refused).
bool parseFinite(const std::string& text, double& out) {
    // Needed because strtod on "" consumes nothing and leaves end on the terminating nul, which
    // would otherwise pass "" as 0.
    if (text.empty()) return false;
    char* end = nullptr;
    // Reset so that ERANGE afterwards can only come from this call.
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // Passes only when strtod consumed every character, so "3x" and "3 " fail while a leading
    // blank is skipped by strtod; isfinite refuses "nan" and "inf", and ERANGE refuses an overflow
    // such as "1e999".
    return end && *end == '\0' && errno != ERANGE && std::isfinite(out);
}

bool parseWhole(const std::string& text, int& out) {
    double d = 0;
    // Only whole values within ±1e6 pass, so the cast to int cannot overflow; "2", "2.0" and "2e0"
    // all give 2, while "2.5" and "-3000000" fail.
    if (!parseFinite(text, d) || d != std::floor(d) || std::fabs(d) > 1e6) return false;
    out = static_cast<int>(d);
    return true;
}

bool parseTwo(const std::string& args, double& a, double& b) {
    std::istringstream in(args);
    std::string first, second, extra;
    // Exactly two blank-separated words, each a finite number: "3 4" gives a = 3 and b = 4, while
    // "3" fails the first extraction and "3 4 5" fails because the third word extracts into extra.
    return (in >> first >> second) && !(in >> extra) && parseFinite(first, a) && parseFinite(second, b);
}

// The console's geocoder knows the centres of the sample server's cities, so `locate` there finds a city.
void answerSampleCityCentres() {
    // One sample city centre: its coordinates and the address parts the geocoder answers there.
    struct Centre {
        double lat, lng;
        const char *city, *district, *street;
    };
    static const Centre centres[] = {
        {39.9042, 116.4074, "北京市", "东城区", "东长安街"}, {31.2304, 121.4737, "上海市", "黄浦区", "南京东路"},
        {26.0745, 119.2965, "福州市", "鼓楼区", "五四路"},   {24.4798, 118.0894, "厦门市", "思明区", "中山路"},
        {23.1291, 113.2644, "广州市", "越秀区", "北京路"},   {30.2741, 120.1551, "杭州市", "上城区", "延安路"},
    };
    // Each centre becomes a fixed answer of the shared geocoder: the full address is the four
    // parts joined without separators, and the detail holds the same parts field by field.
    auto& geocoder = ReverseGeocoder::shared();
    for (const auto& c : centres) {
        AddressComponent detail;
        detail.city = c.city;
        detail.district = c.district;
        detail.streetName = c.street;
        detail.streetNumber = "1号";
        geocoder.setAnswer(c.lat, c.lng, std::string(c.city) + c.district + c.street + "1号", detail);
    }
}

}  // namespace

// Registers the sample geocoder answers and the sample route rule with shared services, then
// subscribes to progress overlay text so that heard() sees each overlay's words as they are set.
Console::Console(std::shared_ptr<AppDelegate> app) : app_(std::move(app)) {
    answerSampleCityCentres();
    RouteSearch::setRule(SampleRoutes::answer);
    // The observer captures this, which is why copying is deleted and the destructor must remove
    // it by its token.
    hudObserver_ = ProgressHUD::addTextObserver([this](const ProgressHUD& hud) { heard(hud); });
}

// Removing the observer here keeps the overlay from calling into a destroyed console.
Console::~Console() { ProgressHUD::removeTextObserver(hudObserver_); }

// The reference printed by help and after an unknown command; its comment rule is the one
// withoutComment applies, and its list of refused commands matches coveredByModal.
const char* Console::help() {
    return "commands:\n"
           "  show                 print the shown screen again (each control with its window centre @x,y)\n"
           "  tap TEXT [#N]        tap with a finger on the centre of the text: a button title, a text field or\n"
           "                       text box by its text, its placeholder or the label beside it (it starts\n"
           "                       editing), a button's picture (NAME.png), a bar item, a label (a rich-text one\n"
           "                       too); #N takes the Nth of several matches (1 is the first); a shown map pin\n"
           "                       by its title\n"
           "  tapat X Y            tap the window point X, Y (pictures without text)\n"
           "  type TEXT            type at the end of the text field or text box being edited\n"
           "  clear                empty the text field or text box being edited\n"
           "  pick COLUMN ROW      turn the shown picker's column (0 is the first) to the row (its number, 0 is\n"
           "                       the first, or its text)\n"
           "  back                 pop the shown navigation stack, or close what is presented\n"
           "  tab N                tap tab N of the shell's dock, 1 (home) to 5 (cart); fails while the shown\n"
           "                       screen hides the dock or a screen presented over the shell covers it\n"
           "  alert N              tap button N (0 is the first) of the newest alert\n"
           "  sheet N              tap button N (0 is the first) of the newest action sheet\n"
           "  scroll DX DY         drag the first shown map or scrolling view by DX, DY points\n"
           "  pull                 pull down the first shown list that refreshes\n"
           "  pull up              pull up the first shown list that pages (its next page loads)\n"
           "  wait SECONDS         let the app run for that long (0 to 3600)\n"
           "  wait-for TEXT [SECONDS]  let the app run until TEXT is on the shown screen, or in a notice (a toast)\n"
           "                       shown since the last command that acted, though gone again (at most\n"
           "                       SECONDS, 10 by default; a TEXT that ends in a number needs the SECONDS after it)\n"
           "  wait-gone TEXT [SECONDS]  let the app run until TEXT is no longer on the shown screen (a notice that\n"
           "                       hides by itself, a menu that folds away; at most SECONDS, 10 by default)\n"
           "  open URL             hand the app an address, as another app returning to it would\n"
           "  pick-photo FILE...   choose the picture files in the open photo picker (a script's relative\n"
           "                       FILE is read from the script's folder, as for scan)\n"
           "  sign-in ok [USID [NAME]] | sign-in fail | sign-in cancel\n"
           "                       end the open QQ or Sina sign-in\n"
           "  unionpay success|fail|cancel  end the open UnionPay payment\n"
           "  share TARGET|fail|cancel  end the open share sheet: sent to TARGET (one of the targets its hand-off\n"
           "                       line names, e.g. qq, sms), failed, or cancelled\n"
           "  locate LAT LNG       move the phone to that place\n"
           "  scan FILE            hold the picture file in front of the running scanner camera\n"
           "  screen NAME          push a new screen of that class on the shown stack "
           "(DistributionShopGoodsController,\n"
           "                       ShareDetailController, MyMsgController, ...), or present ShareController in a\n"
           "                       stack of its own: screens no sample road reaches (README lists them)\n"
           "  expect TEXT          fail unless TEXT is on the shown screen (or in the last command's lines, or in\n"
           "                       a notice shown since the last command that acted)\n"
           "  expect-not TEXT      fail when TEXT is on the shown screen\n"
           "  help                 this list\n"
           "  quit                 end the program\n"
           "comments: a \"#\" that begins the line, or that has a blank before and after it (\"tap 美食   # why\"),\n"
           "  starts a comment to the line's end; any other \"#\" is text (\"type #话题#\", \"tap 更多 #2\", \"tap "
           "#\")\n"
           "After the screen come the views over it (toasts, progress overlays), then alerts and action sheets;\n"
           "a notice that came and went while the app ran is told as \"shown and gone: ...\".\n"
           "While an alert, an action sheet or the share sheet is open, tap, tapat, type, clear, pick, scroll, pull,\n"
           "back and tab fail: answer it first with alert N, sheet N or share.\n";
}

// True while any shown web view under the top screen's view is loading; false when there is no top
// screen. execute uses it to grant extra time after settling.
bool Console::webPageLoading() const {
    auto root = screenView();
    if (!root) return false;
    return static_cast<bool>(ConsoleText::findShown<WebView>(root, *root, [](WebView& w) { return w.isLoading(); }));
}

// Looks for notices first, then gives the loop one short turn so work the command just posted can
// start. It keeps turning in 20 ms slices while posted work, requests or photos being fitted
// remain, up to the deadline. A nonzero result means it gave up: with a 5 s deadline and 2
// requests still open, it answers 2.
int Console::settle(double maxSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    auto& loop = RunLoop::main();
    noteNotices();
    // Turns unconditionally, so even an app that looks idle gets one turn before the busy check.
    turn(0.01);
    while (std::chrono::steady_clock::now() < deadline) {
        bool busy = loop.pendingPostedCount() > 0 || HttpClient::shared().inFlightCount() > 0 ||
                    PhotoLibrary::shared().photosBeingFitted() > 0;
        // Stops as soon as nothing is queued, in flight or being fitted, without waiting out the
        // deadline.
        if (!busy) break;
        turn(0.02);
    }
    // Runs the posted work the last turn may have queued and looks at notices after it.
    drainNoting();
    return static_cast<int>(HttpClient::shared().inFlightCount());
}

// Turns the loop for the full real time whether or not the app is busy, each turn at most 50 ms
// and never past the deadline: 0.12 s gives turns of up to 0.05, 0.05 and 0.02. A zero or negative
// time runs no turn but still drains.
void Console::runFor(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true) {
        double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        turn(std::min(left, 0.05));
    }
    drainNoting();
}

// The window's top modal controller, the one presented last; null without an app or a window.
std::shared_ptr<ViewController> Console::topScreen() const {
    auto window = app_ ? app_->window() : nullptr;
    return window ? window->topModalViewController() : nullptr;
}

// A picker presented inside a navigation stack counts when it is that stack's top controller.
std::shared_ptr<PhotoPicker> Console::openPhotoPicker() const {
    auto top = topScreen();
    if (auto stack = std::dynamic_pointer_cast<NavigationController>(top)) top = stack->topViewController();
    return std::dynamic_pointer_cast<PhotoPicker>(top);
}

// The window's visible controller, which can lie inside the top screen's stack; null without an
// app or window.
std::shared_ptr<ViewController> Console::visibleScreen() const {
    auto window = app_ ? app_->window() : nullptr;
    return window ? window->visibleViewController() : nullptr;
}

// The view of the top screen, the root that every finder below searches; null when no screen is
// up.
std::shared_ptr<View> Console::screenView() const {
    auto top = topScreen();
    return top ? top->view() : nullptr;
}

// Describes the shown views, then adds a note when the visible screen is shown but none of its
// subviews is.
std::string Console::screenBody(const View& root) const {
    std::string out = ConsoleText::describeShown(root);
    // A screen that puts nothing on its view (its body is still to be written) would print as a blank page.
    if (auto visible = visibleScreen(); visible && visible->isViewLoaded()) {
        const auto& subviews = visible->view()->subviews();
        bool empty = std::none_of(subviews.begin(), subviews.end(),
                                  [&](const std::shared_ptr<View>& v) { return ConsoleText::isShown(*v, root); });
        // The view itself must be shown too, so a hidden screen gets no note.
        if (empty && ConsoleText::isShown(*visible->view(), root)) {
            // The photo pickers stand in for the phone's library and camera, which draw nothing here.
            if (auto picker = std::dynamic_pointer_cast<PhotoPicker>(visible)) {
                // The picker's limit decides the wording: 1 gives "choose one with: pick-photo
                // FILE", 9 gives "choose up to 9 with: pick-photo FILE...".
                const int most = picker->maximumPhotoCount();
                out += "note: " + visible->className() + " stands in for the phone's photos and shows none; choose " +
                       (most == 1 ? std::string("one with: pick-photo FILE")
                                  : "up to " + std::to_string(most) + " with: pick-photo FILE...") +
                       " (or back)\n";
            } else {
                out += "note: " + visible->className() + " has no body yet: nothing is shown on it\n";
            }
        }
    }
    return out;
}

std::string Console::withoutComment(const std::string& line) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '#') continue;
        // The line's first mark, or one between blanks: "#话题#", "#2" and a last "#" (the topic button) are text.
        const bool opens = line.find_first_not_of(" \t\r\n") == i;
        // Needs a blank on both sides: a final "#" has nothing after it, and in "tap X #2" the
        // mark is followed by '2', so both stay text.
        const bool between = i > 0 && blank(line[i - 1]) && i + 1 < line.size() && blank(line[i + 1]);
        // Everything from the mark on is dropped; blanks before it are left for the caller's trim.
        if (opens || between) return line.substr(0, i);
    }
    return line;
}

// Marks the command failed and keeps the note up to its first newline as lastFailure; a note
// without a newline is kept whole. The full note is returned for printing.
std::string Console::fail(const std::string& note) {
    failed_ = true;
    failure_ = note.substr(0, note.find('\n'));
    return note;
}

// Answers "" for any command outside the touching list. Otherwise it checks the newest alert, then
// the newest action sheet, then the share sheet, and the first open one fails the command.
std::string Console::coveredByModal(const std::string& command) {
    static const char* const touching[] = {"tap", "tapat", "type", "clear", "pick", "scroll", "pull", "back", "tab"};
    if (std::find(std::begin(touching), std::end(touching), command) == std::end(touching)) return "";
    auto quoted = [](const std::optional<std::string>& title, const std::optional<std::string>& message) {
        // The alert's title when it is present and non-empty, else its message, else "".
        std::string text = title && !title->empty() ? *title : message.value_or("");
        return "(\"" + ConsoleText::cut(text, 80) + "\")";
    };
    auto alerts = AlertView::visibleAlerts();
    if (!alerts.empty()) {
        // An alert that asks for text takes typing in its own field.
        const auto& top = alerts.back();
        // An alert of a non-default style takes typing in its own field, so type and clear go
        // through to it.
        if ((command == "type" || command == "clear") && top->alertViewStyle() != AlertView::Style::Default) return "";
        return fail(command + ": an alert is open " + quoted(top->title(), top->message()) +
                    "; answer it with alert N");
    }
    auto sheets = ActionSheet::visibleSheets();
    if (!sheets.empty())
        return fail(command + ": an action sheet is open " + quoted(sheets.back()->title(), std::nullopt) +
                    "; answer it with sheet N");
    if (ShareService::shared().isSheetOpen())
        return fail(command + ": the share sheet is open; answer it with share TARGET, share fail or share cancel");
    return "";
}

std::string Console::execute(const std::string& rawLine) {
    // Reset first, so even a blank or comment-only line leaves lastStepFailed false.
    failed_ = false;
    failure_.clear();
    std::string line = trimLine(withoutComment(rawLine));
    // A blank or comment-only line neither settles the loop nor prints the screen.
    if (line.empty()) return "";
    // The command is the word up to the first space or tab; "wait-for  Done  5" gives "wait-for"
    // and the argument "Done  5".
    auto space = line.find_first_of(" \t");
    std::string command = line.substr(0, space);
    std::string arg = space == std::string::npos ? "" : trimLine(line.substr(space + 1));

    // Checked before notices are forgotten and before dispatch, so a refused command keeps the
    // notices, does not settle and prints no screen.
    if (std::string covered = coveredByModal(command); !covered.empty()) return covered + "\n";
    // The notices a later wait-for or expect finds are those that came after the last command that acted
    // began; waiting, showing and checking act on nothing.
    static const char* const keeping[] = {"show", "wait", "wait-for", "wait-gone", "expect", "expect-not", "help"};
    // Any command outside this list forgets the notices, including unknown commands, alert and
    // sheet.
    if (std::find(std::begin(keeping), std::end(keeping), command) == std::end(keeping)) forgetNotices();
    const HandOffCounts before = handOffCounts();
    std::string note;
    // show runs no handler but still settles and prints the screen below.
    if (command == "show") {
    } else if (command == "tap") {
        note = tap(arg);
    } else if (command == "tapat") {
        note = tapAt(arg);
    } else if (command == "type") {
        note = type(arg);
    } else if (command == "clear") {
        // clear refuses any argument rather than ignoring it.
        note = arg.empty() ? clear() : fail("clear: give nothing; it empties the text being edited");
    } else if (command == "pick") {
        note = pick(arg);
    } else if (command == "back") {
        note = back();
    } else if (command == "tab") {
        note = tab(arg);
    } else if (command == "alert") {
        note = alert(arg);
    } else if (command == "sheet") {
        note = sheet(arg);
    } else if (command == "scroll") {
        note = scroll(arg);
    } else if (command == "pull") {
        note = pull(arg);
    } else if (command == "wait") {
        note = wait(arg);
    } else if (command == "wait-for") {
        note = waitFor(arg);
    } else if (command == "wait-gone") {
        note = waitGone(arg);
    } else if (command == "open") {
        note = open(arg);
    } else if (command == "pick-photo") {
        note = pickPhoto(arg);
    } else if (command == "sign-in") {
        note = signIn(arg);
    } else if (command == "share") {
        note = share(arg);
    } else if (command == "unionpay") {
        note = unionPay(arg);
    } else if (command == "locate") {
        note = locate(arg);
    } else if (command == "scan") {
        note = scan(arg);
    } else if (command == "screen") {
        note = screen(arg);
    } else if (command == "expect" || command == "expect-not") {
        // expect and expect-not answer only their verdict: no settling, no screen and no change to
        // lastOutput_, so a later expect still searches the last printed output.
        return expect(arg, command == "expect") + "\n";
    } else if (command == "quit") {
        // Only sets the flag; the caller ends the program through quitRequested.
        quit_ = true;
        return "";
    } else if (command == "help") {
        return help();
    } else {
        // An unknown command fails, and its note is followed by the full help text.
        return fail("unknown command: " + ConsoleText::cut(command, 40)) + "\n" + help();
    }
    // Settles with the default 5 s limit.
    int left = settle();
    // A web page that is still loading gets a little longer, bounded, before the screen is read.
    for (int i = 0; i < 20 && webPageLoading(); ++i) runFor(0.05);
    std::string out;
    if (!note.empty()) out += note + "\n";
    // Hand-off lines come after the command's note and before any settle warning and the screen.
    out += handOffLines(before);
    if (left > 0) out += "settle: gave up waiting with " + std::to_string(left) + " request(s) in flight\n";
    out += printScreen();
    // The whole print is kept so that the next expect can find text from this command's lines as
    // well as from the screen.
    lastOutput_ = out;
    return out;
}

// expect passes when the text is in the screen text, the last printed output or a notice seen
// since the last command that acted. expect-not looks at the screen text alone, so a toast that is
// gone does not make it fail.
std::string Console::expect(const std::string& text, bool present) {
    const char* name = present ? "expect" : "expect-not";
    if (text.empty()) return fail(std::string(name) + ": give the text to look for");
    std::string shown = screenText();
    bool found = shown.find(text) != std::string::npos ||
                 (present && (lastOutput_.find(text) != std::string::npos || noticeSeen(text)));
    std::string quoted = "\"" + ConsoleText::cut(text, 80) + "\"";
    if (found == present) return std::string(name) + ": ok, " + quoted + (present ? " is shown" : " is not shown");
    return fail(std::string(name) + ": " + quoted + (present ? " is not on the screen" : " is on the screen"));
}

// Pops when the visible screen's stack holds more than one controller. Otherwise it dismisses the
// top screen if something presented it. A root screen with nothing presented fails.
std::string Console::back() {
    if (auto visible = visibleScreen()) {
        if (auto nav = visible->navigationController(); nav && nav->viewControllers().size() > 1) {
            nav->popViewControllerAnimated(true);
            return "";
        }
    }
    auto top = topScreen();
    if (top && top->presentingViewController()) {
        top->dismissViewController(true);
        return "";
    }
    return fail("back: nothing to go back to");
}

// An unknown name fails with the list of every name ConsoleScreens knows.
std::string Console::screen(const std::string& name) {
    auto made = ConsoleScreens::make(name);
    if (!made) {
        std::string known;
        for (const auto& n : ConsoleScreens::names()) known += " " + n;
        return fail("screen: give one of" + known);
    }
    auto visible = visibleScreen();
    // A screen that comes with a navigation stack of its own is presented over the shown one.
    if (std::dynamic_pointer_cast<NavigationController>(made)) {
        // Fails when nothing is visible or when the visible screen refuses to present.
        if (!visible || !visible->presentViewController(made, false)) return fail("screen: cannot present " + name);
        return "screen: presented " + name;
    }
    auto nav = visible ? visible->navigationController() : nullptr;
    if (!nav) return fail("screen: no navigation stack is shown");
    // Any other screen is pushed, unanimated, on the visible screen's own stack, which must exist.
    nav->pushViewController(made, false);
    return "screen: pushed " + name;
}

std::string Console::tab(const std::string& arg) {
    int n = 0;
    // Only whole numbers 1 to 5 pass; "tab 2.0" is taken as 2.
    if (!parseWhole(arg, n) || n < 1 || n > 5) return fail("tab: give the tab's number, 1 to 5");
    std::shared_ptr<MainController> shell;
    // Walks from the top screen down the presenting chain to find the shell, stopping at the first
    // match.
    for (auto vc = topScreen(); vc && !shell; vc = vc->presentingViewController())
        shell = std::dynamic_pointer_cast<MainController>(vc);
    if (!shell) return fail("tab: the tab shell is not shown");
    // The command counts tabs from 1, the dock from 0, so tab 1 is item 0.
    auto item = shell->dock()->itemAt(n - 1);
    if (!item) return fail("tab: the shell has no tab " + std::to_string(n));
    // A finger reaches the dock only where a person sees it: not under a screen presented over the shell,
    // nor while a screen pushed on a tab has moved it off the screen, nor while it is hidden.
    auto visible = visibleScreen();
    const std::string shown = visible ? visible->className() : std::string("the screen");
    // The shell must itself be the top screen; anything presented over it covers the dock.
    if (topScreen() != shell)
        return fail("tab: the dock is covered by " + shown + ", presented over the shell; close it with back first");
    // The item must be shown within the shell's view. When it is not, a stack deeper than one
    // means a pushed screen hides the dock; otherwise the dock is simply hidden.
    if (!shell->isViewLoaded() || !ConsoleText::isShown(*item, *shell->view())) {
        auto stack = visible ? visible->navigationController() : nullptr;
        if (stack && stack->viewControllers().size() > 1)
            return fail("tab: the dock is hidden under " + shown + "; go back first");
        return fail("tab: the dock is hidden on " + shown);
    }
    item->tap();
    return "";
}

// Taps the newest alert, the last in visibleAlerts. An index out of range, negative ones included,
// fails when tapButton answers false.
std::string Console::alert(const std::string& arg) {
    int n = 0;
    if (!parseWhole(arg, n)) return fail("alert: give the button's index (0 is the first)");
    auto alerts = AlertView::visibleAlerts();
    if (alerts.empty()) return fail("alert: no alert is shown");
    if (!alerts.back()->tapButton(n)) return fail("alert: the alert has no button " + std::to_string(n));
    return "";
}

// Same as alert, for the newest action sheet.
std::string Console::sheet(const std::string& arg) {
    int n = 0;
    if (!parseWhole(arg, n)) return fail("sheet: give the button's index (0 is the first)");
    auto sheets = ActionSheet::visibleSheets();
    if (sheets.empty()) return fail("sheet: no action sheet is shown");
    if (!sheets.back()->tapButton(n)) return fail("sheet: the action sheet has no button " + std::to_string(n));
    return "";
}

// Any shown scrollable map is panned first; only when none is found is the first shown
// scroll-enabled scroll view dragged.
std::string Console::scroll(const std::string& args) {
    double dx = 0, dy = 0;
    if (!parseTwo(args, dx, dy)) return fail("scroll: give DX DY, finite numbers of points");
    auto root = screenView();
    // A shown map pans: the screen then shows what lay DX points further east and DY further south.
    if (auto map = root ? ConsoleText::findShown<MapView>(root, *root, [](MapView& m) { return m.isScrollEnabled(); })
                        : nullptr) {
        map->panBy(dx, dy);
        return "";
    }
    auto view = root
                    ? ConsoleText::findShown<ScrollView>(root, *root, [](ScrollView& s) { return s.isScrollEnabled(); })
                    : nullptr;
    if (!view) return fail("scroll: nothing shown scrolls");
    view->dragBy(dx, dy);
    return "";
}

// "up" goes to pullUp; any other non-empty word fails. A plain pull goes to the first shown scroll
// view that has a refresh control.
std::string Console::pull(const std::string& direction) {
    if (direction == "up") return pullUp();
    if (!direction.empty()) return fail("pull: give nothing (pull down) or up");
    auto root = screenView();
    auto view = root ? ConsoleText::findShown<ScrollView>(
                           root, *root, [](ScrollView& s) { return static_cast<bool>(s.refreshControl()); })
                     : nullptr;
    if (!view) return fail("pull: nothing shown refreshes");
    view->pull();
    return "";
}

// Only a list whose footer exists and is not hidden can page, so pull up fails on a list's last
// page.
std::string Console::pullUp() {
    auto root = screenView();
    // A list pages while its footer shows; on the last page the footer is hidden and there is nothing to load.
    auto view = root ? ConsoleText::findShown<ScrollView>(root, *root,
                                                          [](ScrollView& s) {
                                                              auto footer = s.refreshFooter();
                                                              return footer && !footer->isHidden();
                                                          })
                     : nullptr;
    if (!view) return fail("pull up: nothing shown pages");
    view->pullUp();
    return "";
}

// Accepts 0 to 3600 s and runs for the full time. Requests still in flight are reported in the
// note but do not fail the command.
std::string Console::wait(const std::string& arg) {
    double seconds = 0;
    if (!parseFinite(arg, seconds) || seconds < 0 || seconds > 3600)
        return fail("wait: give the seconds to wait, a number from 0 to 3600");
    runFor(seconds);
    auto inFlight = HttpClient::shared().inFlightCount();
    if (inFlight > 0) return "wait: " + std::to_string(inFlight) + " request(s) still in flight";
    return "";
}

namespace {

// A wait's arguments: the text, then a last word that is a number as the time-out (10 s when none is given).
// Returns what is wrong with them, or an empty text.
std::string waitArgs(const char* name, const std::string& args, std::string& text, double& seconds) {
    text = args;
    seconds = 10;
    if (auto space = args.find_last_of(" \t"); space != std::string::npos) {
        double given = 0;
        if (parseFinite(args.substr(space + 1), given)) {
            // A number out of range fails instead of falling back to being part of the text.
            if (given < 0 || given > 3600)
                return std::string(name) + ": give the seconds to wait, a number from 0 to 3600";
            seconds = given;
            text = trimLine(args.substr(0, space));
        }
    }
    // execute trims the argument, so only an empty argument can reach this.
    if (text.empty()) return std::string(name) + ": give the text to wait for (and the seconds, 10 by default)";
    return "";
}

}  // namespace

// done is checked before each turn, so a condition already true answers at once with 0.0 s, and 0
// seconds means a single check. Otherwise it turns 20 ms and drains until done holds or the
// deadline passes.
std::string Console::waitUntil(const char* name, const std::string& args,
                               const std::function<bool(const std::string&)>& done, const char* stillNot,
                               const std::function<std::string(const std::string&)>& told) {
    std::string text;
    double seconds = 0;
    if (std::string wrong = waitArgs(name, args, text, seconds); !wrong.empty()) return fail(wrong);
    const std::string quoted = "\"" + ConsoleText::cut(text, 80) + "\"";
    const auto start = std::chrono::steady_clock::now();
    const auto deadline = start + std::chrono::duration<double>(seconds);
    while (!done(text)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            char limit[32];
            // %g prints the limit as given: 10 as "10", 2.5 as "2.5".
            std::snprintf(limit, sizeof limit, "%g", seconds);
            return fail(std::string(name) + ": " + quoted + " " + stillNot + " after " + limit + " s");
        }
        turn(0.02);
        drainNoting();
    }
    char took[32];
    std::snprintf(took, sizeof took, "%.1f",
                  std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return std::string(name) + ": " + quoted + " " + told(text) + " after " + took + " s";
}

// Notes the notices before the first check, so a toast that vanished while the previous command
// settled is already counted.
std::string Console::waitFor(const std::string& args) {
    // A notice counts once it has shown since the last command that acted, even if its time ran out before
    // this looked (a toast gone between two turns, or while the command before settled).
    noteNotices();
    auto onScreen = [this](const std::string& text) { return screenText().find(text) != std::string::npos; };
    return waitUntil(
        "wait-for", args, [&](const std::string& text) { return onScreen(text) || noticeSeen(text); }, "is not shown",
        [&](const std::string& text) { return onScreen(text) ? "is shown" : "was shown (a notice, gone again)"; });
}

// Looks at the screen text alone; notices seen earlier do not matter.
std::string Console::waitGone(const std::string& args) {
    return waitUntil(
        "wait-gone", args, [this](const std::string& text) { return screenText().find(text) == std::string::npos; },
        "is still shown", [](const std::string&) { return "is not shown"; });
}

// Both ranges are inclusive: "locate 90 180" passes, while "locate 91 0" fails.
std::string Console::locate(const std::string& args) {
    double lat = 0, lng = 0;
    if (!parseTwo(args, lat, lng) || lat < -90 || lat > 90 || lng < -180 || lng > 180)
        return fail("locate: give LAT LNG in degrees (-90 to 90, -180 to 180)");
    LocationService::shared().simulateLocation(lat, lng);
    return "";
}

// The file is read before the camera is checked, so a bad file is reported even when the camera is
// off. Finding no code is not a failure.
std::string Console::scan(const std::string& path) {
    if (path.empty()) return fail("scan: give a picture file");
    std::string problem;
    auto picture = readPicture(path, problem);
    if (!picture) return fail("scan: " + problem);
    auto& camera = ScannerCamera::shared();
    if (!camera.isRunning()) return fail("scan: the camera is not running");
    // Each symbol found in the camera's crop is printed on its own line with its type and data.
    auto symbols = camera.deliverPictureInCrop(*picture);
    if (symbols.empty()) return "scan: no code found";
    std::string out;
    for (auto& s : symbols) out += (out.empty() ? "" : "\n") + ("scan: " + s.type + " " + s.data);
    return out;
}

}  // namespace norvi
