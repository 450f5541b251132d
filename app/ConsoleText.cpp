/*
 * Turns views into the console's text lines and makes raw text fit for a terminal. describeShown
 * first checks isShown, then describeTree walks the tree depth first and writes a describeLine for
 * each view that its parent does not describe. To that line it adds a control's centre from
 * centreInSight, a picker's columns through pickerRowTitle, or a text page's first lines shortened
 * by cut. escape and cut work byte by byte on UTF-8, and escape relies on utf8SequenceLength to
 * tell valid sequences from bytes that it prints as hex.
 */
#include "ConsoleText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageText.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WebView.h"

namespace norvi {

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i) {
    // Bytes are read as unsigned so that comparisons such as b < 0x80 hold even where char is
    // signed.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    std::size_t n = 0;
    unsigned lowest = 0;
    if (b < 0x80) return 1;
    // Lead bytes C0 and C1 are refused because they could only start overlong two-byte forms, and
    // F5 and above would give code points past U+10FFFF.
    if (b >= 0xC2 && b <= 0xDF)
        n = 2, lowest = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3, lowest = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4, lowest = 0x10000;
    else
        return 0;
    // A sequence cut short by the end of the string counts as invalid, so the loop below never
    // reads past the text.
    if (i + n > text.size()) return 0;
    // 0x7F >> n keeps the lead byte's payload bits. For E4 B8 AD, code goes 0x04, then 0x138, then
    // 0x4E2D, which is at least 0x800, so the length is 3.
    unsigned code = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    // Refuses overlong encodings (below the smallest value of their length), values past U+10FFFF,
    // and UTF-16 surrogate halves.
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

std::string number(double v) {
    char text[32];
    // Rounds to one decimal before %g drops the trailing zeros: 160.25 becomes 1602.5, which
    // rounds to 1603 and prints as "160.3", and 187.0 prints as "187".
    std::snprintf(text, sizeof text, "%g", std::round(v * 10) / 10);
    return text;
}

// "  column 0: [0 北京市] 1 天津市 …": every row of each column, at most kMostRows of them.
void describePicker(PickerView& picker, int depth, std::string& out) {
    constexpr int kMostRows = 60;
    for (int c = 0; c < picker.numberOfComponents(); ++c) {
        std::string line(static_cast<std::size_t>(depth + 1) * 2, ' ');
        line.append("column ").append(std::to_string(c)).append(":");
        const int rows = picker.numberOfRowsInComponent(c);
        const int chosen = picker.selectedRowInComponent(c);
        for (int r = 0; r < rows && r < kMostRows; ++r) {
            line.append(r == chosen ? " [" : " ").append(std::to_string(r)).append(" ");
            line.append(ConsoleText::pickerRowTitle(picker, r, c)).append(r == chosen ? "]" : "");
        }
        // Rows past kMostRows are left out, but the full count is still printed so the line shows
        // that it was cut.
        if (rows > kMostRows) line.append(" … (").append(std::to_string(rows)).append(" rows)");
        if (rows == 0) line += " no rows";
        out += line + "\n";
    }
}

// "  page: 欢迎加入分享社区": what a person reads on a page the client loaded from text, its first lines.
void describePage(const WebView& web, int depth, std::string& out) {
    constexpr std::size_t kMostLines = 8;
    // Only pages loaded from HTML text are read. Any other document adds no lines.
    if (web.document().kind != WebDocument::Kind::HtmlText) return;
    const auto lines = PageText::visibleLines(web.document().html);
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    for (std::size_t i = 0; i < lines.size() && i < kMostLines; ++i)
        out += indent + "page: " + ConsoleText::cut(lines[i]) + "\n";
    if (lines.size() > kMostLines) out += indent + "page: … (" + std::to_string(lines.size()) + " lines in all)\n";
}

void describeTree(const View& v, const View& root, int depth, std::string& out) {
    // A hidden or fully transparent view ends the walk here, so nothing under it is written
    // either.
    if (v.isHidden() || v.alpha() <= 0) return;
    // The part of the view in sight (its bounds, wherever it has scrolled to) against the root's.
    if (&v != &root && !v.convertRectToView(v.bounds(), &root).intersects(root.bounds())) return;
    int childDepth = depth;
    // A view that its parent describes writes no line, and its children stay at the parent's
    // depth.
    if (!v.isDescribedByParent()) {
        std::string line = ConsoleText::describeLine(v, depth);
        if (dynamic_cast<const Control*>(&v)) {
            Point centre = ConsoleText::centreInSight(v, root);
            // Goes just before the trailing "\n" of describeLine, giving for example "…
            // @160.3,42".
            line.insert(line.size() - 1, " @" + number(centre.x) + "," + number(centre.y));
        }
        out += line;
        // Asking the picker's delegate for its titles changes nothing on the screen.
        if (auto picker = dynamic_cast<const PickerView*>(&v))
            describePicker(const_cast<PickerView&>(*picker), depth, out);
        if (auto web = dynamic_cast<const WebView*>(&v)) describePage(*web, depth, out);
        childDepth = depth + 1;
    }
    std::vector<const View*> children;
    for (auto& s : v.subviews()) children.push_back(s.get());
    if (dynamic_cast<const ScrollView*>(&v)) {
        // The stable sort keeps subview order for children at the same y and x.
        std::stable_sort(children.begin(), children.end(), [](const View* a, const View* b) {
            if (a->frame().y() != b->frame().y()) return a->frame().y() < b->frame().y();
            return a->frame().x() < b->frame().x();
        });
    }
    for (auto* s : children) describeTree(*s, root, childDepth, out);
}

}  // namespace

