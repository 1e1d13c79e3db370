/*
 * Flies a batch of pooled icons from a screen point to a counter and rolls the counter's number.
 * Move takes a lock shared by all instances, works out the start and end numbers and launches the
 * icons one after another. Each icon reports to Arrive, whether it lands or its timeline is
 * killed; the first landing starts the roll and the last arrival releases the lock. Positions pass
 * from screen pixels through the canvas to this element's local space.
 */
#include "playfield/effects/coin_move_effect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/game_manager/game_roles.h"
#include "game/progress/progress_store.h"
#include "playfield/pools/object_pool_manager.h"
#include "playfield/pools/pool_keys.h"
#include "services/sound/sound_manager.h"

namespace moonhop {

namespace {
using engine::Vec2;
using engine::Vec3;

// A marker set by the scene wins. The tag search runs only while the handle yields nothing, and
// the result may still be null.
engine::GameObject* Marker(engine::Ref<engine::GameObject>& marker, const char* tag) {
    if (!marker.Get()) marker.Reset(engine::FindWithTag(tag));
    return marker.Get();
}

/// A marker's centre as the screen sees it (pixels, y down), whatever canvas it is on.
void ScreenPointOf(const engine::GameObject& marker, Vec2& out) {
    auto* rect = marker.GetComponent<engine::RectTransform>();
    Vec2 world = rect ? rect->WorldCenter() : Vec2{marker.transform().Position().x, marker.transform().Position().y};
    auto* canvas = marker.GetComponentInParent<engine::Canvas>();
    out = canvas ? canvas->WorldToScreen(world) : world;
}

// The square root spreads the points evenly over the disc's area. A draw of 0.25 gives radius 0.5,
// and a quarter of the disc lies within that radius; without the root the points would crowd the
// centre.
Vec2 RandomInsideUnitCircle() {
    auto& rng = engine::random::Cosmetic();
    float angle = rng.Range(0.0f, 2.0f * engine::PI);
    float radius = std::sqrt(rng.Range(0.0f, 1.0f));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}
}  // namespace

void CoinMoveEffect::OnStart() { FindDestinations(); }

void CoinMoveEffect::OnDestroy() {
    // Timelines call back into this component: none may outlive it, nor leave the lock set.
    for (auto& timeline : timelines) timeline.Kill();
    timelines.clear();
    counterRoll.Kill();
    // Only the instance that set the shared lock may clear it, or destroying an idle effect would
    // unlock another one's flight.
    if (ownsMove) isMoving = false;
    ownsMove = false;
    if (unsubscribe) unsubscribe();
}

// A marker that isn't found leaves its destPos entry as it was: the last known point, or zero if
// there never was one.
void CoinMoveEffect::FindDestinations() {
    if (auto* marker = Marker(coinMarker, UI_COIN_POS)) ScreenPointOf(*marker, destPos[0]);
    if (auto* marker = Marker(jewelMarker, UI_JEWEL_POS)) ScreenPointOf(*marker, destPos[1]);
}

void CoinMoveEffect::Move(Vec3 initScreenPos, bool isJewel, int bonusCount) {
    if (isMoving) return;
    // With nothing to fly, no landing would ever clear the lock: play nothing instead.
    if (bonusCount < 1) return;
    auto* pools = ObjectPoolManager::Instance();
    const char* key = isJewel ? pool_keys::UI_JEWEL : pool_keys::UI_COIN;
    engine::GameObject* folder = pools ? pools->GetFolder(key) : nullptr;
    // This returns before the lock is taken, as no icon would come back to release it. The burst
    // has a pool of its own and can still show.
    if (!folder) {
        PlaceBurst(initScreenPos, isJewel);
        return;
    }
    isMoving = true;
    ownsMove = true;
    // The markers are measured again for each flight, so one that has moved since OnStart is still
    // hit.
    FindDestinations();
    auto* progress = game::Progress();
    int a = progress ? (isJewel ? progress->CurrJewel() : progress->CurrCoin()) : bonusCount;
    resultText = isJewel ? jewelText : coinText;
    originalParent.Reset(folder);
    PlaceBurst(initScreenPos, isJewel);
    // The amount read above already includes the bonus. A total of 120 with a bonus of 20 rolls
    // from 100 to 120. A total below the bonus, say 5 with 20, rolls from 0 to 20 instead of
    // starting at a negative number.
    initCount = std::max(a - bonusCount, 0);
    destCount = a - bonusCount >= 0 ? a : bonusCount;
    // Only the number of icons is capped: a bonus of 500 flies 30 icons, yet the counter still
    // rolls by the full 500.
    count = std::min(bonusCount, MAX_ICON_COUNT);
    arrivalCount = 0;
    isTextIncrementing = false;
    icons.assign(static_cast<size_t>(count), {});
    arrived.assign(static_cast<size_t>(count), false);
    timelines.clear();
    Vec2 from = ScreenToLocal({initScreenPos.x, initScreenPos.y});
    Vec2 to = ScreenToLocal(destPos[isJewel ? 1 : 0]);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* icon = pools->Get(key);
        // When the pool gives no more icons, count shrinks to those launched, because Arrive
        // compares its arrivals with count to find the last one.
        if (!icon) {
            count = i;
            break;
        }
        LaunchIcon(i, *icon, from, to);
    }
    if (count == 0) {
        isMoving = false;
        ownsMove = false;
    }
}

