/*
 * Makes the same choices from the same code lists as NetworkErrorDialogRule, so the two must be
 * kept in step. A positive transport code is settled first, then 406, then the retried codes; the
 * rest get a text and a button but no action.
 */
#include "Classes/Net/NetworkErrorDialogSpec.h"

#include <cstdio>

namespace {
std::string errorKey(int code) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "network_error_%d", code);
    return buf;
}

bool retried(int code) {
    if (code == -1 || code == -2) return true;
    // The ranges leave out 9, so without the transport flag it gets network_error_9 and no retry.
    if ((code >= 1 && code <= 8) || (code >= 10 && code <= 40)) return true;
    switch (code) {
    case 400: case 800: case 813: case 814: case 825: case 826: return true;
    default: break;
    }
    return code >= 901 && code <= 906;
}
}  // namespace

NetworkErrorDialogSpec NetworkErrorDialogSpec::forCode(int code, bool transport) {
    NetworkErrorDialogSpec spec;
    if (transport && code > 0) {
        spec.textKey = errorKey(0);
        spec.buttonKey = "network_retry";
        spec.okAction = Action::Retry;
        spec.closeAction = Action::EndApplication;
        return spec;
    }
    if (code == 406) {
        spec.textKey = "popup36";
        spec.buttonKey = "button24";
        spec.okAction = Action::Relogin;
        spec.closeAction = Action::EndApplication;
        return spec;
    }
    if (retried(code)) {
        // Transport failures and a bad answer share one text; the others name their code.
        const bool sharedText = code == -1 || (code >= 1 && code <= 40);
        // Code 7 shows network_error_0, while 813 shows network_error_813 and -2 shows
        // network_error_-2.
        spec.textKey = errorKey(sharedText ? 0 : code);
        spec.buttonKey = "network_retry";
        spec.okAction = Action::Retry;
        spec.closeAction = Action::EndApplication;
        return spec;
    }
    spec.textKey = errorKey(code);
    // Only the button's key differs for 808; its actions stay None like those of the other
    // remaining codes.
    spec.buttonKey = code == 808 ? "button04" : "network_retry";
    return spec;
}
