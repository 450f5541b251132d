#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "widgets/FoldedList.h"

namespace norvi {

class Goods;
class OtherMerchat;

// What the goods detail shows, in one place: what the last accepted detail reply set (the goods, its
// accessories, its stores under their fold, the affiliate flags), what the buyer chose (an option per
// attribute and the price that gives), and how far the notes page has come. GoodsDetailController owns it and
// changes the reply's part and the notes' part; GoodsDetailBuying changes the choices and learns when the
// combination row has been rebuilt; the sections only read it.
struct GoodsDetailState {
    // Attribute id -> option id, both as decimal text: one goods' choice as the cart requests carry it.
    using Choice = std::map<std::string, std::string>;
    // The stores shown before the fold is opened.
    static constexpr std::size_t kStoresFolded = 3;

    // Nothing before the first accepted reply.
    std::shared_ptr<Goods> goods;
    // The accessories offered with the goods (the goods itself left out), the buyer's ticks among them.
    std::vector<std::shared_ptr<Goods>> relateGoodsArray;
    FoldedList<std::shared_ptr<OtherMerchat>> stores{kStoresFolded, "查看全部团购"};
    std::int32_t isMyFx = 0, isFx = 0;
    // Set by an accepted reply, cleared once the combination row has been rebuilt from it.
    bool isRefresh = false;

    // The notes page has loaded and measured itself at notesHeight points (since the last load).
    bool notesLoaded = false;
    float notesHeight = 0;

    // The buyer's options for the goods, and the price texts they give (without the currency sign).
    Choice chosen;
    std::string currPriStr, oriPriStr;

    // The option id chosen for the attribute, 0 when none is.
    std::int32_t chosenOption(std::int32_t attrId) const;
};

}  // namespace norvi
