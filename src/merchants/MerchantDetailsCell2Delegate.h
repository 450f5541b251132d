#pragma once

namespace norvi {

// Told that the user asked for the store's whole description ("查看更多门店简介").
class MerchantDetailsCell2Delegate {
public:
    virtual ~MerchantDetailsCell2Delegate() = default;
    virtual void checkMerchantDiscrible() = 0;
};

}  // namespace norvi
