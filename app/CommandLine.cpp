/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, then checks the
 * combination as a whole. Options write straight into the result, and numbers go through a strict
 * reader with a range. Many options that describe a match also raise a common match flag, which
 * the closing checks clear again when a tournament or a replay takes the run over. Those two cases
 * return early, so a check placed after them does not apply to them. Names of modes, skins,
 * weapons and scenes are kept as text and not looked up here.
 */
#include "CommandLine.h"

#include <charconv>

namespace {

// The whole text must be a decimal number within lo..hi, both ends included. from_chars skips no
// spaces and takes no plus sign, so " 5" and "+5" fail, as does an empty text. The end check
// refuses trailing characters: "12x" reads 12 but stops at the x. On failure out keeps its value.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

// The defaults named in the text are written by hand (120 seconds, 10 seeds, AI level 10, first
// seed 1), so a change in CommandLine or RunTournament has to be repeated here.
const char* CommandLine::Usage() {
    return "Usage: stickrumble [options]\n"
           "  --help                  this text\n"
           "  --headless              no window and no audio device\n"
           "  --frames N              run N frames (1/60 s each when headless), then exit\n"
           "  --data-dir DIR          where the saved progress and analytics go\n"
           "  --cache-dir DIR         where made sounds are kept between starts (default: the user's cache\n"
           "                          directory, or DIR/cache of a --data-dir)\n"
           "  --content-dir DIR       where the game's data files are (default: the source tree's content/)\n"
           "  --seed S                seed of the shared random generator (default: a new one each launch)\n"
           "  --scene NAME            start in the named scene of the build\n"
           "  --sandbox               a walled arena and two fighters; WASD moves the left one, Escape "
           "leaves\n"
           "  --screenshot FILE       draw the frames in a window, then write the last one as PNG\n"
           "  --export-save FILE|-    write the saved progress as JSON and exit\n"
           "  --import-save FILE      check a JSON record and store it as the saved progress\n"
           "  --check-levels          check every level of the catalogue, one line per problem;\n"
           "                          exits 1 when there is one\n"
           "\n"
           "Headless match (needs --headless; writes a JSON report):\n"
           "  --mode MODE             Campaign, OnePlayer, TwoPlayers, Online or Survival (or 0..4)\n"
           "  --level N               level number in that mode, from 0\n"
           "  --skins A,B             skins of side 1 and side 2, by catalogue index or name\n"
           "  --weapons A,B           weapons of side 1 and side 2, by catalogue index or name, the name a\n"
           "                          player reads (English or Russian) or the template name\n"
           "  --ai-level L            AI level 1..10 of the opponents (and of the bots)\n"
           "  --ai-levels A,B         AI levels of side 1's bots and of side 2\n"
           "  --bots                  AI bots play the human fighters\n"
           "  --assist LEVEL          off, light or strong: softer hits for the human fighters and a\n"
           "                          slower AI (off unless given)\n"
           "  --max-seconds T         the match counts as timed out after T x 60 frames (120)\n"
           "  --report FILE|-         where the report goes (- for standard output)\n"
           "\n"
           "Weapon round robin (headless matches as child processes, TwoPlayers with bots):\n"
           "  --tournament            every weapon of the catalogue against every other; prints a\n"
           "                          win-rate table and writes the figures as JSON to --report\n"
           "                          (with - the JSON goes to standard output, the table to standard "
           "error)\n"
           "  --seeds N               matches a pair, sides swapped every other seed (10)\n"
           "  --jobs N                matches at once (default: one per core)\n"
           "  with --ai-level L (10), --weapons A,B,C... (default: all), --level N (default: the arenas\n"
           "  in turn), --seed S (the first seed, 1) and --max-seconds T\n"
           "\n"
           "Replays (every match is stored under replays/ in the data directory, the last 20 kept):\n"
           "  --replay FILE           play a stored match back in a window; with --headless and\n"
           "                          --report, write the report that match gave\n"
           "  --no-replay             do not store the matches of this run\n";
}

// args holds no program name. Fields are not reset first, so out should be freshly made, and after
// a failure it holds whatever was read before the bad argument. When an option with a value is
// repeated, the last one wins.
bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    auto value = [&](size_t& i, const std::string& name, std::string& into) {
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = name + " needs a value";
            return false;
        }
        // Advancing the caller's index makes the loop skip the value. The next argument is taken
        // whatever it looks like, which is what lets "-" stand for standard output.
        into = args[++i];
        return true;
    };
    std::string matchOnly, tournamentOnly;  // an option given that only one of the two takes
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--headless") {
            out.headless = true;
        } else if (a == "--sandbox") {
            out.sandbox = true;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(i, a, v)) return false;
            // Zero is refused because frames == 0 already means that no limit was given.
            if (!ParseInt(v, 1, 100000000, n)) {
                error = "--frames needs a whole number of at least 1, not \"" + v + "\"";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(i, a, v)) return false;
            if (!ParseInt(v, 0, 4294967295LL, n)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + v + "\"";
                return false;
            }
            // The flag tells a given seed of 0 from no seed at all; the upper bound is the largest
            // value a uint32_t holds.
            out.seeded = true;
            out.seed = static_cast<uint32_t>(n);
        } else if (a == "--data-dir") {
            if (!value(i, a, out.dataDir)) return false;
        } else if (a == "--cache-dir") {
            if (!value(i, a, out.cacheDir)) return false;
        } else if (a == "--content-dir") {
            if (!value(i, a, out.contentDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(i, a, out.screenshot)) return false;
        } else if (a == "--scene") {
            if (!value(i, a, out.scene)) return false;
        } else if (a == "--mode") {
            if (!value(i, a, out.mode)) return false;
            matchOnly = a;
            out.match = true;
        } else if (a == "--level") {
            long long n = 0;
            if (!value(i, a, v)) return false;
            if (!ParseInt(v, 0, 1000, n)) {
                error = "--level needs a whole number from 0, not \"" + v + "\"";
                return false;
            }
            out.level = static_cast<int>(n);
            // Level 0 is also the default, so the tournament needs this flag to tell "--level 0"
            // from no choice.
            out.levelChosen = true;
            out.match = true;
        } else if (a == "--skins") {
            if (!value(i, a, out.skins)) return false;
            matchOnly = a;
            out.match = true;
        } else if (a == "--weapons") {
            if (!value(i, a, out.weapons)) return false;
            // Unlike --skins, this leaves matchOnly alone, because a tournament reads the same
            // option as its field of weapons.
            out.match = true;
        } else if (a == "--ai-level") {
            long long n = 0;
            if (!value(i, a, v)) return false;
            if (!ParseInt(v, 1, 10, n)) {
                error = "--ai-level needs a whole number from 1 to 10, not \"" + v + "\"";
                return false;
            }
            out.aiLevel = static_cast<int>(n);
            // Zero makes side 1's bots follow aiLevel, so this undoes an earlier --ai-levels:
            // "--ai-levels 3,7 --ai-level 5" ends with both sides at 5.
            out.botAiLevel = 0;
            out.match = true;
        } else if (a == "--ai-levels") {
            if (!value(i, a, v)) return false;
            const size_t comma = v.find(',');
            long long first = 0, second = 0;
            // The missing comma must be tested first, since npos + 1 wraps to 0 and the second
            // substr would read the whole text. "3,7" gives the bots 3 and the opponents 7;
            // "3,7,9" fails because the second part is "7,9".
            if (comma == std::string::npos || !ParseInt(v.substr(0, comma), 1, 10, first) ||
                !ParseInt(v.substr(comma + 1), 1, 10, second)) {
                error = "--ai-levels needs two whole numbers from 1 to 10 as A,B, not \"" + v + "\"";
                return false;
            }
            out.botAiLevel = static_cast<int>(first);
            out.aiLevel = static_cast<int>(second);
            matchOnly = a;
            out.match = true;
        } else if (a == "--assist") {
            if (!value(i, a, v)) return false;
            if (v != "off" && v != "light" && v != "strong") {
                error = "--assist takes off, light or strong, not \"" + v + "\"";
                return false;
            }
            out.assist = v;
            out.match = true;
        } else if (a == "--bots") {
            out.bots = true;
            out.match = true;
        } else if (a == "--max-seconds") {
            long long n = 0;
            if (!value(i, a, v)) return false;
            if (!ParseInt(v, 1, 36000, n)) {
                error = "--max-seconds needs a whole number of seconds from 1 to 36000, not \"" + v + "\"";
                return false;
            }
            // Whole seconds up to 36000 are exact in a float, so the tournament can cast them back
            // to int for its child processes without loss.
            out.maxSeconds = static_cast<float>(n);
            out.match = true;
        } else if (a == "--report") {
            if (!value(i, a, out.report)) return false;
            out.match = true;
        } else if (a == "--tournament") {
            out.tournament = true;
        } else if (a == "--seeds" || a == "--jobs") {
            long long n = 0;
            if (!value(i, a, v)) return false;
            if (!ParseInt(v, 1, 1000, n)) {
                error = a + " needs a whole number from 1 to 1000, not \"" + v + "\"";
                return false;
            }
            (a == "--seeds" ? out.seeds : out.jobs) = static_cast<int>(n);
            tournamentOnly = a;
        } else if (a == "--replay") {
            if (!value(i, a, out.replay)) return false;
        } else if (a == "--no-replay") {
            out.noReplay = true;
        } else if (a == "--check-levels") {
            out.checkLevels = true;
        } else if (a == "--export-save") {
            if (!value(i, a, out.exportSave)) return false;
        } else if (a == "--import-save") {
            if (!value(i, a, out.importSave)) return false;
        } else {
            error = "unknown option \"" + a + "\" (see --help)";
            return false;
        }
    }
    if (out.tournament) {
        // Both sides at one level in the one mode the round robin plays.
        if (!matchOnly.empty() || !out.screenshot.empty() || out.sandbox || !out.scene.empty()) {
            error = "--tournament plays its own matches; it cannot be combined with " +
                    (!matchOnly.empty()        ? matchOnly
                     : !out.screenshot.empty() ? std::string("--screenshot")
                     : out.sandbox             ? std::string("--sandbox")
                                               : std::string("--scene"));
            return false;
        }
        // Asked for before anything is played, so a long round robin cannot end with nowhere to
        // put its figures.
        if (out.report.empty()) {
            error = "--tournament needs --report FILE (or - for standard output)";
            return false;
        }
        // Shared options such as --weapons and --report have raised the match flag, although no
        // single match is to be played.
        out.match = false;
        return true;
    }
    if (!tournamentOnly.empty()) {
        error = tournamentOnly + " belongs to --tournament";
        return false;
    }
    if (!out.screenshot.empty() && out.headless) {
        error = "--screenshot draws in a window; it cannot be used with --headless";
        return false;
    }
    // Without a limit the run would last until the game quits, and the screenshot shows the last
    // frame. This has to come before the replay branch, which returns early and needs the limit
    // too.
    if (!out.screenshot.empty() && out.frames == 0) out.frames = 60;
    if (!out.replay.empty()) {
        // The match flag cannot decide this, because --report raises it and a headless replay
        // needs a report. The fields are compared with their defaults instead, so "OnePlayer" and
        // 120 must stay equal to the initial values in CommandLine.
        const bool matchOptions = out.mode != "OnePlayer" || out.level != 0 || !out.skins.empty() ||
                                  !out.weapons.empty() || out.bots || out.aiLevel != 0 ||
                                  out.botAiLevel != 0 || out.maxSeconds != 120;
        if (matchOptions) {
            error = "--replay plays the recorded match: it takes no other match options";
            return false;
        }
        // For a replay, --headless and --report go together: either one without the other is
        // refused.
        if (out.headless && out.report.empty()) {
            error = "a headless replay needs --report FILE (or - for standard output)";
            return false;
        }
        if (!out.headless && !out.report.empty()) {
            error = "a replay with a report runs headless: add --headless";
            return false;
        }
        out.match = false;
        return true;
    }
    // A match in a window is for watching (and screenshots); the report comes from headless runs.
    if (out.match && !out.headless && !out.report.empty()) {
        error = "a match with a report runs headless: add --headless";
        return false;
    }
    // Only a match is held to this; --headless without match options passes and runs the game
    // itself.
    if (out.match && out.headless && out.report.empty()) {
        error = "a headless match needs --report FILE (or - for standard output)";
        return false;
    }
    return true;
}
