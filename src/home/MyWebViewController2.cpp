/*
 * Ties the group-buy browser to the second city-changed flag of the application state, read and
 * then cleared.
 */
#include "home/MyWebViewController2.h"

#include "core/GlobalVariables.h"

namespace norvi {

bool MyWebViewController2::cityChanged(const GlobalVariables& app) const { return app.isCityChanged2(); }

void MyWebViewController2::clearCityChanged(GlobalVariables& app) { app.setIsCityChanged2(false); }

}  // namespace norvi
