/*
 * Turns a weapon list into a schedule of matches and the matches' reports into a ranking. Field
 * picks the weapons, Plan lays out the matches, Read classifies each report, Tally adds the
 * outcomes up as JSON and Table prints that JSON. The steps share no state: each works on what the
 * earlier ones returned. Outcomes must stay in plan order, since Tally joins the two by position,
 * and Table relies on the keys Tally writes.
 */
#include "game/Tournament.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game/core/WeaponsData.h"

namespace MyGame {

using nlohmann::json;
using Kind = TournamentOutcome::Kind;

namespace {

// Both ends belong to the band: a win rate of exactly 0.3 or 0.7 is not listed as outside.
constexpr double kBandLow = 0.3, kBandHigh = 0.7;

// Names and templates are tried before numbers, so a weapon whose name is a number is found by
// that name first. Returns -1 when nothing fits.
int FindWeapon(const WeaponsData& weapons, const std::string& text) {
    for (int i = 0; i < weapons.Count(); ++i) {
        const auto& w = weapons.Weapons[static_cast<size_t>(i)];
        if (text == w.Name || (!w.Prefab.empty() && text == w.Prefab)) return i;
    }
    int v = -1;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must use up the whole text and lie within the catalogue, so "3x" and " 3" are
    // refused rather than read as 3.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size() && v >= 0 &&
        v < weapons.Count())
        return v;
    return -1;
}

// The fixed width keeps the table's column straight: 0.5 gives " 50.0 %" and 1.0 gives "100.0 %",
// both seven characters.
std::string Percent(double share) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%5.1f %%", share * 100.0);
    return buf;
}

}  // namespace

bool Tournament::Field(const WeaponsData& weapons, const std::string& list, std::vector<int>& field,
                       std::string& error) {
    field.clear();
    if (list.empty()) {
        // Index 0 is the random entry, so the full field starts at 1.
        for (int i = 1; i < weapons.Count(); ++i) field.push_back(i);
    } else {
        std::stringstream ss(list);
        std::string part;
        // Parts are not trimmed: in "a, b" the second lookup is for " b", with its space. On an
        // error the field may already hold the parts before it.
        while (std::getline(ss, part, ',')) {
            const int i = FindWeapon(weapons, part);
            if (i < 0) {
                error = "--weapons: \"" + part +
                        "\" is no weapon of the catalogue (an index, a name or a template)";
                return false;
            }
            if (i == 0) {
                error = "--weapons: the random entry plays no weapon of its own; leave it out";
                return false;
            }
            // A repeated weapon would be paired with itself in Plan, so "3,3,5" becomes 3 and 5.
            // The size check below counts after this, which makes "3,3" too small a field.
            if (std::find(field.begin(), field.end(), i) == field.end()) field.push_back(i);
        }
    }
    if (field.size() < 2) {
        error =
            "a round robin needs at least two weapons; the catalogue gives " + std::to_string(field.size());
        return false;
    }
    return true;
}

// Gives n(n-1)/2 pairs times the seeds: 4 weapons with 10 seeds make 60 matches. The matches of a
// pair are consecutive.
std::vector<TournamentMatch> Tournament::Plan(const std::vector<int>& field, const TournamentSettings& s) {
    std::vector<TournamentMatch> plan;
    // Keeps the modulo below from dividing by zero when no level count is given.
    const int levels = std::max(1, s.levelCount);
    int pair = 0;
    for (size_t a = 0; a < field.size(); ++a)
        for (size_t b = a + 1; b < field.size(); ++b, ++pair)
            for (int k = 0; k < s.seeds; ++k) {
                TournamentMatch m;
                // The swap follows the repeat number k, not the seed's value: with firstSeed 1,
                // seeds 2, 4 and 6 are swapped. An even seed count gives both weapons each side
                // equally often.
                const bool swapped = k % 2 == 1;
                m.side1 = swapped ? field[b] : field[a];
                m.side2 = swapped ? field[a] : field[b];
                m.seed = s.firstSeed + static_cast<uint32_t>(k);
                // Halving k keeps an unswapped match and its swapped partner in one arena. With 3
                // levels, pair 1 plays arenas 1, 1, 2, 2, 0, 0 for k from 0 to 5.
                m.level = s.level >= 0 ? s.level : (pair + k / 2) % levels;
                plan.push_back(m);
            }
    return plan;
}

