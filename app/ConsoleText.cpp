#include "ConsoleText.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

namespace norvi {

namespace {

// The length of the valid UTF-8 sequence at text[i], or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(const std::string& text, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b = byte(i);
    std::size_t n = 0;
    unsigned lowest = 0;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF)
        n = 2, lowest = 0x80;
    else if (b >= 0xE0 && b <= 0xEF)
        n = 3, lowest = 0x800;
    else if (b >= 0xF0 && b <= 0xF4)
        n = 4, lowest = 0x10000;
    else
        return 0;
    if (i + n > text.size()) return 0;
    unsigned code = b & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return n;
}

void describeTree(const View& v, const View& root, int depth, std::string& out) {
    if (v.isHidden() || v.alpha() <= 0) return;
    // The part of the view in sight (its bounds, wherever it has scrolled to) against the root's.
    if (&v != &root && !v.convertRectToView(v.bounds(), &root).intersects(root.bounds())) return;
    int childDepth = depth;
    if (!v.isDescribedByParent()) {
        out += ConsoleText::describeLine(v, depth);
        childDepth = depth + 1;
    }
    std::vector<const View*> children;
    for (auto& s : v.subviews()) children.push_back(s.get());
    if (dynamic_cast<const ScrollView*>(&v)) {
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
        bool control = n == 1 && ((b < 0x20 && b != '\n') || b == 0x7F);
        if (n == 0 || control) {
            char hex[8];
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
    std::string out(static_cast<std::size_t>(depth) * 2, ' ');
    out += v.className() + " " + v.frame().toString();
    for (auto& p : parts) out += " " + p;
    return out + "\n";
}

std::string ConsoleText::describeShown(const View& root) {
    std::string out;
    describeTree(root, root, 0, out);
    return out;
}

bool ConsoleText::isShown(const View& v, const View& root) {
    for (const View* p = &v; p; p = p->superviewPointer()) {
        if (p->isHidden() || p->alpha() <= 0) return false;
        if (p == &root) break;
    }
    return &v == &root || v.convertRectToView(v.bounds(), &root).intersects(root.bounds());
}

}  // namespace norvi
