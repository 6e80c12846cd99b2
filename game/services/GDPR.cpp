/*
 * Decides at start whether the player sees the consent question or goes straight to the next
 * scene. Start either finds a stored answer or launches the Lookup routine, whose country code
 * ForRefresh compares with Codes. Every failure along the way ends in StartGame, so the lookup can
 * delay the game but not block it. Once the question is open, control waits for the buttons, which
 * call OpenY, OpenN, LearnMore and StartGame.
 */
#include "game/services/GDPR.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/PreferencesStore.h"
#include "game/services/Stats.h"

SR_REGISTER_COMPONENT(Utilities::GDPR);

namespace Utilities {

namespace {
// An unset panel reference is skipped, so the flow also runs with panels left unwired.
void Show(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (panel) panel->SetActive(on);
}
}  // namespace

// The list is kept by hand because the unique_ptr request_ cannot be copied; a new field must be
// added here too, or copies silently lose its value.
GDPR::GDPR(const GDPR& other)
    : Component(other),
      PanelQ(other.PanelQ),
      PanelY(other.PanelY),
      PanelN(other.PanelN),
      Waiting(other.Waiting),
      linq(other.linq),
      _return(other._return),
      Codes(other.Codes),
      consent(other.consent),
      privacyPolicyUrl(other.privacyPolicyUrl),
      lookupTimeoutSeconds(other.lookupTimeoutSeconds),
      urlOpener_(other.urlOpener_) {}

void GDPR::Start() {
    Show(PanelQ, false);
    Show(PanelY, false);
    Show(PanelN, false);
    Show(Waiting, false);
    // The key's presence counts, not its value: a stored 0 is a refusal already given and must not
    // bring the question back.
    if (engine::PreferencesStore::HasCurrent() && engine::PreferencesStore::Current().HasKey(ConsentKey)) {
        consent = engine::PreferencesStore::Current().GetInt(ConsentKey);
        StartGame();
        return;
    }
    // The request must exist before the routine is started, since Lookup dereferences request_
    // without a check.
    request_ = std::make_unique<engine::HttpGet>(linq, lookupTimeoutSeconds);
    // A slow service may take seconds: the player sees that the game is on its way.
    Show(Waiting, true);
    StartRoutine(Lookup());
}

engine::Routine GDPR::Lookup() {
    co_await engine::Wait::Until([this] { return request_->IsDone(); });
    Show(Waiting, false);
    const engine::HttpResponse& reply = *request_->Poll();
    if (!reply.ok || reply.body.empty()) {
        // No network, a refused or silent server, an error status: start without asking.
        if (!reply.ok) engine::Log::Info("GDPR: country lookup at " + linq + " failed (" + reply.error + ")");
        StartGame();
        co_return;
    }
    std::string error;
    std::optional<Stats> stats = Stats::FromJson(reply.body, error);
    if (!stats) {
        engine::Log::Warning("GDPR: country lookup at " + linq + ": " + error + "; starting without asking");
        StartGame();
        co_return;
    }
    _return = stats->country;
    ForRefresh();
}

void GDPR::ForRefresh() {
    // The match is exact, so "de" does not find "DE"; with no codes listed, every country goes on
    // to the game.
    if (std::find(Codes.begin(), Codes.end(), _return) != Codes.end())
        OpenQ();
    else
        StartGame();
}

void GDPR::OpenQ() {
    Show(PanelQ, true);
    engine::Log::Info("consent: asking");
}

void GDPR::OpenY() {
    StoreAnswer(1);
    Show(PanelY, true);
}

void GDPR::OpenN() {
    StoreAnswer(0);
    Show(PanelN, true);
}

void GDPR::StoreAnswer(int answer) {
    engine::Log::Info("consent: answered");
    // Set before the store is checked, so this run knows the answer even when it cannot be saved.
    consent = answer;
    if (!engine::PreferencesStore::HasCurrent()) {
        engine::Log::Error("GDPR: no preferences store; the consent answer cannot be kept");
        return;
    }
    engine::PreferencesStore& prefs = engine::PreferencesStore::Current();
    prefs.SetInt(ConsentKey, answer);
    prefs.Save();  // at once: the answer must survive a crash before the next save moment
}

void GDPR::LearnMore() {
    urlOpener_.Open(privacyPolicyUrl);
}

void GDPR::StartGame() {
    engine::SceneManager::LoadScene(NextScene);
}

void GDPR::Fields(engine::FieldVisitor& v) {
    SR_FIELD(v, PanelQ);
    SR_FIELD(v, PanelY);
    SR_FIELD(v, PanelN);
    SR_FIELD(v, Waiting);
    SR_FIELD(v, linq);
    SR_FIELD(v, Codes);
    SR_FIELD(v, privacyPolicyUrl);
    SR_FIELD(v, lookupTimeoutSeconds);
}

}  // namespace Utilities
