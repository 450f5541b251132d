// The console's taps, given as a finger gives them: at a point of the window, to what lies there.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "Console.h"
#include "ConsoleText.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace norvi {

namespace {

bool takesTouches(const View& v) { return !v.isHidden() && v.isUserInteractionEnabled() && v.alpha() >= 0.01; }

// The deepest enabled control under p (in v's coordinates), front views first. A label or picture drawn
// over a button does not stop the finger: only a view that takes no touches hides what it holds.
std::shared_ptr<Control> controlUnder(const std::shared_ptr<View>& v, Point p) {
    if (!takesTouches(*v) || !v->pointInside(p)) return nullptr;
    const auto& subs = v->subviews();
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        const auto& s = *it;
        Point q(p.x - s->frame().x() + s->bounds().x(), p.y - s->frame().y() + s->bounds().y());
        if (auto c = controlUnder(s, q)) return c;
    }
    auto control = std::dynamic_pointer_cast<Control>(v);
    return control && control->isEnabled() ? control : nullptr;
}

// "Button in HomeCateView": the view and the nearest holder with a name of its own.
std::string whereIs(const View& v) {
    std::string out = v.className();
    for (View* p = v.superviewPointer(); p; p = p->superviewPointer()) {
        if (p->className() != "View") return out + " in " + p->className();
    }
    return out;
}

std::string pointText(const Point& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g, %g)", p.x, p.y);
    return text;
}

std::string withoutQuotes(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' && s.back() == '"' ? s.substr(1, s.size() - 2) : s;
}

}  // namespace

std::string Console::tap(const std::string& text) {
    if (text.empty()) return fail("tap: give the text of what to tap");
    auto root = screenView();
    if (!root) return fail("tap: no screen is shown");
    std::shared_ptr<View> target =
        ConsoleText::findShown<Button>(root, *root, [&](Button& b) { return b.currentTitle().value_or("") == text; });
    if (!target) {
        // A text field by its placeholder: the tap starts editing it, so `type` fills it next.
        target = ConsoleText::findShown<TextField>(root, *root, [&](TextField& f) { return f.placeholder() == text; });
    }
    if (!target) {
        // A bar item by its title or picture as `show` prints it (without the quotes).
        auto bar = ConsoleText::findShown<NavigationBar>(root, *root, [](NavigationBar&) { return true; });
        if (NavigationItem* item = bar ? bar->topItem() : nullptr) {
            for (const auto* items : {&item->leftBarButtonItems(), &item->rightBarButtonItems()}) {
                for (const auto& barItem : *items) {
                    if (withoutQuotes(barItem->describeContent()) != text) continue;
                    if (auto custom = barItem->customView(); custom && ConsoleText::isShown(*custom, *root)) {
                        target = custom;
                        break;
                    }
                    if (!barItem->isEnabled()) return fail("tap: the bar item \"" + text + "\" is disabled");
                    if (!barItem->hasAction())
                        return fail("tap: the bar item \"" + text + "\" does nothing when tapped");
                    barItem->tap();
                    return "tap: bar item \"" + text + "\"";
                }
                if (target) break;
            }
        }
    }
    if (!target) {
        // A pin of a shown map by its title: the first tap chooses it, a tap on the chosen pin taps its
        // callout (the accessory button when it has one).
        std::shared_ptr<MapAnnotation> pin;
        auto map = ConsoleText::findShown<MapView>(root, *root, [&](MapView& m) {
            pin = m.shownAnnotationTitled(text);
            return static_cast<bool>(pin);
        });
        if (map) return tapPin(*map, pin, text);
    }
    if (!target) target = ConsoleText::findShown<Label>(root, *root, [&](Label& l) { return l.text() == text; });
    if (!target)
        target = ConsoleText::findShown<Label>(root, *root,
                                               [&](Label& l) { return l.text().find(text) != std::string::npos; });
    if (!target) return fail("tap: nothing shown reads \"" + ConsoleText::cut(text, 80) + "\"");
    Rect b = target->bounds();
    Point centre = target->convertPointToView(Point(b.midX(), b.midY()), root.get());
    return fingerAt(centre, "\"" + ConsoleText::cut(text, 80) + "\"");
}

std::string Console::tapAt(const std::string& args) {
    std::istringstream in(args);
    std::string a, b, extra;
    char* end = nullptr;
    double x = 0, y = 0;
    bool ok = (in >> a >> b) && !(in >> extra);
    if (ok) x = std::strtod(a.c_str(), &end), ok = *end == '\0';
    if (ok) y = std::strtod(b.c_str(), &end), ok = *end == '\0';
    auto root = screenView();
    if (!ok || !std::isfinite(x) || !std::isfinite(y)) return fail("tapat: give X Y, finite numbers of points");
    if (!root) return fail("tapat: no screen is shown");
    if (!root->bounds().contains(Point(x, y)))
        return fail("tapat: " + pointText(Point(x, y)) + " is off the screen " + root->bounds().toString());
    return fingerAt(Point(x, y), pointText(Point(x, y)));
}

std::string Console::tapPin(MapView& map, const std::shared_ptr<MapAnnotation>& pin, const std::string& title) {
    const std::string quoted = "\"" + ConsoleText::cut(title, 80) + "\"";
    const auto& chosen = map.selectedAnnotations();
    if (std::find(chosen.begin(), chosen.end(), pin) == chosen.end()) {
        map.tapAnnotation(pin);
        return "tap: map pin " + quoted;
    }
    if (map.tapCalloutAccessory(pin)) return "tap: the callout button of map pin " + quoted;
    map.tapCallout(pin);
    return "tap: the callout of map pin " + quoted;
}

// A finger on the point (the shown screen's coordinates): the deepest enabled control there takes the
// tap; where there is none, the row under the finger is selected; else the views there handle the
// touch (gestures, touch handlers) as the toolkit delivers it.
std::string Console::fingerAt(const Point& point, const std::string& what) {
    auto root = screenView();
    if (auto control = controlUnder(root, point)) {
        std::string where = whereIs(*control);
        control->tap();
        return "tap: " + where;
    }
    auto hit = root->hitTest(point);
    for (auto v = hit; v; v = v->superview()) {
        if (auto cell = std::dynamic_pointer_cast<TableViewCell>(v)) {
            if (auto* table = cell->tableView()) {
                std::string where = "row " + whereIs(*cell);
                table->userTappedCell(*cell);
                return "tap: " + where;
            }
        }
        if (auto cell = std::dynamic_pointer_cast<CollectionViewCell>(v)) {
            if (auto* collection = cell->nearestAncestor<CollectionView>()) {
                std::string where = "item " + whereIs(*cell);
                collection->userTappedCell(*cell);
                return "tap: " + where;
            }
        }
        if (v == root) break;
    }
    std::string where = hit ? whereIs(*hit) : "";
    if (hit && root->tapAt(point)) return "tap: " + where;
    return fail("tap: nothing at " + what + " " + pointText(point) + " takes a tap");
}

}  // namespace norvi
