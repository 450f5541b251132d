/*
 * Runs a form's checks in list order and reports only the first failure, as an alert or as a toast
 * on the given view, with the check's own seconds when it has them.
 */
#include "account/FormChecks.h"

#include "core/NorviMessage.h"

namespace norvi {

const FormCheck* FormChecks::firstFailure(const std::vector<Entry>& entries) {
    for (const Entry& entry : entries)
        if (entry.check.failsOn(entry.text)) return &entry.check;
    return nullptr;
}

bool FormChecks::pass(Tell how, const std::shared_ptr<View>& view, const std::vector<Entry>& entries) {
    const FormCheck* failed = firstFailure(entries);
    if (!failed) return true;
    tell(how, view, *failed);
    return false;
}

void FormChecks::tell(Tell how, const std::shared_ptr<View>& view, const FormCheck& failed) {
    if (how == Tell::Alert) {
        NorviMessage::alert(failed.message());
        return;
    }
    // A toast with no view is dropped, but pass still answers false.
    if (!view) return;
    if (failed.seconds())
        NorviMessage::alertMesssageNoBtn(failed.message(), view, *failed.seconds());
    else
        NorviMessage::alertMesssageNoBtn(failed.message(), view);
}

}  // namespace norvi
