#include "Classes/Net/CmdSender.h"
#include "Classes/Net/HttpTransfer.h"
#include "Classes/Utils/GameUtils.h"
#include "engine/platform/Log.h"

#include <cstdio>

namespace {
// A user id names a file and a URL path: only plain identifiers are fetched.
bool isSafeId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

struct PhotoJob {
    CmdSender* sender;
    std::vector<std::string> ids;
    std::shared_ptr<std::atomic<bool>> finished;
};
}  // namespace

void CmdSender::setPhotoDirectory(std::string dir) {
    std::lock_guard<std::mutex> lock(photoMutex);
    photoDirectory = std::move(dir);
}

std::string CmdSender::getPhotoDirectory() const {
    std::lock_guard<std::mutex> lock(photoMutex);
    return photoDirectory.empty() ? GameUtils::WRITABLE_PHOTO_PATH : photoDirectory;
}

void CmdSender::getPhoto(std::string id) { getPhoto(std::vector<std::string>{std::move(id)}); }

void CmdSender::getPhoto(std::vector<std::string> ids) {
    const bool online = environment.hasNetwork ? environment.hasNetwork() : true;
    if (!online) return;
    reapPhotoThreads(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto* job = new PhotoJob{this, std::move(ids), finished};
    photoThreads.push_back({std::thread([job] { startGetPhotoThread(job); }), finished});
}

void CmdSender::reapPhotoThreads(bool all) {
    for (auto it = photoThreads.begin(); it != photoThreads.end();) {
        if (all || it->finished->load()) {
            if (it->thread.joinable()) it->thread.join();
            it = photoThreads.erase(it);
        } else {
            ++it;
        }
    }
}

void* CmdSender::startGetPhotoThread(void* job) {
    auto* j = static_cast<PhotoJob*>(job);
    j->sender->getPhotoThreadFunc(job);
    return nullptr;
}

void CmdSender::getPhotoThreadFunc(void* jobPtr) {
    std::unique_ptr<PhotoJob> job(static_cast<PhotoJob*>(jobPtr));
    long connectTimeout = 0;
    long totalTimeout = 0;
    {
        std::lock_guard<std::mutex> lock(photoMutex);
        connectTimeout = photoConnectTimeout;
        totalTimeout = photoTotalTimeout;
    }
    const std::string dir = getPhotoDirectory();
    engine::log("CmdSender::getPhoto->ids size:%d", static_cast<int>(job->ids.size()));
    for (const std::string& id : job->ids) {
        engine::log("CmdSender::getPhoto->id:%s", isSafeId(id) ? id.c_str() : "<invalid>");
        if (!isSafeId(id)) {
            engine::log("CmdSender::getPhoto->id:%s, failed", "<invalid>");
            continue;
        }
        const std::string url = photoUrlFor(USED_SERVER_URL.get(), id);
        engine::log("photoUrl:%s", url.c_str());
        HttpTransfer transfer(HttpTransfer::Profile::Photo, url);
        transfer.setTimeouts(connectTimeout, totalTimeout);
        const int res = transfer.perform();
        if (res != 0) {
            engine::log("curl error, res:%d", res);
            engine::log("CmdSender::getPhoto->id:%s, failed", id.c_str());
            continue;
        }
        const std::string path = dir + id + ".jpg";
        engine::log("photoPath:%s", path.c_str());
        // Written under a temporary name and renamed, so a screen never reads half a file.
        const std::string partial = path + ".part";
        FILE* f = std::fopen(partial.c_str(), "wb");
        if (!f) {
            engine::log("CmdSender::getPhoto->id:%s, failed", id.c_str());
            continue;
        }
        const std::string& body = transfer.getBody();
        const bool written = std::fwrite(body.data(), 1, body.size(), f) == body.size();
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
            std::remove(partial.c_str());
            engine::log("CmdSender::getPhoto->id:%s, failed", id.c_str());
        }
    }
    s_bIsPicDownloaded.store(true);
    job->finished->store(true);
}

std::string CmdSender::photoUrlFor(const std::string& endpoint, const std::string& id) {
    return endpoint + "/photo/" + id;
}