TournamentOutcome Tournament::Read(const std::string& reportText) {
    TournamentOutcome out;
    // With exceptions turned off, broken or empty text yields a discarded value, which is no
    // object and so ends as a failure below.
    json r = json::parse(reportText, nullptr, false);
    if (!r.is_object() || !r.contains("result") || !r["result"].is_string()) {
        out.failure = "the match wrote no report with a result";
        return out;
    }
    const std::string result = r["result"].get<std::string>();
    // The time is optional and stays 0 when absent.
    if (r.contains("game_seconds") && r["game_seconds"].is_number())
        out.seconds = r["game_seconds"].get<float>();
    if (result == "Player 1 Wins") {
        out.kind = Kind::Side1Won;
    } else if (result == "Player 2 Wins") {
        out.kind = Kind::Side2Won;
    } else if (result == "Timeout") {
        out.kind = Kind::Timeout;
    } else {
        // The kind keeps its default of Failed here, so such a match goes to the failures and
        // stays out of the win rates.
        out.failure = "the match ended with \"" + result + "\", which names no side";
    }
    return out;
}

json Tournament::Tally(const WeaponsData& weapons, const std::vector<int>& field,
                       const std::vector<TournamentMatch>& plan,
                       const std::vector<TournamentOutcome>& outcomes, const TournamentSettings& s) {
    struct Row {
        int wins = 0, losses = 0, timeouts = 0;
    };
    const size_t n = field.size();
    // Maps a catalogue index to its position in the field, or to n when the weapon is not in it;
    // such matches are skipped below.
    auto slot = [&](int weapon) {
        return static_cast<size_t>(std::find(field.begin(), field.end(), weapon) - field.begin());
    };
    std::vector<Row> rows(n);
    std::vector<std::vector<Row>> vs(n, std::vector<Row>(n));  // vs[a][b]: a's record against b
    auto name = [&](int weapon) { return weapons.Weapons[static_cast<size_t>(weapon)].Name; };
    json failures = json::array();
    int played = 0, timeouts = 0;
    double seconds = 0;
    for (size_t i = 0; i < plan.size() && i < outcomes.size(); ++i) {
        const TournamentMatch& m = plan[i];
        const TournamentOutcome& o = outcomes[i];
        const size_t p = slot(m.side1), q = slot(m.side2);
        if (p >= n || q >= n) continue;
        // Failed matches leave before the counters, so they affect neither win rates, timeout
        // share nor mean time.
        if (o.kind == Kind::Failed) {
            failures.push_back({{"weapons", {name(m.side1), name(m.side2)}},
                                {"seed", m.seed},
                                {"level", m.level},
                                {"message", o.failure}});
            continue;
        }
        ++played;
        seconds += o.seconds;
        if (o.kind == Kind::Timeout) {
            ++timeouts;
            // A timeout is charged to both weapons, so the rows' timeouts add up to twice the
            // total.
            ++rows[p].timeouts, ++rows[q].timeouts;
            ++vs[p][q].timeouts, ++vs[q][p].timeouts;
            continue;
        }
        // Working with field positions undoes the side swap. With field {3, 5}, a match with 5 on
        // side 1 that side 1 wins gives w = 1 and l = 0, a win for weapon 5.
        const size_t w = o.kind == Kind::Side1Won ? p : q, l = w == p ? q : p;
        ++rows[w].wins, ++rows[l].losses;
        ++vs[w][l].wins, ++vs[l][w].losses;
    }

    json list = json::array(), outside = json::array();
    for (size_t i = 0; i < n; ++i) {
        const Row& r = rows[i];
        const int matches = r.wins + r.losses + r.timeouts;
        // Timeouts count as matches not won: 6 wins, 2 losses and 2 timeouts give 0.6, not 0.75.
        const double rate = matches ? static_cast<double>(r.wins) / matches : 0.0;
        list.push_back({{"index", field[i]},
                        {"name", name(field[i])},
                        {"matches", matches},
                        {"wins", r.wins},
                        {"losses", r.losses},
                        {"timeouts", r.timeouts},
                        {"win_rate", rate}});
        // A weapon that played nothing has rate 0 but is not reported as outside.
        if (matches && (rate < kBandLow || rate > kBandHigh)) outside.push_back(name(field[i]));
    }
    json pairs = json::array();
    for (size_t a = 0; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            // One half of the matrix is enough, because vs[b][a] mirrors it: the losses of a are
            // the wins of b.
            const Row& r = vs[a][b];
            pairs.push_back({{"weapons", {name(field[a]), name(field[b])}},
                             {"indices", {field[a], field[b]}},
                             {"matches", r.wins + r.losses + r.timeouts},
                             {"wins", {r.wins, r.losses}},
                             {"timeouts", r.timeouts}});
        }
    return {{"ai_level", s.aiLevel},
            {"seeds", s.seeds},
            {"first_seed", s.firstSeed},
            {"level", s.level},
            {"max_seconds", s.maxSeconds},
            {"matches", played},
            {"timeouts", timeouts},
            {"timeout_share", played ? static_cast<double>(timeouts) / played : 0.0},
            {"mean_seconds", played ? seconds / played : 0.0},
            {"failed", failures.size()},
            {"band", {{"low", kBandLow}, {"high", kBandHigh}, {"outside", outside}}},
            {"weapons", list},
            {"pairs", pairs},
            {"failures", failures}};
}

