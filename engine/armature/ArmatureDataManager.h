#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class AnimationData;
class ArmatureData;

// Armature files by name: registering a file triple loads the picture sheet (image + plist) into the sprite
// frame cache and the skeleton XML into armature and animation data. Registering the same XML again changes
// nothing, so callers may register before every creation.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();

    // False (one log line) when the skeleton file cannot be read; the sheet is optional (a missing one logs).
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);
    // Forgets the armatures and animations of the XML file and the sheet's frames.
    void removeArmatureFileInfo(const std::string& configFilePath);
    bool isArmatureFileLoaded(const std::string& configFilePath) const { return files.count(configFilePath) != 0; }

    ArmatureData* getArmatureData(const std::string& name) const;
    AnimationData* getAnimationData(const std::string& name) const;

    // Forgets everything.
    void purge();

private:
    struct FileInfo {
        std::string imagePath;
        std::string plistPath;
        std::vector<std::string> armatures;
        std::vector<std::string> animations;
    };

    std::map<std::string, FileInfo> files;
    std::map<std::string, RefPtr<ArmatureData>> armatures;
    std::map<std::string, RefPtr<AnimationData>> animations;
};

}  // namespace engine