void CoinMoveEffect::LaunchIcon(int i, engine::GameObject& icon, Vec2 from, Vec2 to) {
    icons[static_cast<size_t>(i)].Reset(&icon);
    icon.SetParent(&Object(), false);
    auto* rect = icon.GetComponent<engine::RectTransform>();
    auto* image = icon.GetComponent<engine::Image>();
    if (!rect || !image) {  // not an icon: hand it straight back
        Arrive(i, false);
        return;
    }
    rect->SetAnchor({0.5f, 0.5f});
    rect->SetAnchoredPosition(from);
    image->SetColor(WHITE_ZEROALPHA);
    image->SetRaycastTarget(false);
    // The random point is at most 1 from the centre, so with the default popOffset an icon pops
    // out by up to 1 * 0.5 * 30 = 15 canvas units.
    Vec2 popTarget = from + RandomInsideUnitCircle() * RADIUS_MODIFIER * popOffset;
    engine::Sequence timeline = engine::tween::NewSequence();
    // The delay grows with the launch index. With the defaults, icon 0 lands after 0.35 + 0.5 =
    // 0.85 seconds, and icon 29 starts 0.29 seconds later and lands at 1.14.
    timeline.AppendInterval(popInterval * static_cast<float>(i));
    timeline.Append(engine::tween::AnchorMove(*rect, popTarget, duration_pop).SetEase(ease_0));
    // The fade runs alongside the pop and takes half its time, so the icon is opaque before it
    // stops spreading.
    timeline.Join(engine::tween::To([image] { return image->Alpha(); },
                                    [image](float alpha) { image->SetAlpha(alpha); }, 1.0f, duration_pop * 0.5f));
    timeline.Append(engine::tween::AnchorMove(*rect, to, duration_move).SetEase(ease_1));
    timeline.SetUpdate(true).SetLink(&icon);
    timeline.OnComplete([this, i] { Arrive(i, true); });
    // An icon destroyed in flight must still count, or the lock would never clear.
    timeline.OnKill([this, i] { Arrive(i, false); });
    timelines.push_back(timeline);
}

// Completion and kill can both report the same icon, so the arrived flag lets only the first
// report count. An icon that didn't land makes no sound and starts no roll, but it still counts
// towards releasing the lock.
void CoinMoveEffect::Arrive(int i, bool landed) {
    auto slot = static_cast<size_t>(i);
    if (slot >= arrived.size() || arrived[slot]) return;
    arrived[slot] = true;
    if (landed) {
        if (!isTextIncrementing) {
            isTextIncrementing = true;
            StartCounterRoll();
        }
        if (auto* sound = SoundManager::Instance()) sound->Play(coinSound, 1);
    }
    arrivalCount += 1;
    if (arrivalCount == count) {
        if (ownsMove) isMoving = false;
        ownsMove = false;
        // If no icon landed, no roll was started, so the final number is written directly.
        if (!isTextIncrementing) {
            if (auto* text = resultText.Get()) text->SetText(std::to_string(destCount));
        }
    }
    auto* icon = icons[slot].Get();
    if (!icon) return;
    // The icon is made invisible before it goes back, so it can't flash at its old place when it
    // is next taken out.
    if (auto* image = icon->GetComponent<engine::Image>()) image->SetColor(WHITE_ZEROALPHA);
    if (auto* folder = originalParent.Get()) {
        icon->SetParent(folder, false);
        if (auto* pools = ObjectPoolManager::Instance()) pools->Free(icon);
    } else {
        icon->SetActive(false);
    }
}

// The roll lasts popInterval for each icon, about as long as the landings are spread: 30 icons
// give 0.3 seconds. It starts from Arrive, and its callbacks reach rollValue through this
// component, which is why OnDestroy kills it.
void CoinMoveEffect::StartCounterRoll() {
    rollValue = initCount;
    if (auto* text = resultText.Get()) text->SetText(std::to_string(rollValue));
    counterRoll = engine::tween::To([this] { return rollValue; },
                                    [this](int v) {
                                        rollValue = v;
                                        if (auto* text = resultText.Get()) text->SetText(std::to_string(v));
                                    },
                                    destCount, popInterval * static_cast<float>(count));
    counterRoll.SetUpdate(true).SetLink(&Object());
}

// Start and target both pass through here, so they end up in the space in which the icons'
// anchored positions are set.
Vec2 CoinMoveEffect::ScreenToLocal(Vec2 screen) const {
    auto* canvas = Object().GetComponentInParent<engine::Canvas>();
    Vec2 world = canvas ? canvas->ScreenToWorld(screen) : screen;
    return transform().InverseTransformPoint(world);
}

// The burst stands in the world at z 0 and not on the canvas, so its place comes from the main
// camera. It is decoration: without a pool or camera it is skipped and the icons fly all the same.
void CoinMoveEffect::PlaceBurst(Vec3 initScreenPos, bool isJewel) {
    auto* pools = ObjectPoolManager::Instance();
    auto* cam = engine::Camera::Main();
    if (!pools || !cam) return;
    engine::GameObject* burst = pools->Get(isJewel ? pool_keys::EFFECT_GETJEWEL : pool_keys::EFFECT_GETCOIN);
    if (!burst) return;
    Vec3 world = cam->ScreenToWorldPoint({initScreenPos.x, initScreenPos.y, 0});
    burst->transform().SetPosition({world.x, world.y, 0});
}

}  // namespace moonhop
