/*
 * Produces the resource tree of a manifest by turning entries into independent jobs and running
 * them on a small pool of threads. The calling thread first groups frames under their sheets and
 * builds the job list, then workers take jobs by index and pass them to the matching writer.
 * Errors are collected under a mutex. The strings file comes last, after the workers have been
 * joined, and only if nothing failed before.
 */
#include "tools/assetgen/Generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include "tools/assetgen/ArmatureWriter.h"
#include "tools/assetgen/ArtPainter.h"
#include "tools/assetgen/FontWriter.h"
#include "tools/assetgen/ImageWriter.h"
#include "tools/assetgen/ParticleWriter.h"
#include "tools/assetgen/SheetWriter.h"
#include "tools/assetgen/SoundWriter.h"
#include "tools/assetgen/TextPainter.h"

namespace assetgen {

namespace {

// Escapes only what matters inside element content; quotes can stay because the result is not put
// into an attribute.
std::string xmlText(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

}  // namespace

std::string Generator::stringsXml(const Manifest& manifest) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    std::set<std::string> seen;
    for (const ManifestEntry& e : manifest.getEntries()) {
        // The first entry for a key wins. The kind is tested first so that an entry of another
        // kind cannot claim a key.
        if (e.kind != "string" || !seen.insert(e.name).second) continue;
        // "\n" in the manifest stands for a line break in the text.
        std::string text;
        for (size_t i = 0; i < e.text.size(); ++i) {
            if (e.text[i] == '\\' && i + 1 < e.text.size() && e.text[i + 1] == 'n') {
                text += '\n';
                ++i;
            } else {
                text += e.text[i];
            }
        }
        out << "<" << e.name << ">" << xmlText(text) << "</" << e.name << ">\n";
    }
    return out.str();
}

// The manifest must stay unchanged until this returns, as jobs hold pointers to its entries. A
// failed job does not stop the others, so files may have been written even when the result is
// false.
bool Generator::run(const Manifest& manifest, std::string* error) {
    std::mutex errorMutex;
    std::string firstError;
    auto report = [&](const std::string& message) {
        std::lock_guard<std::mutex> lock(errorMutex);
        // When several jobs fail, thread timing decides which message is kept.
        if (firstError.empty()) firstError = message;
    };

    // Work items: each sheet (all its frames), and every other entry on its own.
    std::map<std::string, std::vector<const ManifestEntry*>> sheets;
    // The map sorts by name, so this list keeps the manifest order for the jobs.
    std::vector<std::string> sheetOrder;
    std::vector<const ManifestEntry*> singles;
    std::set<std::string> imageFiles;
    for (const ManifestEntry& e : manifest.getEntries()) {
        if (e.kind == "sheet") {
            if (!sheets.count(e.name)) sheetOrder.push_back(e.name);
            // Creates the key even for a sheet without frames. The jobs index this map from
            // several threads, and because the key exists they do not insert into it.
            sheets[e.name];
        } else if (e.kind == "frame") {
            sheets[e.sheet].push_back(&e);
        } else if (e.kind != "string") {
            singles.push_back(&e);
            // Complete before the threads start, so particle jobs can read it without a lock.
            if (e.kind == "image" || e.kind == "charmap") imageFiles.insert(e.name);
        }
    }

    std::vector<std::function<void(TextPainter&)>> jobs;
    for (const std::string& base : sheetOrder) {
        jobs.push_back([&, base](TextPainter& text) {
            ArtPainter painter(text);
            SheetWriter sheet;
            for (const ManifestEntry* f : sheets[base]) sheet.add(f->name, painter.paint(*f));
            std::string err;
            std::string preview;
            if (!previewDir.empty()) {
                preview = base;
                // Keeps the previews flat in one folder: sheet ui/main becomes ui_main.png.
                std::replace(preview.begin(), preview.end(), '/', '_');
                preview = previewDir + "/" + preview + ".png";
            }
            if (!sheet.write(root, base, ".zci", &err, preview)) report(err);
        });
    }
    for (const ManifestEntry* e : singles) {
        // e is captured by value, since the loop variable is gone when the job runs.
        jobs.push_back([&, e](TextPainter& text) {
            std::string err;
            bool ok = true;
            if (e->kind == "image") {
                ArtPainter painter(text);
                ok = ImageWriter::writeImage(root + "/" + e->name, painter.paint(*e), &err);
            } else if (e->kind == "charmap") {
                ok = FontWriter(text).writeCharMap(root, *e, &err);
            } else if (e->kind == "bmfont") {
                ok = FontWriter(text).writeBitmapFont(root, *e, &err);
            } else if (e->kind == "ttf") {
                std::string face = e->attr("face", "DejaVuSans");
                std::error_code ec;
                std::filesystem::path target(root + "/" + e->name);
                std::filesystem::create_directories(target.parent_path(), ec);
                // The error_code form keeps a failure from throwing out of the worker thread,
                // which would end the program. A folder that could not be made also shows up here,
                // as a failed copy.
                std::filesystem::copy_file(text.facePath(face), target,
                                           std::filesystem::copy_options::overwrite_existing, ec);
                if (ec) { ok = false; err = "cannot copy " + text.facePath(face) + ": " + ec.message(); }
            } else if (e->kind == "particle") {
                ok = ParticleWriter::write(root, *e, &err);
                std::string texture = ParticleWriter::texturePath(*e);
                // Paints a texture only when no image or charmap entry writes that same file,
                // possibly at the same time on another thread.
                if (ok && !imageFiles.count(texture)) {
                    ManifestEntry dot;
                    dot.kind = "image";
                    dot.name = texture;
                    dot.attrs["art"] = e->attr("art", "dot");
                    dot.attrs["size"] = e->attr("size", "32x32");
                    if (!e->attr("color").empty()) dot.attrs["color"] = e->attr("color");
                    ArtPainter painter(text);
                    ok = ImageWriter::writeImage(root + "/" + texture, painter.paint(dot), &err);
                }
            } else if (e->kind == "armature") {
                ArtPainter painter(text);
                ok = ArmatureWriter(painter).write(root, *e, &err);
            } else if (e->kind == "sound") {
                ok = SoundWriter::write(root, *e, &err);
            }
            if (!ok) report(err.empty() ? "cannot write " + e->name : err);
        });
    }

    std::atomic<size_t> next{0};
    // hardware_concurrency may return 0, which becomes one worker; 16 cores give 8.
    unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back([&] {
            // One painter per thread, so jobs on different threads do not share it.
            TextPainter text(fontDir);
            // next++ hands out each index once, so no job runs twice and a free worker takes the
            // next one.
            for (size_t j = next++; j < jobs.size(); j = next++) jobs[j](text);
        });
    }
    for (std::thread& t : threads) t.join();

    if (firstError.empty() && !manifest.providedKeys().empty()) {
        std::string err;
        if (!ImageWriter::writeFile(root + "/Resources.en/strings.xml", stringsXml(manifest), &err)) report(err);
    }
    if (!firstError.empty()) {
        if (error) *error = firstError;
        return false;
    }
    return true;
}

}  // namespace assetgen
