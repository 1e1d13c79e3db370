#pragma once

namespace moonhop {

/// What the game manager asks of the skin shop's carousel; the shop implements it.
class SkinShopPort {
public:
    virtual ~SkinShopPort() = default;
    /// Not every skin is owned and the coins reach the next random pick.
    virtual bool IsNotificationAvailable() = 0;
    /// The number of skins in the shop.
    virtual int GetAllSkinCount() const = 0;
    /// Resumes (true) or pauses (false) the carousel while an overlay lies over it.
    virtual void ToggleRectFaster(bool isOn) = 0;
    /// Glides to a random skin of the kind not yet owned and gives it away.
    virtual void GrantRandomSkin(bool isSpecialSkin) = 0;
    /// Brings the random-buy button in line with the coins.
    virtual void InitiateBuyRandomButton() = 0;
};

}  // namespace moonhop
