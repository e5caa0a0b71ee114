#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// The steps of a `bubble --script FILE`, one a line: what a player does (taps, drags, keys), how long they wait,
// and what they look at (shots, dumps, expected texts). Parsing turns every step into small operations that the
// player runs between frames, so time advances only by whole frames of 1/60 s.
class DesktopScript {
public:
    // Frames per scripted second.
    static constexpr int FRAMES_PER_SECOND = 60;

    struct Op {
        enum class Kind { Frames, TouchDown, TouchMove, TouchUp, KeyBack, KeyMenu, RequestShot, WriteShot, Dump,
                          Expect, Quit, WaitUntil, Type, Autoplay };
        Kind kind = Kind::Frames;
        int line = 0;             // the script line it comes from
        int frames = 0;           // Frames: how many; WaitUntil: at most how many
        engine::Point point;      // touches: design pixels
        std::string text;         // WriteShot: the file; Expect, WaitUntil: the text; Type: what is typed
    };

    // Parses a script; false with "NAME:LINE: what is wrong" in error. `name` is the file name shown in messages.
    bool parse(const std::string& source, const std::string& name, std::string& error);
    // Reads and parses a file; false with a message naming the file (and the line when the text is wrong).
    bool load(const std::string& path, std::string& error);

    // One line a step for --help: its syntax, padded to helpColumn, and what it does.
    static std::string describeSteps(std::size_t helpColumn);

    const std::vector<Op>& getOps() const { return ops; }
    const std::string& getName() const { return name; }
    // Whether a step writes a picture (a headless run then renders offscreen).
    bool getHasShots() const { return hasShots; }

private:
    bool parseLine(const std::vector<std::string>& words, const std::string& rest, int line, std::string& error);
    void addFrames(int count, int line);

    std::vector<Op> ops;
    std::string name;
    bool hasShots = false;
};
