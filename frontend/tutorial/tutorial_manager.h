#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/singleton.h"
#include "game/tutorial/tutorial_ports.h"

namespace moonhop {

class TutorialPage;

/// Finds tutorial pages by name and routes announced player actions to the pages waiting
/// for them. One per scene, reached through Instance().
class TutorialManager : public engine::Singleton<TutorialManager, false>, public TutorialPagesPort {
public:
    struct TutorialPageWithName {
        std::string Name;
        engine::Ref<moonhop::TutorialPage> TutorialPage;
    };
    struct TutorialAwaitingAction {
        std::string AwaitingAction;
        engine::Ref<moonhop::TutorialPage> TutorialPage;
    };

    /// The page table as set up in the scene; the first entry of a name wins.
    std::vector<TutorialPageWithName> _tutorialPageEntries;
    std::vector<TutorialAwaitingAction> TutorialsAwaitingAction;

    // Names without a page are ignored.
    void ShowTutorial(const std::string& name) override;
    void HideTutorial(const std::string& name);
    void CancelTutorial(const std::string& name);
    void CancelAllTutorials();
    void AddAwaitingActionForTutorial(TutorialPage& page, const std::string& action);
    void BroadcastTutorialAction(const std::string& action) override;
    void EnableTutorialManager() { _isEnabled = true; }
    void DisableTutorialManager();
    bool IsTutorialManagerEnabled() const { return _isEnabled; }
    const std::map<std::string, engine::Ref<TutorialPage>>& GetTutorialPages() const { return _tutorialPages; }
    /// Rebuilds the name table from the entries (done when the manager is created).
    void RebuildPages();

    void OnSingletonCreate() override;

private:
    TutorialPage* Find(const std::string& name) const;

    std::map<std::string, engine::Ref<TutorialPage>> _tutorialPages;
    bool _isEnabled = true;
};

}  // namespace moonhop
