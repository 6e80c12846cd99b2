#include "game/level_objects/Finish.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"
#include "game/core/LevelManager.h"
#include "game/core/ServiceLocator.h"
#include "game/fighter/PlayerController.h"
#include "game/hud/GameResultPanel.h"
#include "game/hud/UIManager.h"
#include "game/services/AnalyticsManager.h"

SR_REGISTER_COMPONENT(MyGame::Finish);

namespace MyGame {

void Finish::OnTriggerEnter2D(engine::Collider2D* other) {
    if (triggered || !other || !other->gameObject()->GetComponentInParent<PlayerController>()) return;
    auto* levelManager = ServiceLocator::GetService<Managers::LevelManager>(false);
    auto* ui = ServiceLocator::GetService<Managers::UIManager>(false);
    if (!levelManager || !ui) return;
    // A player who already lost (or won) does not finish again.
    if (levelManager->Completed()) return;
    triggered = true;
    levelManager->CompleteLevel(3);
    // The only way to win a campaign level: it is reported like every other decided fight.
    Managers::AnalyticsManager::Instance()->OnLevelCompleted(3);
    if (ui->ResultPanel) ui->ResultPanel->ShowWord("match_good_job", "GOOD JOB!");
}

void Finish::OnDestroy() {
    engine::Tween::Cancel(gameObject());
}

void Finish::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, triggered);
}

}  // namespace MyGame
