/*
 * Collects named pictures and packs them into one texture with a plist that tells where each one
 * lies. add only stores; write does the work in order: sort by height, choose a width, place on
 * shelves, check the height, then draw and describe each picture. The size check comes before any
 * output, so an oversized sheet leaves no files behind. write does not clear the stored pictures.
 */
#include "tools/assetgen/SheetWriter.h"

#include <algorithm>
#include <numeric>
#include <sstream>

#include "tools/assetgen/ImageWriter.h"

namespace assetgen {

namespace {

// Names go into element text, where quotes need no escape. Working character by character keeps
// the "&" of an inserted entity from being escaped again.
std::string xmlEscape(const std::string& s) {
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

void SheetWriter::add(const std::string& frameName, Canvas picture) {
    pictures.emplace_back(frameName, std::move(picture));
}

bool SheetWriter::write(const std::string& root, const std::string& base, const std::string& textureExtension,
                        std::string* error, const std::string& previewPath) {
    const int pad = 2;
    // Sorts indices rather than pictures, so placed[i] still belongs to pictures[i]. Tallest first
    // wastes less shelf height, and the stable sort keeps equal heights in the order they were
    // added.
    std::vector<size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return pictures[a].second.getHeight() > pictures[b].second.getHeight();
    });
    long area = 0;
    int widest = 0;
    for (auto& [name, pic] : pictures) {
        area += static_cast<long>(pic.getWidth() + pad) * (pic.getHeight() + pad);
        widest = std::max(widest, pic.getWidth() + 2 * pad);
    }
    // Doubles the width until a square of that side holds the padded area plus a quarter, and the
    // widest picture fits with both margins. A hundred 64x64 pictures need 100 * 66 * 66 * 5 / 4 =
    // 544500 pixels, so 512 is too small and 1024 is taken.
    int sheetWidth = 256;
    while (sheetWidth < 4096 && (static_cast<long>(sheetWidth) * sheetWidth < area * 5 / 4 || sheetWidth < widest))
        sheetWidth *= 2;

    std::vector<std::pair<int, int>> placed(pictures.size());
    int x = pad, y = pad, shelf = 0;
    for (size_t i : order) {
        const Canvas& pic = pictures[i].second;
        // Opens a new shelf when the picture and its right margin do not fit. In the 1024 example
        // 15 pictures fit a shelf, giving 7 shelves and a height of 398 + 64 + 2 = 464; the height
        // is not rounded up.
        if (x + pic.getWidth() + pad > sheetWidth) {
            x = pad;
            y += shelf + pad;
            shelf = 0;
        }
        placed[i] = {x, y};
        x += pic.getWidth() + pad;
        shelf = std::max(shelf, pic.getHeight());
    }
    int sheetHeight = y + shelf + pad;
    if (sheetHeight > 4096) {
        if (error) *error = base + ": sheet larger than 4096 pixels";
        return false;
    }

    Canvas sheet(sheetWidth, sheetHeight);
    // The plist names the texture without its folder, since both are written side by side:
    // "ui/main" becomes "main" plus the extension.
    std::string textureName = base.substr(base.find_last_of('/') == std::string::npos ? 0 : base.find_last_of('/') + 1) +
                              textureExtension;
    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        const auto& [name, pic] = pictures[i];
        sheet.draw(pic, placed[i].first, placed[i].second);
        plist << "    <key>" << xmlEscape(name) << "</key>\n    <dict>\n"
              << "      <key>frame</key><string>{{" << placed[i].first << "," << placed[i].second << "},{"
              << pic.getWidth() << "," << pic.getHeight() << "}}</string>\n"
              << "      <key>offset</key><string>{0,0}</string>\n"
              << "      <key>rotated</key><false/>\n"
              << "      <key>sourceSize</key><string>{" << pic.getWidth() << "," << pic.getHeight() << "}</string>\n"
              << "    </dict>\n";
    }
    plist << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>2</integer>\n"
          << "    <key>textureFileName</key><string>" << xmlEscape(textureName) << "</string>\n"
          << "    <key>size</key><string>{" << sheetWidth << "," << sheetHeight << "}</string>\n  </dict>\n</dict>\n</plist>\n";
    if (!previewPath.empty() && !ImageWriter::writeImage(previewPath, sheet, error)) return false;
    // The plist is written after the texture succeeds, so a failed texture write does not produce
    // a new plist.
    return ImageWriter::writeImage(root + "/" + base + textureExtension, sheet, error) &&
           ImageWriter::writeFile(root + "/" + base + ".plist", plist.str(), error);
}

}  // namespace assetgen
