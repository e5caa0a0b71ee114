/*
 * Picks a dialog by first match: a positive transport code, then 406, then the retried codes, then
 * everything else. The order matters because transport results and server codes share one number
 * range.
 */
#include "Classes/Net/NetworkErrorDialogRule.h"

#include <cstdio>

namespace {
std::string errorKey(int code) {
    // The longest key needs 14 characters of prefix, 11 for the number and a terminator, so 40 is
    // enough.
    char buf[40];
    std::snprintf(buf, sizeof buf, "network_error_%d", code);
    return buf;
}

bool retried(int code) {
    if (code == -1 || code == -2) return true;
    if ((code >= 1 && code <= 8) || (code >= 10 && code <= 40)) return true;
    switch (code) {
    case 400: case 800: case 813: case 814: case 825: case 826: return true;
    default: break;
    }
    return code >= 901 && code <= 906;
}
}  // namespace

NetworkErrorDialogRule NetworkErrorDialogRule::forCode(int code, bool transport) {
    NetworkErrorDialogRule rule;
    // With transport set, code 56 gives network_error_0 and Retry; without it, 56 falls through to
    // network_error_56 with no action.
    if (transport && code > 0) {
        rule.textKey = errorKey(0);
        rule.buttonKey = "network_retry";
        rule.okAction = Action::Retry;
        rule.closeAction = Action::EndApplication;
        return rule;
    }
    if (code == 406) {
        rule.textKey = "popup36";
        rule.buttonKey = "button24";
        rule.okAction = Action::Relogin;
        rule.closeAction = Action::EndApplication;
        return rule;
    }
    if (retried(code)) {
        // Transport failures and a bad answer share one text; the others name their code.
        const bool sharedText = code == -1 || (code >= 1 && code <= 40);
        rule.textKey = errorKey(sharedText ? 0 : code);
        rule.buttonKey = "network_retry";
        rule.okAction = Action::Retry;
        rule.closeAction = Action::EndApplication;
        return rule;
    }
    // Both actions keep their default of None here.
    rule.textKey = errorKey(code);
    rule.buttonKey = code == 808 ? "button04" : "network_retry";
    return rule;
}
