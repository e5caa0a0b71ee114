/*
 * Looks up texts by key in a map that is filled from an XML strings file on the first lookup. That
 * lookup runs loadLocalizationMap, which asks the platform for the locale, picks a path by
 * language type and passes the file's content to loadFromText. The loaded flag is set only by a
 * successful parse, so it alone decides whether a lookup reads the file.
 */
#include "framework/Localization/LocalizationManager.h"

#include <tinyxml2.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "framework/Bridge/JniUtils.h"

const char* const LocalizationManager::LOCALE_DIRS[3] = {
    "Resources.en/strings.xml",
    "Resources.en/strings.xml",
    "Resources.en/strings.xml",
};

LocalizationManager* LocalizationManager::getInstance() {
    static LocalizationManager instance;
    return &instance;
}

void LocalizationManager::setDeviceLanguage(const std::string& language) {
    const std::string code = language.substr(0, 2);
    if (code == "zh") localizationType = 2;
    else if (code == "ko") localizationType = 1;
    else localizationType = 0;
}

void LocalizationManager::loadLocalizationMap() {
    // Must come first, since localizationType indexes LOCALE_DIRS below. It also overwrites a type
    // set earlier through setDeviceLanguage.
    setDeviceLanguage(JniUtils::getLocale());
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(LOCALE_DIRS[localizationType]);
    loadFromText(files->getStringFromFile(path), path);
}

bool LocalizationManager::loadFromText(const std::string& content, const std::string& source) {
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLError error = doc.Parse(content.data(), content.size());
    if (error != tinyxml2::XML_SUCCESS) {
        engine::log("OpenXMLError:%d of file:%s", static_cast<int>(error), source.c_str());
        return false;
    }
    // Cleared only once the parse has succeeded, so bad input leaves the old texts usable.
    texts.clear();
    for (const tinyxml2::XMLElement* e = doc.FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* text = e->GetText();
        texts.emplace(e->Name(), text ? text : "");
    }
    loaded = true;
    return true;
}

const char* LocalizationManager::getLocalizedString(const std::string& key) {
    if (!loaded) loadLocalizationMap();
    auto it = texts.find(key);
    // The pointer reaches into the map's own string, so it is valid only until reset or the next
    // successful loadFromText clears the map.
    return it == texts.end() ? nullptr : it->second.c_str();
}

void LocalizationManager::reset() {
    loaded = false;
    texts.clear();
}
