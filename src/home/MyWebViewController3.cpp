/*
 * Ties the mall browser to the third city-changed flag of the application state, read and then
 * cleared.
 */
#include "home/MyWebViewController3.h"

#include "core/GlobalVariables.h"

namespace norvi {

bool MyWebViewController3::cityChanged(const GlobalVariables& app) const { return app.isCityChanged3(); }

void MyWebViewController3::clearCityChanged(GlobalVariables& app) { app.setIsCityChanged3(false); }

}  // namespace norvi
