#pragma once

#include <functional>
#include <string>

namespace norvi {

class ProtocolRoutes;

// The sample events' detail and sign-up. The detail ("event" "index") answers with "event_index/<data_id>.json"
// of the data folder, or a reply without an event when there is none. A sign-up ("event" "do_submit")
// answers with "event_do_submit.json" and keeps the answers in memory: from then on the event's detail shows
// the user signed up and not yet verified, each field holding its answer. The addresses in the replies
// point at `origin()`.
void installSampleEventRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin);

}  // namespace norvi
