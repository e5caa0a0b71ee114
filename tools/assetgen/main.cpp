// bubble-assetgen: writes the generated stand-in resource tree from the asset manifest.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/assetgen/Generator.h"
#include "tools/assetgen/Manifest.h"

// Reads the options, loads the manifest, then runs the generator. Exit codes are 0 for success or
// help, 1 when loading or generating fails, and 2 for bad arguments.
int main(int argc, char** argv) {
    std::string manifestPath, out, preview, fonts = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value. It captures i by reference and advances
        // it, so the loop does not read the value as an option. The value is not examined, so one
        // that starts with "--" is accepted too, and a repeated option keeps its last value.
        auto value = [&](std::string& target) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bubble-assetgen: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            target = argv[++i];
        };
        if (a == "--manifest") value(manifestPath);
        else if (a == "--out") value(out);
        else if (a == "--fonts") value(fonts);
        else if (a == "--preview") value(preview);
        else if (a == "--help" || a == "-h") {
            std::printf("usage: bubble-assetgen --manifest FILE --out DIR [--fonts DIR]\n"
                        "  --manifest FILE  the asset manifest\n"
                        "  --out DIR        the resource root to write\n"
                        "  --fonts DIR      folder of the TrueType faces (default %s)\n"
                        "  --preview DIR    also write every sheet texture as a PNG there\n", fonts.c_str());
            return 0;
        } else {
            std::fprintf(stderr, "bubble-assetgen: unknown argument '%s' (see --help)\n", a.c_str());
            return 2;
        }
    }
    // Checked after the loop so that the options may come in any order and --help works without
    // them.
    if (manifestPath.empty() || out.empty()) {
        std::fprintf(stderr, "bubble-assetgen: --manifest and --out are required (see --help)\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    assetgen::Manifest manifest;
    std::string error;
    if (!manifest.load(manifestPath, &error)) {
        std::fprintf(stderr, "bubble-assetgen: %s: %s\n", manifestPath.c_str(), error.c_str());
        return 1;
    }
    assetgen::Generator generator(out, fonts);
    // The preview folder is an empty string unless --preview was given.
    generator.setPreviewDir(preview);
    if (!generator.run(manifest, &error)) {
        std::fprintf(stderr, "bubble-assetgen: %s\n", error.c_str());
        return 1;
    }
    // The time covers loading the manifest as well as generating. The count is of entries after
    // parsing, which can exceed the manifest's lines because a line with ranges stands for
    // several.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::printf("bubble-assetgen: %zu entries written to %s in %lld ms\n", manifest.getEntries().size(), out.c_str(),
                static_cast<long long>(ms));
    return 0;
}
