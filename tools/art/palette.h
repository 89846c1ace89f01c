#pragma once
// The colours of Tovarin's one art direction: bright, flat and readable at 480 x 320. A felt-green
// fairway sits on a darker, calmer backdrop; walls are warm wood with a light bevel, a dark outline and
// a soft shadow; water is clear blue, sand warm beige, and the other areas keep to the same few hues.
#include <string>

namespace tov::art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace colour {

// Lines and shadows everywhere: a deep blue-black rather than pure black, so shadows stay soft.
inline constexpr Rgb ink = hex(0x1B2430);

// The playing surface.
inline constexpr Rgb felt = hex(0x4FB548);
inline constexpr Rgb feltStripe = hex(0x5CC254);  // the lighter of the mowing stripes
inline constexpr Rgb feltFleck = hex(0x3E9A3A);

// Walls.
inline constexpr Rgb wallBody = hex(0xC98B4E);
inline constexpr Rgb wallBevel = hex(0xF4CD93);
inline constexpr Rgb wallShade = hex(0x9A6232);
inline constexpr Rgb wallOutline = hex(0x4E2E16);

// Water.
inline constexpr Rgb water = hex(0x3AA6E6);
inline constexpr Rgb waterDeep = hex(0x1F73B8);
inline constexpr Rgb waterWave = hex(0xBFEBFF);

// Sand.
inline constexpr Rgb sand = hex(0xEDD59C);
inline constexpr Rgb sandEdge = hex(0xC2A064);
inline constexpr Rgb sandGrainDark = hex(0xCDAF72);
inline constexpr Rgb sandGrainLight = hex(0xFBEBC4);

// Hills: from the light top of the slope to its dark foot.
inline constexpr Rgb hillTop = hex(0x9BDC86);
inline constexpr Rgb hillFoot = hex(0x2E8033);
inline constexpr Rgb hillArrow = hex(0xFFFFFF);

// Speed strips.
inline constexpr Rgb strip = hex(0xFF8A3D);
inline constexpr Rgb stripEdge = hex(0xD9602A);
inline constexpr Rgb stripChevron = hex(0xFFE2B8);

// Drains.
inline constexpr Rgb drain = hex(0x262C34);
inline constexpr Rgb drainBar = hex(0x55606C);
inline constexpr Rgb drainRim = hex(0x8C98A4);
inline constexpr Rgb drainNumber = hex(0xE8EEF4);

// The hole and the tee mat.
inline constexpr Rgb cupInside = hex(0x10151B);
inline constexpr Rgb cupRim = hex(0xF2F6EE);
inline constexpr Rgb teeMat = hex(0x2E7F3A);
inline constexpr Rgb teeBorder = hex(0xFFFFFF);

// Digits.
inline constexpr Rgb digit = hex(0xFFFFFF);

}  // namespace colour

// What sets one cup's backdrop apart from the others.
struct CupPalette {
    int cup = 1;
    Rgb top, bottom;  // the backdrop's vertical gradient
    Rgb lattice;      // the fine diagonal pattern
    Rgb leaf;         // scattered leaves and bushes
    Rgb blossomA, blossomB;
};

}  // namespace tov::art