std::string ConsoleText::escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        std::size_t n = utf8SequenceLength(text, i);
        // Only single-byte characters can be control characters here. The line break passes
        // through.
        bool control = n == 1 && ((b < 0x20 && b != '\n') || b == 0x7F);
        if (n == 0 || control) {
            char hex[8];
            // A stray or control byte becomes four characters, for example 0x1B becomes \x1B, and
            // the walk moves on one byte.
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
            ++i;
            continue;
        }
        // C1 control characters (U+0080..U+009F) are terminal commands too.
        if (n == 2 && b == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "\\xC2\\x%02X", static_cast<unsigned char>(text[i + 1]));
            out += hex;
            i += 2;
            continue;
        }
        // A valid sequence is copied whole, so multi-byte characters come out unchanged.
        out.append(text, i, n);
        i += n;
    }
    return out;
}

std::string ConsoleText::cut(const std::string& text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Back to the start of a UTF-8 character.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end) + "…";
}

std::string ConsoleText::describeLine(const View& v, int depth) {
    std::vector<std::string> parts;
    v.describeState(parts);
    // Two spaces per depth level. The final "\n" is relied on by describeTree when it inserts the
    // centre.
    std::string out(static_cast<std::size_t>(depth) * 2, ' ');
    out += v.className() + " " + v.frame().toString();
    for (auto& p : parts) out += " " + p;
    return out + "\n";
}

std::string ConsoleText::describeShown(const View& root) { return describeShown(root, root, 0); }

std::string ConsoleText::describeShown(const View& v, const View& root, int depth) {
    std::string out;
    if (isShown(v, root)) describeTree(v, root, depth, out);
    return out;
}

Point ConsoleText::centreInSight(const View& v, const View& root) {
    Rect inSight = v.convertRectToView(v.bounds(), &root);
    // For a view partly off root, this gives the centre of its visible part: x from -40 to 40 on
    // root gives 20, not 0. A view wholly off root keeps its full rectangle's centre.
    if (inSight.intersects(root.bounds())) inSight = inSight.intersection(root.bounds());
    return Point(inSight.midX(), inSight.midY());
}

bool ConsoleText::takesTyping(View& v) {
    if (auto* field = dynamic_cast<TextField*>(&v)) return field->isEnabled();
    if (auto* box = dynamic_cast<TextView*>(&v)) return box->isEditable();
    return false;
}

std::string ConsoleText::pickerRowTitle(PickerView& picker, int row, int column) {
    // A delegate view that is a Label gives its text. Otherwise the first direct subview Label
    // with non-empty text is used, and the result is "" when there is none.
    if (auto title = picker.titleForRow(row, column)) return *title;
    auto delegate = picker.delegate();
    auto view = delegate ? delegate->viewForRow(picker, row, column) : nullptr;
    if (auto label = std::dynamic_pointer_cast<Label>(view)) return label->text();
    std::string text;
    if (view) {
        for (auto& sub : view->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(sub); label && text.empty()) text = label->text();
    }
    return text;
}

std::string ConsoleText::screenChain(std::shared_ptr<ViewController> vc) {
    std::string out;
    // Each step adds " >" after the first, then the class name, and the title in quotes when it is
    // set and not empty.
    for (; vc; vc = vc->visibleChildViewController()) {
        if (!out.empty()) out += " >";
        out.append(" ").append(vc->className());
        if (vc->title() && !vc->title()->empty()) out.append(" \"").append(*vc->title()).append("\"");
    }
    return out;
}

bool ConsoleText::isShown(const View& v, const View& root) {
    // The walk stops at root. If root is not an ancestor, it goes up to the top of the tree.
    for (const View* p = &v; p; p = p->superviewPointer()) {
        if (p->isHidden() || p->alpha() <= 0) return false;
        if (p == &root) break;
    }
    // Root itself counts as shown without any geometry test.
    return &v == &root || v.convertRectToView(v.bounds(), &root).intersects(root.bounds());
}

}  // namespace norvi
