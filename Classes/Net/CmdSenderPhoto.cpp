/*
 * Downloads pictures by id on background threads and stores each as a .jpg file in the photo
 * directory. getPhoto copies the settings into a PhotoJob, starts a thread and keeps its handle in
 * photoThreads; the thread fetches its ids one after another and sets its finished flag at the
 * end, so that a later reapPhotoThreads can join it with hardly a wait. photoMutex guards the
 * directory and the timeouts, but not photoThreads, so getPhoto and reapPhotoThreads must be
 * called from one thread.
 */
#include "Classes/Net/CmdSender.h"
#include "Classes/Net/HttpTransfer.h"
#include "Classes/Utils/GameUtils.h"
#include "engine/platform/Log.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

namespace {
constexpr long HTTP_OK = 200;

constexpr std::size_t MAX_PHOTO_ID_LENGTH = 64;

bool isSafeId(const std::string& id) { return CmdSender::isValidPhotoId(id); }

// Everything a photo thread needs, copied when the thread starts: the thread never reads the sender's settings,
// which the frame loop may change meanwhile.
struct PhotoJob {
    // Not owned: the sender must outlive the thread, which calls a member function through this
    // pointer.
    CmdSender* sender;
    std::vector<std::string> ids;
    std::string directory;
    long connectTimeout;
    long totalTimeout;
    // Shared with the entry in photoThreads, so the flag survives the job, which the thread
    // deletes.
    std::shared_ptr<std::atomic<bool>> finished;
};

// Writes the body under a unique temporary name in the photo directory and renames it onto `path`: a screen
// never reads half a picture, and two threads fetching the same id never write into one file.
bool writePhotoFile(const std::string& path, const std::string& body) {
    // mkstemp replaces the six trailing X characters in place, so they must end the name and the
    // buffer must be writable.
    std::string partial = path + ".XXXXXX";
    const int fd = mkstemp(partial.data());
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < body.size()) {
        // write may take only part of the data: if 4096 of 10000 bytes went out, the next round
        // starts at 4096 with 5904 left.
        const ssize_t n = ::write(fd, body.data() + done, body.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool closed = ::close(fd) == 0;
    // The rename is tried only after a full write and a clean close, since close can still report
    // a write error.
    if (done != body.size() || !closed || std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        return false;
    }
    return true;
}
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
    // Without a hasNetwork callback the device counts as online.
    const bool online = environment.hasNetwork ? environment.hasNetwork() : true;
    if (!online) return;
    reapPhotoThreads(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    long connectTimeout = 0;
    long totalTimeout = 0;
    {
        // The lock must end with this block: getPhotoDirectory below takes the same non-recursive
        // mutex and would deadlock.
        std::lock_guard<std::mutex> lock(photoMutex);
        connectTimeout = photoConnectTimeout;
        totalTimeout = photoTotalTimeout;
    }
    // The thread takes ownership of the job; getPhotoThreadFunc wraps it in a unique_ptr.
    auto* job = new PhotoJob{this, std::move(ids), getPhotoDirectory(), connectTimeout, totalTimeout, finished};
    HttpTransfer::globalInit();  // on this thread, never lazily on a download's
    photoThreads.push_back({std::thread([job] { startGetPhotoThread(job); }), finished});
}

// With all set, this blocks until every running download has ended; otherwise it joins only the
// finished ones.
void CmdSender::reapPhotoThreads(bool all) {
    for (auto it = photoThreads.begin(); it != photoThreads.end();) {
        if (all || it->finished->load()) {
            // Join before erasing, because destroying a joinable std::thread terminates the
            // program.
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
    const std::string& dir = job->directory;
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
        transfer.setTimeouts(job->connectTimeout, job->totalTimeout);
        const int res = transfer.perform();
        if (res != 0) {
            engine::log("curl error, res:%d (%s)", res, HttpTransfer::describe(res));
            engine::log("CmdSender::getPhoto->id:%s, failed", id.c_str());
            continue;
        }
        // Only a whole picture counts: a 204, a redirect or an empty 200 would leave an unreadable file.
        if (transfer.getStatus() != HTTP_OK || transfer.getBody().empty()) {
            engine::log("CmdSender::getPhoto->id:%s, failed, status:%ld, bytes:%d", id.c_str(), transfer.getStatus(),
                        static_cast<int>(transfer.getBody().size()));
            continue;
        }
        // No separator is added, so the configured directory must end with one.
        const std::string path = dir + id + ".jpg";
        engine::log("photoPath:%s", path.c_str());
        if (!writePhotoFile(path, transfer.getBody())) engine::log("CmdSender::getPhoto->id:%s, failed", id.c_str());
    }
    // Set once the whole list has been tried, even if some ids failed, so it does not prove that a
    // given file exists.
    s_bIsPicDownloaded.store(true);
    job->finished->store(true);
}

std::string CmdSender::photoUrlFor(const std::string& endpoint, const std::string& id) {
    return endpoint + "/photo/" + id;
}

// Accepts 1 to 64 letters, digits, underscores or hyphens. With no dot or slash allowed, "../x"
// fails, so an id can't lead out of the photo directory or change the URL's path.
bool CmdSender::isValidPhotoId(const std::string& id) {
    if (id.empty() || id.size() > MAX_PHOTO_ID_LENGTH) return false;
    for (char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// An empty result means an invalid id; a path does not mean the file is there.
std::string CmdSender::getPhotoPath(const std::string& id) const {
    if (!isValidPhotoId(id)) return std::string();
    return getPhotoDirectory() + id + ".jpg";
}
