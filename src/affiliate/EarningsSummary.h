#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace norvi {

class Label;
class SectionTable;

// The two rows over the member's referral list and earnings log: the current affiliate earnings and the
// member who referred this member. Both lists read them from each of their signed-in replies, with a list or
// without.
class EarningsSummary {
public:
    EarningsSummary();

    // The two one-row sections, 50 points each, first on the list's table.
    void addSections(SectionTable& table) const;
    // "当前分销收益:" and "我的推荐人:" with the reply's `fxmoney` and `pname`.
    void apply(const nlohmann::json& reply);

    const std::shared_ptr<Label>& profitLabel() const { return profitLabel_; }
    const std::shared_ptr<Label>& myRecommendLabel() const { return myRecommendLabel_; }

private:
    std::shared_ptr<Label> profitLabel_;
    std::shared_ptr<Label> myRecommendLabel_;
};

}  // namespace norvi
