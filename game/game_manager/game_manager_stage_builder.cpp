// The stage's course as the game drives it: the builder lays it out and measures the climb;
// the manager adds the stage's look, its analytics and the bars that show the progress.
#include <optional>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "game/game_manager/game_manager.h"
#include "game/game_manager/game_manager_support.h"
#include "game/stage/stage_counters.h"

namespace moonhop {

void GameManager::SetPatterns() {
    const int stage = CurrStage();
    if (!course.NeedsBuild(stage)) return;
    if (stage >= 2) SendEvent(EventType_Zarvo::STAGE);
    SetStageColor(bgIdx);
    course.Build(stage, progress.SavedCourse());
}

void GameManager::ResetPatterns() { course.Reset(CurrStage()); }

engine::Routine GameManager::ShowProgressBar() {
    float startY = cam ? cam->InitPosY() : 0;
    while (course.StageProgress() <= CourseBuilder::STAGE_PROGRESS_COMPLETE) {
        float frogY = frog ? frog->FrogObject().transform().Position().y : 0;
        course.MeasureProgress(frogY, cam ? std::optional<float>(cam->PositionY() - startY) : std::nullopt);
        if (screens) screens->SetFill(ScreenFill::IN_PLAY, course.StageProgress());
        co_await engine::WaitSeconds(WS);
    }
}

void GameManager::UpdateCurrStageProgress() {
    StageCounter counter = MainMenuStageCounter(CurrStage());
    if (screens) {
        screens->SetText(ScreenText::MAIN_MENU_STAGE, counter.text);
        screens->SetFill(ScreenFill::MAIN_MENU_STAGE, counter.fill);
    }
}

}  // namespace moonhop
