#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The current city's merchant list. The fields are what openers set before showing it.
class MerchantListController : public ViewController {
public:
    std::string className() const override { return "MerchantListController"; }

    std::int32_t cateId() const { return cateId_; }
    void setCateId(std::int32_t v) { cateId_ = v; }
    const std::optional<std::string>& bigCateName() const { return bigCateName_; }
    void setBigCateName(std::optional<std::string> v) { bigCateName_ = std::move(v); }
    std::int32_t cata_type_id() const { return cata_type_id_; }
    void setCata_type_id(std::int32_t v) { cata_type_id_ = v; }
    std::int32_t quanId() const { return quanId_; }
    void setQuanId(std::int32_t v) { quanId_ = v; }
    const std::optional<std::string>& keyWordStr() const { return keyWordStr_; }
    void setKeyWordStr(std::optional<std::string> v) { keyWordStr_ = std::move(v); }

private:
    std::int32_t cateId_ = 0;
    std::optional<std::string> bigCateName_;
    std::int32_t cata_type_id_ = 0;
    std::int32_t quanId_ = 0;
    std::optional<std::string> keyWordStr_;
};

}  // namespace norvi
