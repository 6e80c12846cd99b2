#pragma once
// Project-wide settings shared by every scene: the named layers and which of them collide.
// They live in content/settings/project.json.
#include <string>

namespace MyGame {

class ProjectSettings {
  public:
    // Applies the file's layer names, gravity and collision matrix. A bad file or entry is
    // logged with the file and entry and the rest still applies; returns false if anything
    // was skipped.
    static bool Load(const std::string& path);
    // content/settings/project.json below `contentDir`.
    static bool LoadFromContent(const std::string& contentDir);
};

}  // namespace MyGame