// Expects a complete result of Tally, since reading a missing key from a const json is undefined.
std::string Tournament::Table(const json& t) {
    std::ostringstream out;
    const auto& weapons = t["weapons"];
    std::vector<size_t> order(weapons.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts positions rather than entries, so order[r] leads from a rank to the weapon. Ties keep
    // the field's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return weapons[a]["win_rate"].get<double>() > weapons[b]["win_rate"].get<double>();
    });
    // Starts at the length of the heading "weapon", so the column is never narrower than its
    // title.
    size_t width = 6;
    for (const auto& w : weapons) width = std::max(width, w["name"].get<std::string>().size());
    auto padded = [&](const std::string& s) {
        return s + std::string(width - std::min(width, s.size()), ' ');
    };

    const std::string level = t["level"].get<int>() < 0 ? "the arenas in turn" : "arena " + t["level"].dump();
    out << "Round robin of " << weapons.size() << " weapons: " << t["seeds"] << " seeds a pair from seed "
        << t["first_seed"] << ", AI level " << t["ai_level"] << " on both sides, " << level << "\n";
    char share[32];
    std::snprintf(share, sizeof share, "%.1f %%", t["timeout_share"].get<double>() * 100.0);
    out << t["matches"] << " matches, " << t["timeouts"] << " timeouts (" << share << ")";
    if (t["failed"].get<int>() > 0) out << ", " << t["failed"] << " failed to play";
    char mean[32];
    std::snprintf(mean, sizeof mean, "%.1f", t["mean_seconds"].get<double>());
    out << ", " << mean << " game seconds a match\n\n";

    out << "  #  " << padded("weapon") << "  win rate   won  lost  t/o\n";
    char line[64];
    for (size_t r = 0; r < order.size(); ++r) {
        const auto& w = weapons[order[r]];
        std::snprintf(line, sizeof line, "   %s %5d %5d %5d", Percent(w["win_rate"].get<double>()).c_str(),
                      w["wins"].get<int>(), w["losses"].get<int>(), w["timeouts"].get<int>());
        char rank[24];
        std::snprintf(rank, sizeof rank, "%3zu", r + 1);
        out << rank << "  " << padded(w["name"]) << line << "\n";
    }
    const auto& outside = t["band"]["outside"];
    out << "\nOutside " << std::lround(t["band"]["low"].get<double>() * 100) << " % .. "
        << std::lround(t["band"]["high"].get<double>() * 100) << " % against the field: ";
    if (outside.empty()) out << "none";
    for (size_t i = 0; i < outside.size(); ++i) out << (i ? ", " : "") << outside[i].get<std::string>();
    // Two mirrored cells can add up to less than the seed count, because timeouts and failed
    // matches are wins for neither.
    out << "\n\nWins of the row's weapon against the column's (of " << t["seeds"] << " matches):\n";

    // The pairs by catalogue index, to look each cell up.
    std::vector<int> index(weapons.size());
    for (size_t i = 0; i < weapons.size(); ++i) index[i] = weapons[i]["index"];
    // Each pair is stored once, in field order, so both orders are tried. With indices [3, 5] and
    // wins [7, 2], winsOf(5, 3) returns 2.
    auto winsOf = [&](int a, int b) {
        for (const auto& p : t["pairs"]) {
            if (p["indices"][0] == a && p["indices"][1] == b) return p["wins"][0].get<int>();
            if (p["indices"][0] == b && p["indices"][1] == a) return p["wins"][1].get<int>();
        }
        return 0;
    };
    // Matches the row prefix below: three characters of rank, two spaces, the padded name and one
    // space. Columns are numbered by rank, in the same order as the rows.
    out << "     " << padded("") << " ";
    for (size_t c = 0; c < order.size(); ++c) {
        std::snprintf(line, sizeof line, "%3zu", c + 1);
        out << line;
    }
    out << "\n";
    for (size_t r = 0; r < order.size(); ++r) {
        std::snprintf(line, sizeof line, "%3zu", r + 1);
        out << line << "  " << padded(weapons[order[r]]["name"]) << " ";
        for (size_t c = 0; c < order.size(); ++c) {
            if (c == r)
                std::snprintf(line, sizeof line, "%3s", "-");
            else
                std::snprintf(line, sizeof line, "%3d", winsOf(index[order[r]], index[order[c]]));
            out << line;
        }
        out << "\n";
    }
    // The weapons appear in side order, side 1 first, so with the seed they show which match
    // failed.
    for (const auto& f : t["failures"])
        out << "failed: " << f["weapons"][0].get<std::string>() << " v " << f["weapons"][1].get<std::string>()
            << ", seed " << f["seed"] << ": " << f["message"].get<std::string>() << "\n";
    return out.str();
}

}  // namespace MyGame
