#pragma once
// Command-line transfer of the saved progress: export the decrypted record as JSON, import a
// JSON record (checked first) as the new stored record. Neither touches the store on bad input.
#include <cstdint>
#include <filesystem>
#include <string>

namespace MyGame {

class SaveTransfer {
  public:
    struct Result {
        bool ok = false;
        std::string message;  // one line for the user, success or failure
    };

    // `path` "-" writes to standard output.
    static Result ExportSave(const std::string& path, const std::filesystem::path& dataDir);
    static Result ImportSave(const std::string& path, const std::filesystem::path& dataDir);

    // Files larger than this are not records.
    static constexpr std::uintmax_t MaxImportBytes = 1 << 20;
};

}  // namespace MyGame
