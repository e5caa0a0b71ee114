#pragma once

#include <memory>
#include <string>

#include "framework/Bridge/PlatformBridge.h"

class SqliteKeyValueStore;

// The desktop stand-in for the Java side: device facts from the operating system, the key/value store in an SQLite
// file under the data directory, and "not available" for billing, the social login, advertising and the offer wall.
// Secrets (the password) go to the same owner-only store and are never logged.
class DesktopBridge : public PlatformBridge {
public:
    struct Settings {
        std::string dataDir;               // created 0700 when missing
        std::string appVersionCode = "19"; // the version code text the server expects
        std::string storeFileName = "preferences.sqlite";
    };

    // Null (with a log line) when the data directory or the store cannot be opened.
    static std::shared_ptr<DesktopBridge> create(const Settings& settings);
    // Creates the bridge for `dataDir` and installs it; false when it cannot be created.
    static bool installForDataDir(const std::string& dataDir);
    ~DesktopBridge() override;

    std::string getAppVersionCode() override { return settings.appVersionCode; }
    std::string getDeviceType() override;
    std::string getOsVersion() override;
    std::string getLocale() override;
    std::string getDeviceModel() override;
    std::string getCountry() override;
    std::string getDeviceID() override;
    std::string getNewGUID() override;
    bool hasNetwork() override { return true; }

    bool getBoolForKey(const std::string& key, bool def) override;
    int getIntForKey(const std::string& key, int def) override;
    float getFloatForKey(const std::string& key, float def) override;
    std::string getStringForKey(const std::string& key, const std::string& def) override;
    bool setBoolForKey(const std::string& key, bool value) override;
    bool setIntForKey(const std::string& key, int value) override;
    bool setFloatForKey(const std::string& key, float value) override;
    bool setStringForKey(const std::string& key, const std::string& value) override;
    std::string getSecureStringForKey(const std::string& key, const std::string& def) override;
    bool setSecureStringForKey(const std::string& key, const std::string& value) override;

    const Settings& getSettings() const { return settings; }
    // The path of the store file.
    std::string getStorePath() const;

private:
    DesktopBridge(Settings settings, std::unique_ptr<SqliteKeyValueStore> store);

    Settings settings;
    std::unique_ptr<SqliteKeyValueStore> store;
    std::string deviceId;  // computed once
};
