#pragma once
// Opens a web page in the user's browser through xdg-open, started directly (fork + execvp, no
// shell), so nothing in the address can become a command. Only http:// and https:// addresses
// without control characters or spaces are passed on.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    // Starts argv[0] with the given arguments without waiting for it; true when it was started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The default launches for real; tests pass a recording launcher.
    explicit UrlOpener(Launcher launcher = &SpawnDetached);

    // False (and logged) for a refused address or a failed launch.
    bool Open(std::string_view url) const;

    static bool IsAllowedUrl(std::string_view url);

    // Double fork so the browser is not our child (no zombie to reap); reports whether the exec
    // itself succeeded through a close-on-exec pipe.
    static bool SpawnDetached(const std::vector<std::string>& argv);

  private:
    Launcher launcher_;
};

}  // namespace engine
