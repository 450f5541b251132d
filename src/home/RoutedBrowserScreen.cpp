/*
 * Turns a page's detail link into a link record and pushes whatever screen the router returns for
 * it.
 */
#include "home/RoutedBrowserScreen.h"

#include "core/AdJump.h"
#include "core/Advs.h"
#include "home/PageBridge.h"

namespace norvi {

void RoutedBrowserScreen::goDetail(const std::string& type, const std::string& detailId) {
    didSelect(PageBridge::linkRecord(type, detailId));
}

void RoutedBrowserScreen::didSelect(const Advs& link) { pushScreen(AdJump::didSelect(link)); }

}  // namespace norvi
