/*
 * Reads the buyer's chosen option for an attribute from the state's text map.
 */
#include "deals/GoodsDetailState.h"

#include "core/DictionaryUtil.h"

namespace norvi {

std::int32_t GoodsDetailState::chosenOption(std::int32_t attrId) const {
    const auto entry = chosen.find(std::to_string(attrId));
    return entry == chosen.end() ? 0 : textIntValue(entry->second);
}

}  // namespace norvi
