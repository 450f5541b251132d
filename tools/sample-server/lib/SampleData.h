#pragma once

#include <string>

namespace norvi {

class ProtocolServer;

// Replies of the sample data set that a plain file cannot give: the home page's `index` reply takes the
// file "index.json" of the data folder and puts the time of the reply into it, so the coming deals
// always start a day after the reply. Its picture and page addresses point at the server itself, which
// serves them from the data folder's "html" pages.
void installSampleRoutes(ProtocolServer& server, const std::string& dataDir);

}  // namespace norvi
