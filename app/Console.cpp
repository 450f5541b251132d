#include "Console.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/AppDelegate.h"
#include "core/MainController.h"
#include "core/DockItem.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/net/HttpClient.h"
#include "platform/services/LocationService.h"
#include "platform/services/ReverseGeocoder.h"
#include "platform/services/ScannerCamera.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace norvi {

namespace {

bool shown(const View& v) { return !v.isHidden() && v.alpha() > 0; }

void describeLine(const View& v, int depth, std::string& out) {
    std::vector<std::string> parts;
    v.describeState(parts);
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += v.className() + " " + v.frame().toString();
    for (auto& p : parts) out += " " + p;
    out += "\n";
}

// Views off the screen (pages scrolled away, bars moved out) are left out with what they hold.
void describeShown(const View& v, const View& root, int depth, std::string& out) {
    if (!shown(v)) return;
    // The part of the view in sight (its bounds, wherever it has scrolled to) against the root's.
    if (&v != &root && !v.convertRectToView(v.bounds(), &root).intersects(root.bounds())) return;
    int childDepth = depth;
    if (!v.isDescribedByParent()) {
        describeLine(v, depth, out);
        childDepth = depth + 1;
    }
    for (auto& s : v.subviews()) describeShown(*s, root, childDepth, out);
}

// Depth first, shown views only.
template <typename T, typename Pred>
std::shared_ptr<T> findShown(const std::shared_ptr<View>& root, Pred pred) {
    if (!root || !shown(*root)) return nullptr;
    if (auto t = std::dynamic_pointer_cast<T>(root))
        if (pred(*t)) return t;
    for (auto& s : root->subviews())
        if (auto found = findShown<T>(s, pred)) return found;
    return nullptr;
}

std::string trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string trimQuotes(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"' ? s.substr(1, s.size() - 2) : s;
}

bool parseDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

bool parseInt(const std::string& text, int& out) {
    double d = 0;
    if (!parseDouble(text, d) || d != static_cast<int>(d)) return false;
    out = static_cast<int>(d);
    return true;
}

}  // namespace

