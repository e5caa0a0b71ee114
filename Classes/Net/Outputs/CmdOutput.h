#pragma once

#include "Classes/Net/Records/ErrorInfo.h"

// Base of every command output record; commands whose answer has no fields of their own use it as it is.
class CmdOutput {
public:
    virtual ~CmdOutput() = default;

    int getErrorNo() const { return errorInfo.errorNo; }
    bool isOk() const { return errorInfo.errorNo == 0; }

    ErrorInfo errorInfo;
};
