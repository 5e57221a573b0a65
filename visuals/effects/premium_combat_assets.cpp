#include "visuals/effects/premium_combat_assets.h"

#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Visuals {

Platform::Ui::SpriteRef PremiumCombatAssets::SpiritWisp() { return BallSprites::Find(SpiritWispPath); }
Platform::Ui::SpriteRef PremiumCombatAssets::FirePlume() { return BallSprites::Find(FirePlumePath); }
Platform::Ui::SpriteRef PremiumCombatAssets::MoonSlash() { return BallSprites::Find(MoonSlashPath); }

Platform::Ui::TextureHandle PremiumCombatAssets::FireBody() {
    Platform::Ui::SpriteRef sprite = BallSprites::Find(FireBodyPath);
    return sprite ? sprite->texture : Platform::Ui::TextureHandle{};
}

} // namespace Pelloran::Visuals
