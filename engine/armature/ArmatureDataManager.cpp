/*
 * Turns a skeleton XML file and its optional picture sheet into data that can be fetched by
 * armature or animation name. Registration reads and parses the XML, loads the sheet, then stores
 * the parsed objects along with a record of their names under the XML path. Removal follows that
 * record to erase the entries and drop the sheet's frames, and a purge removes each registered
 * file in turn.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/armature/AnimationData.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/SkeletonParser.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/textures/SpriteFrameCache.h"

namespace engine {

ArmatureDataManager* ArmatureDataManager::getInstance() {
    // Never destroyed: its data may outlive other statics at exit.
    static ArmatureDataManager* manager = new ArmatureDataManager();
    return manager;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& configFilePath) {
    if (files.count(configFilePath)) return true;
    FileUtils* fu = FileUtils::getInstance();
    std::string xml = fu->getStringFromFile(fu->fullPathForFilename(configFilePath));
    if (xml.empty()) {
        log("ArmatureDataManager: cannot read armature file %s", configFilePath.c_str());
        return false;
    }
    SkeletonParser::Result parsed;
    // Parsing comes before the sheet is loaded, so a rejected XML file returns without adding
    // frames or map entries.
    if (!SkeletonParser::parse(xml.data(), xml.size(), parsed, configFilePath)) return false;
    if (!plistPath.empty()) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, imagePath);
    }
    FileInfo info;
    info.imagePath = imagePath;
    info.plistPath = plistPath;
    for (auto& a : parsed.armatures) {
        info.armatures.push_back(a->getName());
        armatures[a->getName()] = a;
    }
    for (auto& a : parsed.animations) {
        info.animations.push_back(a->getName());
        animations[a->getName()] = a;
    }
    files[configFilePath] = std::move(info);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath) {
    auto it = files.find(configFilePath);
    if (it == files.end()) return;
    // The record is moved out first because erasing the entry destroys it, while its names and
    // sheet path are still needed below.
    FileInfo info = std::move(it->second);
    files.erase(it);
    for (const auto& n : info.armatures) armatures.erase(n);
    for (const auto& n : info.animations) animations.erase(n);
    if (!info.plistPath.empty()) SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(info.plistPath);
}

// The pointer is borrowed from the map's reference, so a caller that keeps it beyond removal must
// retain it.
ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures.find(name);
    return it == armatures.end() ? nullptr : it->second.get();
}

AnimationData* ArmatureDataManager::getAnimationData(const std::string& name) const {
    auto it = animations.find(name);
    return it == animations.end() ? nullptr : it->second.get();
}

void ArmatureDataManager::purge() {
    // The paths are copied first because each removal erases from files, which would invalidate
    // the iterator of a loop over it.
    std::vector<std::string> configs;
    for (const auto& [k, v] : files) configs.push_back(k);
    for (const auto& c : configs) removeArmatureFileInfo(c);
    armatures.clear();
    animations.clear();
}

}  // namespace engine
