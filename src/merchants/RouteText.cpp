/*
 * Builds the route texts as plain strings: numbers go through snprintf into small stack buffers,
 * and tag removal rewrites a copy of the instruction with replaceEvery.
 */
#include "merchants/RouteText.h"

#include <cstdio>

namespace norvi {

namespace {

// Replaces each non-overlapping occurrence, scanning left to right; an empty `what` would match
// everywhere, so it is refused.
void replaceEvery(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    std::string out;
    out.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, from)) {
        out.append(text, from, at - from);
        out += with;
        from = at + what.size();
    }
    // `from` stays 0 only when nothing matched, because a match at position 0 still moves it past
    // the match; text is then kept without copying.
    if (from == 0) return;
    out.append(text, from, std::string::npos);
    text = std::move(out);
}

}  // namespace

std::string RouteText::serialText(int rowIndex) {
    const int serial = rowIndex + 1;
    char text[16];
    std::snprintf(text, sizeof text, serial <= 9 ? "0%d" : "%d", serial);
    return text;
}

std::string RouteText::vehicleTitles(const RouteLine& route) {
    std::string out;
    bool first = true;
    for (const auto& step : route.steps) {
        // A skipped step adds no separator either, so " - " only ever stands between two titles.
        if (!step.vehicleInfo || step.vehicleInfo->title.empty()) continue;
        if (!first) out += " - ";
        out += step.vehicleInfo->title;
        first = false;
    }
    return out;
}

std::optional<std::string> RouteText::firstInstruction(const RouteLine& route) {
    if (route.steps.empty()) return std::nullopt;
    return removeHTML(route.steps.front().instruction);
}

std::string RouteText::durationText(const RouteLine::Duration& duration) {
    char text[32];
    // Days win over hours, and hours over minutes: 1 day 3 hours 20 minutes reads "1天". All zero
    // gives "", so the summary starts straight with the bar.
    if (duration.dates != 0)
        std::snprintf(text, sizeof text, "%d天", duration.dates);
    else if (duration.hours != 0)
        std::snprintf(text, sizeof text, "%d小时", duration.hours);
    else if (duration.minutes != 0)
        std::snprintf(text, sizeof text, "%d分", duration.minutes);
    else
        return "";
    return text;
}

std::string RouteText::distanceText(int metres, Bar bar) {
    // Single precision throughout, as the rows have always shown it: 45 m reads 0.05, 5 m 0.00.
    const float kilometres = static_cast<float>(metres) / 1000.0f;
    char text[64];
    std::snprintf(text, sizeof text, bar == Bar::Wide ? "   |   %.2f公里" : "  |  %.2f公里",
                  static_cast<double>(kilometres));
    return text;
}

std::string RouteText::summaryText(const RouteLine& route, Bar bar) {
    return durationText(route.duration) + distanceText(route.distance, bar);
}

// Finds tags in the original text but replaces in the copy. "go <b>left</b>" gives "go  left ":
// "<b>" first, then "</b>". An unclosed "a<b" looks for "<b>", finds none and stays whole.
std::string RouteText::removeHTML(const std::string& text) {
    std::string out = text;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string::npos) break;
        const std::size_t close = text.find('>', open);
        const std::size_t end = close == std::string::npos ? text.size() : close;
        replaceEvery(out, text.substr(open, end - open) + ">", " ");
        pos = end;
    }
    return out;
}

}  // namespace norvi
