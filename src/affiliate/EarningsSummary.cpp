/*
 * Holds the two summary labels made once in the constructor. addSections puts them into a table as
 * fixed one-row sections, and apply rewrites their texts from each reply, so the rows update in
 * place.
 */
#include "affiliate/EarningsSummary.h"

#include <nlohmann/json.hpp>

#include "core/DictionaryUtil.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "widgets/HomeRowSupport.h"
#include "widgets/SectionTable.h"
#include "widgets/ViewRowSection.h"

namespace norvi {

namespace {

// Subtracting 20 from the width leaves a 10-point margin on each side, so a 375-point screen gives
// a 355-point label.
std::shared_ptr<Label> summaryLabel() {
    const double width = Screen::main().bounds().width();
    return homerow::makeLabel(Rect(10, 7, width - 20, 35), 15, Color::gray(0.24), TextAlignment::Center);
}

}  // namespace

EarningsSummary::EarningsSummary() : profitLabel_(summaryLabel()), myRecommendLabel_(summaryLabel()) {}

void EarningsSummary::addSections(SectionTable& table) const {
    const ViewRowSection::Look look{50, TableViewCell::AccessoryType::None, Color::gray(0.93), false};
    table.add(std::make_shared<ViewRowSection>("CellIdentifier0", profitLabel_, look));
    table.add(std::make_shared<ViewRowSection>("CellIdentifier1", myRecommendLabel_, look));
}

void EarningsSummary::apply(const nlohmann::json& reply) {
    profitLabel_->setText("当前分销收益:" + toMoney(reply, "fxmoney"));
    myRecommendLabel_->setText("我的推荐人:" + toString(reply, "pname"));
}

}  // namespace norvi
