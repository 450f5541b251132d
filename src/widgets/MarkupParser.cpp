#include "widgets/MarkupParser.h"

#include "platform/foundation/Utf16.h"

namespace norvi {

namespace {

void colourFirst(StyledText& text, const std::u16string& form) {
    if (form.empty()) return;
    auto at = text.utf16().find(form);
    if (at != std::u16string::npos) text.setColor(Color::red(), at, form.size());
}

}  // namespace

StyledText MarkupParser::attrStringFromMarkup(std::string_view markup, const std::vector<Parse>& parse_expres,
                                              const std::vector<Parse>& parse_events,
                                              const std::vector<Parse>& parse_user) {
    std::u16string rest = toUtf16(markup);
    std::u16string out;
    out.reserve(rest.size());

    std::vector<std::u16string> keys;
    keys.reserve(parse_expres.size());
    for (auto& token : parse_expres) keys.push_back(toUtf16(token.key()));

    // Each pass replaces the earliest key in what is left; the number of passes is bounded. Whatever is
    // left after the last pass is kept as it stands. A key's next occurrence stays valid while it lies
    // in what is left, so each key is searched again only when a replacement passed it.
    constexpr std::size_t kNotFound = std::u16string::npos;
    std::vector<std::size_t> next(keys.size(), 0);
    std::vector<bool> searched(keys.size(), false);
    std::size_t restStart = 0;
    for (int pass = 1; pass <= kMaxReplacements && restStart < rest.size(); ++pass) {
        std::size_t best = kNotFound;
        std::size_t bestToken = 0;
        for (std::size_t t = 0; t < keys.size(); ++t) {
            if (keys[t].empty()) continue;
            if (!searched[t] || (next[t] != kNotFound && next[t] < restStart)) {
                next[t] = rest.find(keys[t], restStart);
                searched[t] = true;
            }
            if (next[t] < best) {
                best = next[t];
                bestToken = t;
            }
        }
        if (best == kNotFound) break;
        out.append(rest, restStart, best - restStart);
        out.push_back(u' ');
        const Parse& token = parse_expres[bestToken];
        MarkupImage image;
        image.width = token.width();
        image.height = token.height();
        image.imageURL = token.value();
        image.location = out.size() - 1;
        images_.push_back(std::move(image));
        restStart = best + keys[bestToken].size();
    }
    if (restStart < rest.size()) out.append(std::u16string_view(rest).substr(restStart));

    StyledText text(std::move(out));
    styleTokens(text, parse_events, parse_user);
    applyPlaceholders(text);
    return text;
}

void MarkupParser::attrStringParse(StyledText& text, const std::vector<Parse>& /*parse_expres*/,
                                   const std::vector<Parse>& parse_events,
                                   const std::vector<Parse>& parse_user) {
    styleTokens(text, parse_events, parse_user);
    applyPlaceholders(text);
}

void MarkupParser::styleTokens(StyledText& text, const std::vector<Parse>& parse_events,
                               const std::vector<Parse>& parse_user) const {
    // An empty key would colour a lone "#" or "@": such tokens mark nothing.
    for (auto& topic : parse_events) {
        if (topic.key().empty()) continue;
        colourFirst(text, toUtf16("#" + topic.key() + "#"));
    }
    for (auto& member : parse_user) {
        if (member.key().empty()) continue;
        colourFirst(text, toUtf16("@" + member.key()));
        colourFirst(text, toUtf16("@" + member.key() + ":"));
    }
}

void MarkupParser::applyPlaceholders(StyledText& text) const {
    for (auto& image : images_) {
        text.setPlaceholder(RunPlaceholder{kPlaceholderSize, 0, kPlaceholderSize}, image.location);
    }
}

}  // namespace norvi
