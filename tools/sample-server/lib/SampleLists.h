#pragma once

#include <functional>
#include <string>

namespace norvi {

class ProtocolRoutes;

// The catalogue lists ("tuan", "goods", "events", "youhuis", "scores") and the merchant list ("stores"): the
// items of "<ctl>.json" and its later pages ("<ctl>.page2.json", …) as one list, of which a request keeps those
// of its category (`cate_id`), sub-category (`tid`), area (`qid`: an item of the area or of one inside it) and
// `keyword` (in the name or sub-name), sorted by `order_type` ("distance" nearest first, "buy_count" most
// bought first, "price_asc" cheapest first, "avg_point" best rated first), and answers page `page` of what is
// left, at the first file's page size. The rest of the reply (categories, areas, sorts) is the first file's.
void installSampleListRoutes(ProtocolRoutes& routes, const std::string& dataDir, std::function<std::string()> origin);

}  // namespace norvi
