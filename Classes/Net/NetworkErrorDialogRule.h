#pragma once

#include <string>

// Which error dialog an error code gets: its text and button keys and what its button and close control do.
class NetworkErrorDialogRule {
public:
    enum class Action { None, Retry, Relogin, EndApplication };

    std::string textKey;
    std::string buttonKey;
    Action okAction = Action::None;
    Action closeAction = Action::None;

    // Codes 408 and 806 get no dialog: the batch's callbacks run.
    static bool showsDialog(int code) { return code != 0 && code != 408 && code != 806; }
    // `transport`: the code is a libcurl result (every one of them is a failed exchange worth retrying, also
    // those above 40 such as an empty reply or a failed receive).
    static NetworkErrorDialogRule forCode(int code, bool transport = false);
};
