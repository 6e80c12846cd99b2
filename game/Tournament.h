#pragma once
// A round robin of the weapon catalogue: which headless matches to play, what each one's report
// means, and the win-rate table they add up to. The executable plays the matches as processes of
// its own; this part knows nothing of processes, so it can be checked on made-up results.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace MyGame {

class WeaponsData;

struct TournamentSettings {
    int seeds = 10;          // matches per pair; every other one with the sides swapped
    uint32_t firstSeed = 1;  // seeds count up from here
    int aiLevel = 10;        // both sides
    int level = -1;          // an arena of the catalogue; -1: the arenas in turn
    int levelCount = 1;      // arenas of the catalogue
    float maxSeconds = 120;  // a match still undecided then is a timeout
};

struct TournamentMatch {
    int side1 = 0, side2 = 0;  // catalogue indices of the weapons
    uint32_t seed = 0;
    int level = 0;
};

struct TournamentOutcome {
    enum class Kind { Side1Won, Side2Won, Timeout, Failed };
    Kind kind = Kind::Failed;
    float seconds = 0;
    std::string failure;  // what went wrong with a failed match
};

class Tournament {
  public:
    // The weapons that take part: every entry but the random one, or those a comma-separated
    // list names (by index, catalogue name or template name). False with a message when a name
    // fits no weapon, names the random entry or leaves fewer than two.
    static bool Field(const WeaponsData& weapons, const std::string& list, std::vector<int>& field,
                      std::string& error);
    // Every pair of the field `settings.seeds` times; odd seeds put the pair's second weapon on
    // side 1. With the arenas in turn, a pair's swapped seeds share an arena and each pair
    // starts one arena further on, so every arena is played.
    static std::vector<TournamentMatch> Plan(const std::vector<int>& field,
                                             const TournamentSettings& settings);
    // What the report of one headless match (its JSON text) says about the result.
    static TournamentOutcome Read(const std::string& reportText);
    // The per-weapon and per-pair figures of the played matches (`outcomes` follows `plan`).
    static nlohmann::json Tally(const WeaponsData& weapons, const std::vector<int>& field,
                                const std::vector<TournamentMatch>& plan,
                                const std::vector<TournamentOutcome>& outcomes,
                                const TournamentSettings& settings);
    // The tally as a text table: weapons by win rate against the field, then each pair's wins.
    static std::string Table(const nlohmann::json& tally);
};

}  // namespace MyGame
