#pragma once
// The first screen of the game. On the very first launch it asks a web service which country the
// device is in; for a listed country it asks for data-protection consent and stores the answer
// under "GDPR" (1 yes, 0 no). Every other case, and every later launch, goes on to "MainMenu".
// A failed lookup stores nothing, so the next launch tries again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/HttpGet.h"
#include "engine/platform/UrlOpener.h"

namespace Utilities {

class GDPR : public engine::Component {
  public:
    SR_COMPONENT(GDPR)

    static constexpr const char* ConsentKey = "GDPR";
    static constexpr const char* NextScene = "MainMenu";

    engine::Ref<engine::GameObject> PanelQ;   // the question, its answer buttons and the privacy link
    engine::Ref<engine::GameObject> PanelY;   // shown after the player accepts
    engine::Ref<engine::GameObject> PanelN;   // shown after the player declines
    engine::Ref<engine::GameObject> Waiting;  // shown while the country lookup runs
    std::string linq;                         // address of the country lookup service
    std::string _return;                      // the country code received
    std::vector<std::string> Codes;           // countries whose players are asked
    int consent = 0;                          // the stored answer, read at start
    std::string privacyPolicyUrl;
    int lookupTimeoutSeconds = 5;

    GDPR() = default;
    // A copy takes the settings, never the original's request in flight.
    GDPR(const GDPR& other);

    void OpenQ();
    void OpenY();
    void OpenN();
    void LearnMore();
    void StartGame();

    // Where LearnMore sends the address; tests pass a recording opener.
    void SetUrlOpener(engine::UrlOpener opener) { urlOpener_ = std::move(opener); }

    void Start() override;
    void Fields(engine::FieldVisitor& v) override;

  private:
    engine::Routine Lookup();
    void ForRefresh();
    void StoreAnswer(int answer);

    std::unique_ptr<engine::HttpGet> request_;
    engine::UrlOpener urlOpener_;
};

}  // namespace Utilities
