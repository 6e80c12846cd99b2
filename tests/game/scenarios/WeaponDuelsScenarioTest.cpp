// Each distance weapon against a sword, bot against bot on the first simple level, over ten
// seeds: the weapon's projectiles (or what they leave behind) must land, and the duel must end
// with a death within two minutes in most of them. The match report names what dealt each hit.
#include <string>

#include <nlohmann/json.hpp>

#include "MatchFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "game/MatchRunner.h"
#include "game/weapons/Portal.h"

using namespace match_test;
using nlohmann::json;

namespace {

class WeaponDuels : public MatchTest {};

TEST_F(WeaponDuels, EveryDistanceWeaponsShotsLandAndTheDuelEnds) {
    for (const char* weapon :
         {"Weapon_Pistol", "Weapon_Bow", "Weapon_SniperRifle", "Weapon_Harpoon", "Weapon_SpiderGun"}) {
        SCOPED_TRACE(weapon);
        int decided = 0;
        std::string runs;
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            engine::Random::InitState(seed);
            MyGame::MatchRequest rq;
            rq.weapons = std::string(weapon) + ",Weapon_Sword";
            rq.bots = true;
            rq.maxSeconds = 120;
            json report;
            std::string error;
            ASSERT_TRUE(MyGame::MatchRunner::Play(*app, rq, report, error)) << error;
            // Hits on the sword's side that no held weapon dealt came from the shots.
            int fromShots = 0;
            for (const json& h : report["hits"]) {
                const std::string hurt = h["fighter"].get<std::string>(), by = h["by"].get<std::string>();
                if (hurt != "player1" && by.compare(0, 7, "Weapon_") != 0) ++fromShots;
            }
            const bool died = !report["deaths"].empty();
            if (died && fromShots > 0) ++decided;
            runs.append(" [").append(std::to_string(fromShots)).append(died ? " died]" : " no death]");
        }
        EXPECT_GE(decided, 7) << runs;
    }
}

TEST_F(WeaponDuels, FightersPassThroughTheWarpGunsPortals) {
    int passed = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        engine::Random::InitState(seed);
        MyGame::MatchRequest rq;
        rq.weapons = "Weapon_PortalGun,Weapon_PortalGun";
        rq.bots = true;
        rq.maxSeconds = 60;
        std::string error;
        ASSERT_TRUE(MyGame::MatchRunner::StartMatch(*app, rq, error)) << error;
        // Played frame by frame, watching for a portal that has just sent someone through.
        bool through = false;
        for (int frame = 0; frame < 60 * 60 && !through; ++frame) {
            app->engine().Tick(1.0f / 60);
            MyGame::MatchRunner::AttachBots(5, 5);
            for (auto* p : engine::FindObjectsOfType<MyGame::Portal>())
                if (!p->active && p->portalTarget) through = true;
        }
        passed += through;
    }
    EXPECT_GE(passed, 1) << "in five minutes of warp-gun duels somebody steps through a portal";
}

}  // namespace
