// The console's taps, given as a finger gives them: at a point of the window, to what lies there.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "Console.h"
#include "ConsoleText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/MapView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "widgets/RichTextLabel.h"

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

// What a label reads: a plain label's text, a rich-text label's characters (emoticons, mentions and topics
// as written); nothing for any other view.
std::optional<std::string> labelText(View& v) {
    if (auto* label = dynamic_cast<Label*>(&v)) return label->text();
    if (auto* rich = dynamic_cast<RichTextLabel*>(&v)) return rich->text().string();
    return std::nullopt;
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

// A picture's name as the console compares it: without its folder, "@2x" and ".png".
std::string pictureName(std::string name) {
    if (auto slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
    if (name.size() > 3 && name.compare(name.size() - 3, 3, "@2x") == 0) name.resize(name.size() - 3);
    return name;
}

// A text field by its placeholder or text, a text box by its text (a box's placeholder is its grey text).
bool readsAsInput(View& v, const std::string& text) {
    if (auto* f = dynamic_cast<TextField*>(&v))
        return f->isEnabled() && (f->placeholder() == text || f->text() == text);
    if (auto* t = dynamic_cast<TextView*>(&v)) return t->isEditable() && t->text() == text;
    return false;
}

// The text field or text box beside the label (on its right, on the same line, under the same holder or
// the holder's holder), or nothing.
std::shared_ptr<View> inputBeside(Label& label, const View& root) {
    const Rect l = label.convertRectToView(label.bounds(), &root);
    View* holder = label.superviewPointer();
    for (int level = 0; holder && level < 2; ++level, holder = holder->superviewPointer()) {
        auto input = ConsoleText::findShown<View>(holder->shared_from_this(), root, [&](View& v) {
            if (!ConsoleText::takesTyping(v)) return false;
            const Rect r = v.convertRectToView(v.bounds(), &root);
            return r.x() >= l.x() + l.width() - 1 && r.y() < l.y() + l.height() && l.y() < r.y() + r.height();
        });
        if (input) return input;
    }
    return nullptr;
}

std::string centreOf(View& v, const View& root) {
    Point c = ConsoleText::centreInSight(v, root);
    char text[64];
    std::snprintf(text, sizeof text, "@%g,%g", std::round(c.x * 10) / 10, std::round(c.y * 10) / 10);
    return text;
}

}  // namespace

std::string Console::tap(const std::string& given) {
    // "TEXT #N": the Nth of the views that read TEXT.
    std::string text = given;
    int nth = 0;
    if (auto hash = given.rfind(" #"); hash != std::string::npos && hash + 2 < given.size() &&
                                       given.find_first_not_of("0123456789", hash + 2) == std::string::npos) {
        if (given.size() - hash - 2 > 6 || (nth = std::atoi(given.c_str() + hash + 2)) < 1)
            return fail("tap: give #N from 1 (the first of the views that read the text)");
        text = given.substr(0, given.find_last_not_of(" \t", hash) + 1);
    }
    if (text.empty()) return fail("tap: give the text of what to tap");
    auto root = screenView();
    if (!root) return fail("tap: no screen is shown");
    const std::string quoted = "\"" + ConsoleText::cut(text, 80) + "\"";

    // The kinds of views a text can name, in the order they are tried; the first kind with a match wins.
    std::vector<std::shared_ptr<View>> found;
    auto collect = [&](auto pred) {
        ConsoleText::findShown<View>(root, *root, [&](View& v) {
            if (pred(v)) found.push_back(v.shared_from_this());
            return false;
        });
        return !found.empty();
    };
    bool isInput = false;
    if (!collect([&](View& v) {
            auto* b = dynamic_cast<Button*>(&v);
            return b && b->currentTitle().value_or("") == text;
        })) {
        isInput = collect([&](View& v) { return readsAsInput(v, text); }) || collect([&](View& v) {
                      auto* l = dynamic_cast<Label*>(&v);
                      return l && l->text() == text && inputBeside(*l, *root);
                  });
        if (isInput) {
            // The label beside an input stands for the input.
            for (auto& v : found)
                if (auto* l = dynamic_cast<Label*>(v.get())) v = inputBeside(*l, *root);
        }
    }
    if (found.empty() && pictureName(text) != text) {
        // A button showing the picture, else the picture itself (whatever lies over it takes the finger).
        auto shows = [&](const std::shared_ptr<Image>& image) {
            return image && pictureName(image->name()) == pictureName(text);
        };
        if (!collect([&](View& v) {
                auto* b = dynamic_cast<Button*>(&v);
                return b && (shows(b->currentImage()) || shows(b->currentBackgroundImage()));
            })) {
            collect([&](View& v) {
                auto* picture = dynamic_cast<ImageView*>(&v);
                return picture && shows(picture->image());
            });
        }
    }
    if (found.empty()) {
        // A bar item by its title or picture as `show` prints it (without the quotes).
        auto bar = ConsoleText::findShown<NavigationBar>(root, *root, [](NavigationBar&) { return true; });
        if (NavigationItem* item = bar ? bar->topItem() : nullptr) {
            for (const auto* items : {&item->leftBarButtonItems(), &item->rightBarButtonItems()}) {
                for (const auto& barItem : *items) {
                    const std::string content = withoutQuotes(barItem->describeContent());
                    if (content != text && pictureName(content) != pictureName(text)) continue;
                    if (auto custom = barItem->customView(); custom && ConsoleText::isShown(*custom, *root)) {
                        found.push_back(custom);
                        break;
                    }
                    if (!barItem->isEnabled()) return fail("tap: the bar item " + quoted + " is disabled");
                    if (!barItem->hasAction()) return fail("tap: the bar item " + quoted + " does nothing when tapped");
                    barItem->tap();
                    return "tap: bar item " + quoted;
                }
                if (!found.empty()) break;
            }
        }
    }
    if (found.empty()) {
        // A pin of a shown map by its title: the first tap chooses it, a tap on the chosen pin taps its
        // callout (the accessory button when it has one).
        std::shared_ptr<MapAnnotation> pin;
        auto map = ConsoleText::findShown<MapView>(root, *root, [&](MapView& m) {
            pin = m.shownAnnotationTitled(text);
            return static_cast<bool>(pin);
        });
        if (map) return tapPin(*map, pin, text);
    }
    if (found.empty() && !collect([&](View& v) { return labelText(v) == text; })) {
        collect([&](View& v) {
            auto reads = labelText(v);
            return reads && reads->find(text) != std::string::npos;
        });
    }
    if (found.empty()) return fail("tap: nothing shown reads " + quoted);
    if (nth > static_cast<int>(found.size()))
        return fail("tap: " + std::to_string(found.size()) + " shown view(s) read " + quoted + ", not " +
                    std::to_string(nth));
    const auto& target = found[static_cast<std::size_t>(std::max(nth, 1) - 1)];
    std::string which;
    if (found.size() > 1)
        which = "tap: " + std::to_string(found.size()) + " shown views read " + quoted + "; took #" +
                std::to_string(std::max(nth, 1)) + " (" + target->className() + " at " + centreOf(*target, *root) +
                ", add #N for another)\n";
    if (isInput && !dynamic_cast<Control*>(target.get())) {
        // A text box takes the finger wherever its row lies (the row would take it otherwise), and starts
        // editing; a text field is a control and takes the finger below.
        if (!target->becomeFirstResponder())
            return fail(which + "tap: " + whereIs(*target) + " does not start editing");
        return which + "tap: " + whereIs(*target) + ", editing";
    }
    // The finger lands on the middle of the part in sight (a button half under the screen's edge is
    // tapped on its visible half).
    std::string out = fingerAt(ConsoleText::centreInSight(*target, *root), quoted);
    return which + out;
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
