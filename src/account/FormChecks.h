#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "account/FormCheck.h"

namespace norvi {

class View;

// A form's checks, run in order when the user submits: the first that fails shows its message and the form
// sends nothing. A form tells its messages one way: as a toast over the screen's view (2 seconds unless the
// check gives its own time) or as the one-button alert.
class FormChecks {
public:
    enum class Tell { Toast, Alert };

    // A check and the text it reads.
    struct Entry {
        std::string text;
        FormCheck check;
    };

    // The first check that fails, or none.
    static const FormCheck* firstFailure(const std::vector<Entry>& entries);
    // Runs the checks; on a failure shows its message (a toast needs the view) and answers false.
    static bool pass(Tell tell, const std::shared_ptr<View>& view, const std::vector<Entry>& entries);
    // Shows one check's message as the form tells its messages.
    static void tell(Tell tell, const std::shared_ptr<View>& view, const FormCheck& failed);
};

}  // namespace norvi
