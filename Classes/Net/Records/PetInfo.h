#pragma once

// One pet of the "getPets" answer.
struct PetInfo {
    int petType = 0;
    int level = 0;
};
