/*
 * Turns a pet kind number into a heap object of the matching Pets subclass, handing the layer,
 * kind and level to its constructor. Kinds 29 to 41 each have a case; other values are logged and
 * give null, so callers have to check the result. The destructor of Pets is protected, so code
 * outside the class cannot simply delete the returned pointer.
 */
#include "Classes/Pets/PetsFactory.h"

#include "Classes/Pets/PetsAlpaca.h"
#include "Classes/Pets/PetsCat.h"
#include "Classes/Pets/PetsCow.h"
#include "Classes/Pets/PetsEgg.h"
#include "Classes/Pets/PetsHamster.h"
#include "Classes/Pets/PetsKingKong.h"
#include "Classes/Pets/PetsLion.h"
#include "Classes/Pets/PetsNone.h"
#include "Classes/Pets/PetsOwl.h"
#include "Classes/Pets/PetsPanada.h"
#include "Classes/Pets/PetsPenguin.h"
#include "Classes/Pets/PetsSeal.h"
#include "Classes/Pets/PetsSheep.h"
#include "engine/platform/Log.h"

Pets* PetsFactory::make(GameLayer* layer, int type, int level) {
    switch (type) {
        // Kind 29 still gets a real object, so null means an unknown kind, not a round without a
        // pet.
        case PET_NONE: return new PetsNone(layer, type, level);
        case PET_CAT: return new PetsCat(layer, type, level);
        case PET_SHEEP: return new PetsSheep(layer, type, level);
        case PET_HAMSTER: return new PetsHamster(layer, type, level);
        case PET_OWL: return new PetsOwl(layer, type, level);
        case PET_COW: return new PetsCow(layer, type, level);
        case PET_EGG: return new PetsEgg(layer, type, level);
        case PET_PENGUIN: return new PetsPenguin(layer, type, level);
        case PET_ALPACA: return new PetsAlpaca(layer, type, level);
        case PET_SEAL: return new PetsSeal(layer, type, level);
        case PET_PANDA: return new PetsPanada(layer, type, level);
        case PET_KINGKONG: return new PetsKingKong(layer, type, level);
        case PET_LION: return new PetsLion(layer, type, level);
        default:
            engine::log("=====>no pet of kind %d<=====", type);
            return nullptr;
    }
}
