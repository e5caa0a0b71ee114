#pragma once

#include <string>
#include <vector>

// What one layer registered with the resource manager, in registration order (duplicates kept).
class ResourceHolder {
public:
    std::vector<std::string>& getTextures() { return textures; }
    std::vector<std::string>& getPlists() { return plists; }
    const std::vector<std::string>& getTextures() const { return textures; }
    const std::vector<std::string>& getPlists() const { return plists; }

private:
    std::vector<std::string> textures;
    std::vector<std::string> plists;
};
