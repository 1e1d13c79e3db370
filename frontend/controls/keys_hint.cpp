/*
 * Waits for a key press, shows the strip for SHOW_SECONDS, then disables itself; a stored flag
 * keeps later runs from showing it again.
 */
#include "frontend/controls/keys_hint.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/storage/key_value_store.h"

namespace moonhop {

void KeysHint::OnUpdate() {
    auto* shown = strip.Get();
    if (!shown) return;
    if (shownFor >= 0) {
        shownFor += engine::Time::UnscaledDeltaTime();
        if (shownFor >= SHOW_SECONDS) {
            shown->SetActive(false);
            shownFor = -1;
            SetEnabled(false);  // once is enough
        }
        return;
    }
    if (!engine::Input::System().KeyboardPressedThisFrame()) return;
    if (engine::Prefs::GetInt(SHOWN_KEY) == 1) {
        SetEnabled(false);
        return;
    }
    // Stored before the strip appears, so a run that ends during the six seconds still counts as
    // having shown it.
    engine::Prefs::SetInt(SHOWN_KEY, 1);
    engine::Prefs::Save();
    shown->SetActive(true);
    shownFor = 0;
    engine::trace::Emit("hint", {{"value", "keys"}});
}

}  // namespace moonhop
