#pragma once
// A recorded match as stored under replays/ in the data directory: what the match was (seed,
// settings, the build and content that played it) and what the people did, frame by frame
// (each human fighter's two axes whenever they change, super hits, boosters, pauses). The match
// itself is not stored: the same build, content, seed and inputs play it again exactly.
//
// Binary, little-endian: "SRRP", format version, the header fields, the events (each: frames
// since the previous event as a varint, a kind byte, its data), and an FNV-1a 64 checksum of
// everything before it. Reading is bounded and checked: a short, altered or foreign file gives
// a message, never a crash or a half-read replay.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MyGame::Replays {

struct MatchSettings {
    int mode = 1;  // GameDataManager::GameModeType
    int level = 0;
    int skin1 = 0, skin2 = 0, weapon1 = 0, weapon2 = 0;
    int aiLevel = 1;
    bool randomAiLevel = false;
    bool twoPlayers = false;
    // AI bots on the human fighters (scripted runs): their levels, 0 for none.
    int botLevel1 = 0, botLevel2 = 0;
    int assistLevel = 0;  // 0: off
    int maxFrames = 0;    // a headless run's limit; 0 for none
    bool operator==(const MatchSettings&) const = default;
};

struct Header {
    std::string build;                // the build that recorded it
    uint64_t contentHash = 0;         // of the content it played
    uint32_t seed = 0;                // the launch's
    uint32_t startFrame = 0;          // the engine's frame number as the match began
    std::vector<uint32_t> generator;  // the shared generator as the match began (624 or 625 numbers)
    MatchSettings settings;
    uint32_t frames = 0;  // game frames the match ran
};

// TimeScale: the time scale frame `frame` began with, whenever it differs from the frame
// before's (pauses, slow motion, a panel that stops the match).
enum class EventKind : uint8_t { Axes = 1, SuperHit = 2, Booster = 3, Pause = 4, Unpause = 5, TimeScale = 6 };

struct Event {
    uint32_t frame = 0;  // frames since the match began (0: its first)
    EventKind kind = EventKind::Axes;
    uint8_t slot = 0;  // Axes, SuperHit: the player; Booster: the booster
    // Pause and Unpause: 0 between frames (before frame `frame`), 1 inside it.
    uint8_t phase = 0;
    float horizontal = 0, vertical = 0;  // Axes: the exact values the fighter read
    float scale = 0;                     // TimeScale
    bool operator==(const Event&) const = default;
};

struct Replay {
    Header header;
    std::vector<Event> events;  // in frame order
};

// Files larger than this are refused unread (two hours of two players changing axes every
// frame stay well below it).
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;

std::string Encode(const Replay& replay);
// nullopt with a one-line reason for anything but a whole, unaltered replay of this format.
std::optional<Replay> Decode(std::string_view bytes, std::string& error);

// The file of a path, or nullopt with a reason (unreadable, too large, or as Decode).
std::optional<Replay> Load(const std::string& path, std::string& error);
// Writes atomically (a temporary file, then a rename); false with a reason.
bool Save(const std::string& path, const Replay& replay, std::string& error);

}  // namespace MyGame::Replays
