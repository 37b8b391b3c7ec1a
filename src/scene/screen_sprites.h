#pragma once
// The pictures of the screen controls, painted in code. An Image's colour multiplies its
// picture, so the white ones (icons, "circle", "ball") take any tint and the coloured ones
// ("coin", "gem", "lock") show as painted under a white Image.
//
// Names: "coin", "gem", "lock", "ball" (a shaded ball, tint it with the ball's colour; every
// skin key "ball_<name>" shows it too), "star", "check", "close", "arrow_left", "arrow_right",
// "play", "restart", "home", "video", "gift", "heart", "trophy", "hand", "bolt", "potion",
// "circle", "ring", "glow".
// The renderer draws two more at any size without a picture: "rounded" (a rectangle with round
// corners, for panels and buttons) and "pill" (fully round ends).

namespace render {
class SpriteLibrary;
}

namespace scene {

// Puts every picture above into the library.
void defineSprites(render::SpriteLibrary& library);

}  // namespace scene
