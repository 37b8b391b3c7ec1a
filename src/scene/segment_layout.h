#pragma once
// Where everything of one course segment sits. A segment runs from local z 0 to 1450 along +z,
// with the course line at x 0 and the water or ground surface at y 0; copies are placed 1450
// apart, so each one starts where the one before ends.
//
// The ball's flight sets the scale. A throw leaves the arm 4 m up at (0, 45, 60) × bar m/s, so
// every throw starts along the same line and only gravity spreads them: a full bar comes down
// about 550 m on, 0.8 about 355 m, half a bar about 130 m. A trampoline gives back the whole
// fall, so after a bounce the ball climbs to about the height it fell from and adds 20 m/s
// forward, up to 170. A bounce then carries it 250 m at the start of a run and up to 1500 m at
// full speed, which the player shortens by steering down. The part of a segment where first
// throws come down is one runway of trampoline with a low mat in front of it, so a throw nobody
// steers still bounces; beyond it the trampolines are spread one about every 100 m and change
// lanes, so that wherever a steered ball comes down one is within a steer.

#include <array>

#include "platform/runtime/math.h"

namespace scene::segment_layout {

using engine::Vec3;

// One segment's length; equals the course builder's spacing, so copies meet end to end.
inline constexpr float length = 1450;

// ---- the two world looks ("Skin0" water, "Skin1" ground) ----

// The surface is far wider than the course, so the world does not end at the miss volumes.
inline constexpr float surfaceWidth = 400;
inline constexpr float surfaceThickness = 2;
// A strip behind each segment's start, a little below the surface, gives the catapult ground to
// stand on in the first segment; later segments tuck it under the end of the one before.
inline constexpr float apronLength = 60;
inline constexpr float apronDrop = 0.3f;
// How far the apron reaches in under the surface, so no view over the step looks past both.
inline constexpr float apronOverlap = 20;
// Buoys mark the course's edges on the water, every 150 m, just inside the miss volumes.
inline constexpr float buoyX = 40;
inline constexpr float buoySpacing = 150;
inline constexpr Vec3 buoySize{1.5f, 3, 1.5f};
// Islands with palms and a lighthouse sit well off the course, as landmarks that pass by.
inline constexpr std::array<Vec3, 4> islands{{{-110, 0, 250}, {130, 0, 600}, {-140, 0, 980}, {100, 0, 1300}}};
inline constexpr Vec3 islandSize{40, 6, 30};
inline constexpr Vec3 palmSize{6, 14, 6};
inline constexpr Vec3 lighthouse{-90, 0, 725};
inline constexpr Vec3 lighthouseSize{6, 30, 6};
// Trees line both sides of the ground world every 100 m, beyond the miss volumes.
inline constexpr float treeNearX = 70;
inline constexpr float treeFarX = 110;
inline constexpr float treeSpacing = 100;
inline constexpr Vec3 treeSize{8, 16, 8};
// Low hills far out break the flat horizon.
inline constexpr std::array<Vec3, 4> hills{{{-160, 0, 200}, {170, 0, 520}, {-150, 0, 900}, {160, 0, 1250}}};
inline constexpr Vec3 hillSize{90, 30, 120};
// A windmill on the ground world turns its sails slowly: something alive at the roadside.
inline constexpr Vec3 windmill{90, 0, 725};
inline constexpr Vec3 windmillTowerSize{8, 30, 8};
inline constexpr float sailLength = 28;
inline constexpr float sailWidth = 3;
inline constexpr float sailThickness = 0.5f;
inline constexpr float windmillSailSpeed = 45;

// ---- trampolines ("Trampolines") ----

// Where first throws come down: a runway of pads end to end on the course line, all of them one
// trampoline, so that they draw one height (5 to 15) together. A throw comes down about 14 m
// nearer or farther as that height goes from 15 to 5, and a row of trampolines that each drew
// its own always left a gap or a step somewhere that some bar found; one runway leaves neither.
// Its pads run from where 0.43 of the bar comes down at the highest draw to past where a full
// bar comes down at the lowest (546 m): every release the tutorial takes (half the bar and more)
// bounces, whatever the draw, and a returning player's weaker ones meet the slide that leads up
// to it or the mat in front of it.
inline constexpr float runwayFront = 80;  // the first pad's front edge
inline constexpr int runwayPads = 16;
inline constexpr float runwayPadLength = 30;
// Each pad starts under the end of the one before, so that no front edge shows between them.
inline constexpr float runwayOverlap = 0.5f;
// The runway's pads that carry a "PowerupSpawner" child above them, counted from the first.
inline constexpr std::array<int, 2> runwaySpawners{{5, 11}};
// The slide reaches from the first pad's front edge to below the surface at the highest draw
// (15.75), so that a weak throw coming down in front of the runway meets the slope, never an
// edge; 25 degrees is as steep as it can be for a throw coming down at about 37 degrees to
// still leave it forward.
inline constexpr float slideDepth = 17;
inline constexpr float slideAngle = 25;
// A returning player may let go at any bar, and the weakest throws, from a tap of a frame to a
// third of the bar, come down 1 to 65 m on, climbing no higher than 6 m below a fifth of the
// bar: over them a pad at a drawn height of 5 to 15 would stand, not under them. So a mat lies
// on the surface from the catapult to the runway's front, in under the slide, at a height of its
// own that the course does not draw: low, so that these throws come down on its top rather than
// at its front, and a ball bounced off it flies on to the slide or the runway. The catapult
// stands on it, and its front slope rises out of the apron behind the catapult: no throw comes
// down where a slope meets the surface, where a ball touches both in one frame and the surface
// ends the run in the frame of its bounce (a release at 0.065 of the bar did, which a phone's
// uneven frames can give), and no slope rises out of the water at the segment's start, where
// the water's edge drew a slit across it. A ball dropped at an empty bar stays on the catapult.
inline constexpr float matFront = 0.5f;
inline constexpr float matTop = 0.5f;

struct TrampolineSpot {
  float x;       // kept by a ground trampoline; a floating one draws its own x
  float z;       // kept by both
  bool isAir;    // floats at 60 and bobs; otherwise 5 to 15 above the surface
  bool spawner;  // carries a "PowerupSpawner" child above its pad
};
// The first floats over the start, well above the climbing throw. Past the runway they alternate
// with floating ones, about 97 m apart also across the join, the ground ones moving from lane to
// lane (x −14, 0, 14) so that a run is steered, not only timed.
inline constexpr std::array<TrampolineSpot, 10> trampolines{{
    {0, 20, true, false},
    {0, 600, true, false},
    {0, 697, false, true},
    {0, 793, true, false},
    {-14, 890, false, false},
    {0, 987, true, true},
    {14, 1083, false, false},
    {0, 1180, true, false},
    {0, 1277, false, true},
    {0, 1373, true, true},
}};
// The heights the template gives; the start hooks replace them (5 to 15 drawn, 60 fixed).
inline constexpr float groundTrampolineY = 10;
inline constexpr float airTrampolineY = 60;
// A pad wide enough to land on after a steer, thin enough to read as a trampoline, and longer
// than wide.
inline constexpr Vec3 padSize{18, 1.5f, 22};
// A pad's front is a slope in the pad's colour and as bouncy, down from its front edge to a
// little below the pad: a ball that comes at the pad's front, falling or flying level, meets a
// slope that throws it up and on, where a square front would throw it back (and a ball flying
// backwards is lost). At 20 degrees a ball coming down as steeply as 50 degrees still leaves it
// forward, and with the bounce's 20 m/s a dive of up to about 65 degrees at 80 m/s.
inline constexpr float frontSlopeDepth = 2.5f;
inline constexpr float frontSlopeAngle = 20;
// The slopes' boards. The top of each stands a little above the pad's front edge, a lip that
// keeps the edge deep inside the board: a ball skipping up a slope is sunk into it by up to
// about 0.3 m (each bounce's 20 m/s forward sends it back into the slope), and one that met the
// edge under the slope's top was thrown up and back. Over the lip it flies on onto the pad.
inline constexpr float slopeThickness = 0.4f;
inline constexpr float slopeCrest = 0.4f;
// A ground trampoline's post reaches below the surface from the highest pad (15).
inline constexpr Vec3 postSize{1.5f, 16, 1.5f};
// The post's top stays this far under the pad, so it never shows through the pad as the pad
// dips under a bounce (0.35 m and its spring's overshoot).
inline constexpr float postTopDrop = 0.7f;
// A floating trampoline rides on a cloud, which shows why it floats.
inline constexpr Vec3 padCloudOffset{0, -3, 0};
inline constexpr Vec3 padCloudSize{22, 5, 22};
// A spawner's pickup hovers above the pad, in the path of a ball that lands there.
inline constexpr Vec3 padSpawnerOffset{0, 6, 0};

// ---- power-ups ("PowerUps" and the trampolines' spawners) ----

// Free-standing spawners high on the course line, for a ball at the top of its climb.
inline constexpr std::array<Vec3, 2> airSpawners{{{0, 85, 465}, {0, 90, 1230}}};
// The pickup's look and its trigger: big enough that a steered ball meets it, and deeper along z
// than a step at top speed (170 m/s × 0.02 s = 3.4 m), so it is never stepped over.
inline constexpr Vec3 pickupSize{4, 4, 4};
inline constexpr Vec3 pickupTrigger{6, 6, 6};
// Offered pickups turn slowly so that they catch the eye.
inline constexpr float pickupSpin = 90;
// The coin double shows a second coin behind the first (in pickup sizes).
inline constexpr Vec3 secondCoinOffset{0.35f, 0.25f, -0.2f};
inline constexpr float secondCoinSize = 0.9f;

// ---- booster tunnels ("Tubes"): one of them is switched on per segment ----

struct TubeSpot {
  Vec3 mouth;  // centre of the entry, the tunnel runs from here along +z
};
// Off the trampoline lanes and at three heights: low on the left, mid on the right, high on the
// course line, each with room below its exit for the ball to come down onto a trampoline.
inline constexpr std::array<TubeSpot, 3> tubes{{{{-26, 40, 560}}, {{26, 70, 860}}, {{0, 120, 1000}}}};
// At 100 m/s the ball crosses 120 m in 1.2 s and drops 7 m: the bore (12 m) keeps it clear.
inline constexpr float tubeLength = 120;
inline constexpr float tubeBore = 12;
inline constexpr float tubeWall = 1;
// The entry volume covers the whole front of the tunnel, so a ball that reaches the mouth is
// taken in instead of striking the wall.
inline constexpr Vec3 entrySize{20, 20, 6};
inline constexpr float entryAhead = 4;
inline constexpr Vec3 exitSize{12, 12, 6};
// A glowing ring round the mouth shows where to fly in.
inline constexpr float mouthRingMargin = 2;
// Chevrons inside the tunnel point the way.
inline constexpr int tubeArrows = 4;
inline constexpr Vec3 arrowSize{5, 5, 5};

// ---- hurdles ("Hurdles", "Cannons") ----

// Ordinary hurdles between the trampolines; each scatters itself by −7..6 sideways and 10..100
// up, so their template height is the surface. None stands over the runway, where a first throw
// climbs through every height a hurdle may take: its spikes would end the throw before it bounces.
inline constexpr std::array<Vec3, 4> hurdles{{{0, 0, 565}, {0, 0, 850}, {0, 0, 1000}, {0, 0, 1130}}};
// A bar that slows the ball, with a row of spikes on top that kill it.
inline constexpr Vec3 hurdleBarSize{14, 2, 2};
inline constexpr Vec3 hurdleSpikesSize{14, 1.5f, 1.5f};
inline constexpr int hurdleSpikes = 5;
inline constexpr Vec3 spikeSize{1.5f, 1.5f, 1.5f};

// Cannon towers stand on the surface beside the lanes; they never move.
inline constexpr std::array<Vec3, 2> cannons{{{-26, 0, 470}, {26, 0, 1030}}};
inline constexpr Vec3 towerSize{6, 24, 6};
inline constexpr Vec3 barrelOffset{0, 26, 0};
inline constexpr Vec3 barrelSize{2.5f, 7, 2.5f};
inline constexpr float barrelTilt = 40;  // aimed up the course

struct NewHurdleSpot {
  float z;
  int dir;  // which variant: 0 Type1, 1 Type2, 2 Type3
};
// One of each variant per segment, on the course line where each variant lifts itself.
inline constexpr std::array<NewHurdleSpot, 3> newHurdles{{{380, 0}, {760, 1}, {1240, 2}}};
// Type1 (at 100): a beam with two spiked balls hanging below it.
inline constexpr Vec3 beamSize{24, 3, 3};
inline constexpr float spikeBallX = 6;
inline constexpr float spikeBallDrop = 4;
inline constexpr float spikeBallSize = 4;
// Type2 (at 20): a gate with deadly posts and a slowing crossbar; the gap between is safe.
inline constexpr float gatePostX = 10;
inline constexpr Vec3 gatePostSize{2, 24, 2};
inline constexpr Vec3 gateBarOffset{0, 12, 0};
inline constexpr Vec3 gateBarSize{22, 2, 2};
// Type3 (at 100): a hub with a long arm turning about the vertical, deadly at its ends.
inline constexpr Vec3 hubSize{4, 4, 4};
inline constexpr Vec3 armSize{30, 1.5f, 1.5f};
inline constexpr Vec3 armTipSize{3, 3, 3};
inline constexpr float spinnerSpeed = 60;

// Watchers: floating props that turn to face the ball; touching one takes speed away. Their
// spinning coin leaves them after 1.5 s and grows to a big coin.
inline constexpr std::array<Vec3, 2> watchers{{{-18, 45, 650}, {18, 70, 1320}}};
inline constexpr float watcherSize = 7;
inline constexpr float watcherEyeSize = 2.5f;
inline constexpr Vec3 watcherKill{8, 8, 8};
inline constexpr Vec3 watcherCoinOffset{0, 8, 0};
// Small while it spins above the watcher; once let go it is scaled to 9, a coin hard to miss.
inline constexpr float watcherCoinSize = 1;
inline constexpr Vec3 watcherCoinSpin{0, 120, 0};

// Storm clouds high up: flying through one takes a fifth of the speed, once.
inline constexpr std::array<Vec3, 2> stormClouds{{{-20, 95, 480}, {20, 90, 1010}}};
inline constexpr Vec3 stormCloudSize{18, 8, 18};
inline constexpr Vec3 stormTrigger{16, 8, 16};

// ---- rocks ("Rocks"), in both worlds ----

// Boulders off the lanes, half sunk: a ball that rolls in slowly dies, a fast one glances off.
inline constexpr std::array<Vec3, 5> rocks{{{22, 2, 180}, {-30, 2, 600}, {8, 2, 950}, {30, 2, 1200}, {-22, 2, 1420}}};
inline constexpr float rockSize = 8;

// ---- coins ("Coins") ----

struct CoinRow {
  Vec3 first;     // the first coin
  float rise;     // height gained per coin
  int count;
  float spacing;  // along z
};
// The first row follows the throw's line a little after the catapult, between the 0.6 and the
// full bar's paths, where they are still within 3 m of each other: every first throw from 0.6
// up flies through most of it. The others climb the way a bounced ball climbs: off the runway,
// past its end where a full bar bounces, and after each lane.
inline constexpr std::array<CoinRow, 7> coinRows{{
    {{0, 20.6f, 22}, 3.1f, 5, 6},
    {{0, 16, 200}, 3.5f, 8, 8},
    {{0, 18, 355}, 4, 8, 8},
    {{0, 20, 553}, 4.3f, 8, 8},
    {{0, 30, 717}, 3, 8, 8},
    {{-14, 30, 910}, 3, 8, 8},
    {{14, 30, 1103}, 3, 8, 8},
}};
// Coins stay where they are once paid, and the camera flies 6 m above the ball's path: at 2.5 m
// across the rising rows pass under the camera instead of filling the view.
inline constexpr float coinSize = 2.5f;
// Deeper than a step at top speed, so no coin is flown through unseen; as large as the coins
// first were (4 m), so the smaller look is not harder to collect.
inline constexpr Vec3 coinTrigger{1.6f, 1.6f, 1.6f};  // in coin sizes: 4 × 4 × 4

// ---- the sky ring path ("RingsPath" and the "RingPath" template) ----

// At the speed-boost height, where only a boosted ball flies; the boost's own path starts 20
// ahead of the ball and the rings come every 0.2 s of its 150 m/s flight.
inline constexpr float ringsHeight = 175;
inline constexpr float ringsStartZ = 420;
inline constexpr int ringCount = 10;
inline constexpr float ringSpacing = 30;
inline constexpr float ringDiameter = 8;
inline constexpr Vec3 ringTrigger{6, 6, 4};

// ---- shadows on the surface ----

// Soft discs under what floats or stands above the surface, a little wider than the thing, so
// its height reads at a glance; they fade out over the heights the course uses.
inline constexpr float shadowFade = 160;
inline constexpr float padShadow = 24;
inline constexpr float cloudPadShadow = 24;
inline constexpr float hurdleShadow = 16;
inline constexpr float newHurdleShadow = 26;
inline constexpr float watcherShadow = 9;
inline constexpr float stormCloudShadow = 20;
inline constexpr float rockShadow = 11;
inline constexpr float pickupShadow = 5;

// ---- volumes ----

// Side volumes: a ball this far off the course line is lost; they reach higher than any flight.
inline constexpr float missInner = 45;
inline constexpr float missWidth = 20;
inline constexpr float missHeight = 400;
// Halfway along: the next segment is built with half a segment still to fly, and the one
// behind, which it removes, ended 725 m back, long out of sight.
inline constexpr float nextSegmentZ = 725;
inline constexpr float nextSegmentDepth = 10;

}  // namespace scene::segment_layout
