#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/ViewController.h"

namespace norvi {

// The paged list of deals, goods, events, discount coupons and points goods. The fields are what openers set before
// showing it.
class GoodsListController : public ViewController {
public:
    std::string className() const override { return "GoodsListController"; }

    std::int32_t type() const { return type_; }
    void setType(std::int32_t v) { type_ = v; }
    std::int32_t bigCateId() const { return bigCateId_; }
    void setBigCateId(std::int32_t v) { bigCateId_ = v; }
    const std::optional<std::string>& bigCateName() const { return bigCateName_; }
    void setBigCateName(std::optional<std::string> v) { bigCateName_ = std::move(v); }
    std::int32_t smallCateId() const { return smallCateId_; }
    void setSmallCateId(std::int32_t v) { smallCateId_ = v; }
    std::int32_t quanId() const { return quanId_; }
    void setQuanId(std::int32_t v) { quanId_ = v; }
    const std::optional<std::string>& keyword() const { return keyword_; }
    void setKeyword(std::optional<std::string> v) { keyword_ = std::move(v); }
    const std::optional<std::string>& noticeStr() const { return noticeStr_; }
    void setNoticeStr(std::optional<std::string> v) { noticeStr_ = std::move(v); }

private:
    std::int32_t type_ = 0;
    std::int32_t bigCateId_ = 0;
    std::optional<std::string> bigCateName_;
    std::int32_t smallCateId_ = 0;
    std::int32_t quanId_ = 0;
    std::optional<std::string> keyword_;
    std::optional<std::string> noticeStr_;
};

}  // namespace norvi
