/*
 * Looks up four effect pictures by fixed path through BallSprites and returns three as sprites and
 * the fire body as a bare texture handle.
 */
#include "visuals/effects/premium_combat_assets.h"

#include "visuals/balls/ball_sprites.h"

namespace Pelloran::Visuals {

Platform::Canvas::SpriteRef PremiumCombatAssets::SpiritWisp() { return BallSprites::Find(SpiritWispPath); }
Platform::Canvas::SpriteRef PremiumCombatAssets::FirePlume() { return BallSprites::Find(FirePlumePath); }
Platform::Canvas::SpriteRef PremiumCombatAssets::MoonSlash() { return BallSprites::Find(MoonSlashPath); }

Platform::Canvas::TextureHandle PremiumCombatAssets::FireBody() {
    Platform::Canvas::SpriteRef sprite = BallSprites::Find(FireBodyPath);
    // Without the sprite the caller gets a default handle.
    return sprite ? sprite->texture : Platform::Canvas::TextureHandle{};
}

} // namespace Pelloran::Visuals
