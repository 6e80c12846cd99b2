#pragma once
// The consent screen as the first scene of the build: the word table, a canvas with the question
// panel (three lines, yes and no, "learn more"), the two answer panels with a button on to the
// menu, and the GDPR component wired to them.
#include "game/services/ConsentSettings.h"

namespace engine {
class Scene;
}

namespace Utilities {

class GDPR;

class ConsentScene {
  public:
    // Word keys of the screen's texts, in the shipped word table.
    static constexpr const char* QuestionKeys[] = {"consent_question_1", "consent_question_2",
                                                   "consent_question_3"};

    static GDPR* Build(engine::Scene& scene, const ConsentSettings& settings);
    // With the settings of content/settings/consent.json.
    static void BuildDefault(engine::Scene& scene);
    // Adds BuildDefault to the first scene of the game's build list.
    static bool Register();
};

}  // namespace Utilities
