// Stick Rumble: command line entry point.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    int frames = 0;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::printf("Usage: stickrumble [--headless] [--frames N]\n");
            return 0;
        }
        if (a == "--headless") headless = true;
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    engine::Engine engine;
    engine.RunFrames(frames > 0 ? frames : (headless ? 60 : 0));
    return 0;
}
