// The page table and the routing of announced player actions to waiting pages.
#include "frontend/tutorial/tutorial_manager.h"

#include <algorithm>

#include "engine/core/object.h"
#include "frontend/tutorial/tutorial_page.h"

namespace moonhop {

void TutorialManager::OnSingletonCreate() { RebuildPages(); }

void TutorialManager::RebuildPages() {
    _tutorialPages.clear();
    // try_emplace leaves an existing key untouched, which is what drops later duplicates. Entries
    // changed afterwards take effect only after another rebuild.
    for (const auto& entry : _tutorialPageEntries) _tutorialPages.try_emplace(entry.Name, entry.TutorialPage);
}

// Null covers both an unknown name and a reference that no longer resolves, so callers need just
// one check.
TutorialPage* TutorialManager::Find(const std::string& name) const {
    auto it = _tutorialPages.find(name);
    return it == _tutorialPages.end() ? nullptr : it->second.Get();
}

void TutorialManager::ShowTutorial(const std::string& name) {
    if (auto* page = Find(name)) page->Begin();
}

void TutorialManager::HideTutorial(const std::string& name) {
    if (auto* page = Find(name)) page->End();
}

void TutorialManager::CancelTutorial(const std::string& name) {
    if (auto* page = Find(name)) page->Cancel();
}

void TutorialManager::CancelAllTutorials() {
    for (auto& [name, ref] : _tutorialPages) {
        if (auto* page = ref.Get()) page->Cancel();
    }
}

void TutorialManager::DisableTutorialManager() {
    // The flag drops before the pages are cancelled, so a Begin called meanwhile is already
    // refused.
    _isEnabled = false;
    CancelAllTutorials();
}

// A page holds at most one wait: registering it again replaces the action. The entry stays until
// that action is broadcast, even if the page's timer ends it first; End then returns early because
// the page is not showing.
void TutorialManager::AddAwaitingActionForTutorial(TutorialPage& page, const std::string& action) {
    for (auto& entry : TutorialsAwaitingAction) {
        if (entry.TutorialPage.Get() == &page) {
            entry.AwaitingAction = action;
            return;
        }
    }
    TutorialsAwaitingAction.push_back({action, engine::Ref<TutorialPage>(&page)});
}

void TutorialManager::BroadcastTutorialAction(const std::string& action) {
    // Ending a page may announce or register again, so the matches are taken out first.
    std::vector<engine::Ref<TutorialPage>> matched;
    // The predicate collects and removes in one pass, so a wait is used up by its first matching
    // broadcast.
    std::erase_if(TutorialsAwaitingAction, [&](const TutorialAwaitingAction& entry) {
        if (entry.AwaitingAction != action) return false;
        matched.push_back(entry.TutorialPage);
        return true;
    });
    // Each reference is resolved just before use, since the end handlers of one page may destroy a
    // later one.
    for (auto& ref : matched) {
        if (auto* page = ref.Get()) page->End();
    }
}

}  // namespace moonhop
