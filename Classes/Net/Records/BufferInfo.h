#pragma once

// One booster stock of the "getBuffers" and "updateBuffers" answers.
struct BufferInfo {
    int bufferId = 0;
    int bufferNum = 0;
};
