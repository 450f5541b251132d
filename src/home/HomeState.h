#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace norvi {

class Advs;
class HomeAdvertArea;
class HomeEvent;
class HomeSupplier;
class HomeYhNotice;
class HomeYouhui;
class TuanGoods;

// What the home page shows, in one place: the lists of the last accepted index reply, the advert area (its
// adverts and the height measured from their pictures) and how far the topic block has come. HomeController
// owns it and changes it; the sections only read it.
struct HomeState {
    std::shared_ptr<HomeAdvertArea> advertArea;
    std::vector<std::shared_ptr<Advs>> catesList;
    std::vector<std::shared_ptr<HomeSupplier>> supplierList;
    std::vector<std::shared_ptr<HomeYhNotice>> yhNoticeArray;
    std::vector<std::shared_ptr<HomeEvent>> eventList;
    std::vector<std::shared_ptr<TuanGoods>> goodsList, shopGoodsList;
    std::vector<std::shared_ptr<HomeYouhui>> youhuiList;
    std::string ztHtml;
    // The topic page has loaded and measured itself at myZtHeight points (since the last index reply).
    bool isWebViewDidFinishLoad = false;
    float myZtHeight = 0;
};

}  // namespace norvi
