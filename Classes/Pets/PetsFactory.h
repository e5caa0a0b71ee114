#pragma once

class GameLayer;
class Pets;

// Makes the pet object of the class for a pet kind.
class PetsFactory {
public:
    // Null for kinds outside 29..41.
    static Pets* make(GameLayer* layer, int type, int level);
};