namespace {

// The console's geocoder knows the centres of the sample server's cities, so `locate` there finds a city.
void answerSampleCityCentres() {
    struct Centre {
        double lat, lng;
        const char *city, *district, *street;
    };
    static const Centre centres[] = {
        {39.9042, 116.4074, "北京市", "东城区", "东长安街"}, {31.2304, 121.4737, "上海市", "黄浦区", "南京东路"},
        {26.0745, 119.2965, "福州市", "鼓楼区", "五四路"},   {24.4798, 118.0894, "厦门市", "思明区", "中山路"},
        {23.1291, 113.2644, "广州市", "越秀区", "北京路"},   {30.2741, 120.1551, "杭州市", "上城区", "延安路"},
    };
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

Console::Console(std::shared_ptr<AppDelegate> app) : app_(std::move(app)) { answerSampleCityCentres(); }

const char* Console::help() {
    return "commands: show | tap TEXT | type TEXT | back | tab N (1-5) | alert N (button index, from 0) |\n"
           "          scroll DX DY | pull | wait SECONDS | open URL | locate LAT LNG | scan FILE | quit\n";
}

void Console::settle(double maxSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    auto& loop = RunLoop::main();
    loop.runOnce(0.01);
    while (std::chrono::steady_clock::now() < deadline) {
        bool busy = loop.pendingPostedCount() > 0 || HttpClient::shared().inFlightCount() > 0;
        if (!busy) break;
        loop.runOnce(0.02);
    }
    loop.drainPosted();
}

void Console::runFor(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    auto& loop = RunLoop::main();
    while (true) {
        double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        loop.runOnce(std::min(left, 0.05));
    }
    loop.drainPosted();
}

std::shared_ptr<ViewController> Console::topScreen() const {
    auto window = app_ ? app_->window() : nullptr;
    return window ? window->topModalViewController() : nullptr;
}

std::shared_ptr<ViewController> Console::visibleScreen() const {
    auto window = app_ ? app_->window() : nullptr;
    return window ? window->visibleViewController() : nullptr;
}

std::shared_ptr<View> Console::screenView() const {
    auto top = topScreen();
    return top ? top->view() : nullptr;
}

std::string Console::screenText() const {
    std::string out = "screen:";
    for (auto vc = topScreen(); vc; vc = vc->visibleChildViewController()) {
        out += " " + vc->className();
        if (vc->title() && !vc->title()->empty()) out += " \"" + *vc->title() + "\"";
        if (!vc->visibleChildViewController()) break;
        out += " >";
    }
    out += "\n";
    if (auto view = screenView()) describeShown(*view, *view, 0, out);
    for (auto& a : AlertView::visibleAlerts()) describeLine(*a, 0, out);
    for (auto& s : ActionSheet::visibleSheets()) describeLine(*s, 0, out);
    return out;
}

std::string Console::execute(const std::string& rawLine) {
    std::string line = trim(rawLine);
    if (line.empty() || line[0] == '#') return "";
    auto space = line.find(' ');
    std::string command = line.substr(0, space);
    std::string arg = space == std::string::npos ? "" : trim(line.substr(space + 1));

    std::string note;
    if (command == "show") {
    } else if (command == "tap") {
        note = tap(arg);
    } else if (command == "type") {
        note = type(arg);
    } else if (command == "back") {
        note = back();
    } else if (command == "tab") {
        note = tab(arg);
    } else if (command == "alert") {
        note = alert(arg);
    } else if (command == "scroll") {
        note = scroll(arg);
    } else if (command == "pull") {
        note = pull();
    } else if (command == "wait") {
        double seconds = 0;
        if (!parseDouble(arg, seconds) || seconds < 0 || seconds > 3600)
            note = "wait: give the seconds to wait (0 to 3600)";
        else
            runFor(seconds);
    } else if (command == "open") {
        if (arg.empty())
            note = "open: give an address";
        else
            note = app_->openURL(arg, "", nullptr) ? "open: the address was taken" : "open: the address was not taken";
    } else if (command == "locate") {
        note = locate(arg);
    } else if (command == "scan") {
        note = scan(arg);
    } else if (command == "quit") {
        quit_ = true;
        return "";
    } else if (command == "help") {
        return help();
    } else {
        return "unknown command: " + command + "\n" + help();
    }
    settle();
    std::string out;
    if (!note.empty()) out += note + "\n";
    return out + screenText();
}

std::string Console::tap(const std::string& text) {
    if (text.empty()) return "tap: give the text of what to tap";
    auto root = screenView();
    auto button = findShown<Button>(root, [&](Button& b) { return b.currentTitle().value_or("") == text; });
    if (button) {
        button->tap();
        return "";
    }
    // A bar button, by its title or picture as `show` prints it (without the quotes).
    auto bar = findShown<NavigationBar>(root, [](NavigationBar&) { return true; });
    if (NavigationItem* item = bar ? bar->topItem() : nullptr) {
        for (const auto* items : {&item->leftBarButtonItems(), &item->rightBarButtonItems()}) {
            for (const auto& barItem : *items) {
                if (trimQuotes(barItem->describeContent()) != text) continue;
                if (auto custom = std::dynamic_pointer_cast<Button>(barItem->customView())) {
                    custom->tap();
                } else {
                    barItem->tap();
                }
                return "";
            }
        }
    }
    auto label = findShown<Label>(root, [&](Label& l) { return l.text() == text; });
    if (!label) label = findShown<Label>(root, [&](Label& l) { return l.text().find(text) != std::string::npos; });
    if (!label) return "tap: nothing shown reads \"" + text + "\"";
    // A row takes the tap as a whole.
    for (auto v = label->superview(); v; v = v->superview()) {
        if (auto cell = std::dynamic_pointer_cast<TableViewCell>(v)) {
            if (auto table = cell->tableView()) {
                table->userTappedCell(*cell);
                return "";
            }
        }
    }
    Rect f = label->frame();
    Point centre = label->superview() ? label->superview()->convertPointToView(Point(f.midX(), f.midY()), root.get())
                                      : Point(f.midX(), f.midY());
    root->tapAt(centre);
    return "";
}

std::string Console::type(const std::string& text) {
    auto responder = View::currentFirstResponder();
    if (!responder) {
        auto field = findShown<TextField>(screenView(), [](TextField&) { return true; });
        if (field) {
            field->becomeFirstResponder();
            responder = field;
        } else if (auto textView = findShown<TextView>(screenView(), [](TextView&) { return true; })) {
            textView->becomeFirstResponder();
            responder = textView;
        }
    }
    if (auto field = std::dynamic_pointer_cast<TextField>(responder)) {
        field->type(text);
        return "";
    }
    if (auto textView = std::dynamic_pointer_cast<TextView>(responder)) {
        textView->type(text);
        return "";
    }
    return "type: no text field is shown";
}

std::string Console::back() {
    auto visible = visibleScreen();
    if (visible) {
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
    return "back: nothing to go back to";
}

std::string Console::tab(const std::string& arg) {
    int n = 0;
    if (!parseInt(arg, n)) return "tab: give the tab's number, 1 to 5";
    std::shared_ptr<MainController> shell;
    for (auto vc = topScreen(); vc && !shell; vc = vc->presentingViewController())
        shell = std::dynamic_pointer_cast<MainController>(vc);
    if (!shell) return "tab: the tab shell is not shown";
    auto item = shell->dock()->itemAt(n - 1);
    if (n < 1 || !item) return "tab: give the tab's number, 1 to 5";
    item->tap();
    return "";
}

std::string Console::alert(const std::string& arg) {
    int n = 0;
    if (!parseInt(arg, n)) return "alert: give the button's index (0 is the first)";
    auto alerts = AlertView::visibleAlerts();
    if (alerts.empty()) return "alert: no alert is shown";
    if (!alerts.back()->tapButton(n)) return "alert: the alert has no such button";
    return "";
}

std::string Console::scroll(const std::string& args) {
    std::istringstream in(args);
    std::string a, b;
    double dx = 0, dy = 0;
    if (!(in >> a >> b) || !parseDouble(a, dx) || !parseDouble(b, dy)) return "scroll: give DX DY in points";
    auto view = findShown<ScrollView>(screenView(), [](ScrollView& s) { return s.isScrollEnabled(); });
    if (!view) return "scroll: nothing shown scrolls";
    view->dragBy(dx, dy);
    return "";
}

std::string Console::pull() {
    auto view = findShown<ScrollView>(screenView(), [](ScrollView& s) { return static_cast<bool>(s.refreshControl()); });
    if (!view) return "pull: nothing shown refreshes";
    view->pull();
    return "";
}

std::string Console::locate(const std::string& args) {
    std::istringstream in(args);
    std::string a, b;
    double lat = 0, lng = 0;
    if (!(in >> a >> b) || !parseDouble(a, lat) || !parseDouble(b, lng) || lat < -90 || lat > 90 || lng < -180 ||
        lng > 180)
        return "locate: give LAT LNG in degrees";
    LocationService::shared().simulateLocation(lat, lng);
    return "";
}

std::string Console::scan(const std::string& path) {
    if (path.empty()) return "scan: give a picture file";
    auto picture = Image::fromFile(path);
    if (!picture) return "scan: the file is not a picture";
    auto& camera = ScannerCamera::shared();
    if (!camera.isRunning()) return "scan: the camera is not running";
    auto symbols = camera.deliverPictureInCrop(*picture);
    if (symbols.empty()) return "scan: no code found";
    std::string out;
    for (auto& s : symbols) out += (out.empty() ? "" : "\n") + ("scan: " + s.type + " " + s.data);
    return out;
}

}  // namespace norvi
