// The geometry our skins share and the palette of each skin.
#include <algorithm>
#include <cmath>

#include "skin_design.h"

namespace skins {

// Blends each channel, alpha included, linearly from a (t = 0) to b (t = 1) and rounds to the
// nearest integer; e.g. red 100 to 200 at t = 0.25 gives 125. t is not clamped here.
QColor Mix(const QColor& a, const QColor& b, double t) {
  auto lerp = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                lerp(a.alpha(), b.alpha()));
}

QColor Lighter(const QColor& c, double amount) {
  return Mix(c, QColor(255, 255, 255, c.alpha()), amount);
}
// Blends toward black with c's own alpha; e.g. channel 200 at amount 0.25 gives 150.
QColor Darker(const QColor& c, double amount) {
  return Mix(c, QColor(0, 0, 0, c.alpha()), amount);
}

// Weighted sum of the channels scaled to 0..1, alpha ignored; the weights add up to 1, so white
// gives 1.0 and black 0.0.
double Luminance(const QColor& c) {
  return (0.2126 * c.red() + 0.7152 * c.green() + 0.0722 * c.blue()) / 255.0;
}

// Left dark, because the light flag is never set here, unlike in PorcelainTheme. Key colours are
// indexed by the same group constants that KeyGroup returns.
Theme GraphiteTheme() {
  Theme t;
  t.name = "Default";
  t.bodyTop = QColor(0x3a, 0x3f, 0x47);
  t.bodyBottom = QColor(0x1c, 0x1f, 0x24);
  t.bodyRim = QColor(0x0e, 0x10, 0x13);
  t.bodyShine = QColor(0x5a, 0x61, 0x6c);
  t.tray = QColor(0x17, 0x1a, 0x1f);
  t.bezel = QColor(0x0b, 0x0d, 0x10);
  t.titleText = QColor(0xd8, 0xde, 0xe6);
  t.titleAccent = QColor(0xf0, 0x8a, 0x3c);
  t.mainDisplay = QColor(0x10, 0x16, 0x1d);
  t.displayFont = QColor(0xe8, 0xf0, 0xf7);
  t.secDisplay = QColor(0x16, 0x1c, 0x23);
  t.status = QColor(0x7c, 0xb8, 0xf2);
  t.keys[kNumber] = QColor(0x4a, 0x50, 0x5a);
  t.keys[kFn0] = QColor(0x36, 0x6b, 0xb3);
  t.keys[kOperation] = QColor(0xe9, 0x83, 0x32);
  t.keys[kSto] = QColor(0xb5, 0x92, 0x3e);
  t.keys[kFunction] = QColor(0x6b, 0x76, 0x88);
  t.keys[kStack] = QColor(0xb2, 0x43, 0x4d);
  t.keys[kFn1] = QColor(0x2f, 0x9a, 0x68);
  t.keys[kFn2] = QColor(0x8b, 0x55, 0xc6);
  t.optionOff = QColor(0x3a, 0x40, 0x49);
  t.optionOn = QColor(0x2f, 0x86, 0xe6);
  t.modeTile = QColor(0x2c, 0x33, 0x3d);
  t.windowButton = QColor(0x52, 0x59, 0x64);
  t.closeHot = QColor(0xe0, 0x55, 0x4f);
  return t;
}

Theme PorcelainTheme() {
  Theme t;
  t.name = "Porcelain";
  // Marks this palette as a light one; GraphiteTheme leaves the flag as Theme sets it.
  t.light = true;
  t.bodyTop = QColor(0xf6, 0xf7, 0xf9);
  t.bodyBottom = QColor(0xdc, 0xe1, 0xe8);
  t.bodyRim = QColor(0xa9, 0xb2, 0xbf);
  t.bodyShine = QColor(0xff, 0xff, 0xff);
  t.tray = QColor(0xcf, 0xd6, 0xdf);
  t.bezel = QColor(0xb7, 0xc0, 0xcc);
  t.titleText = QColor(0x33, 0x3d, 0x4b);
  t.titleAccent = QColor(0x25, 0x63, 0xeb);
  t.mainDisplay = QColor(0xfc, 0xfd, 0xfe);
  t.displayFont = QColor(0x1c, 0x25, 0x33);
  t.secDisplay = QColor(0xf0, 0xf3, 0xf7);
  t.status = QColor(0x1f, 0x5f, 0xd6);
  t.keys[kNumber] = QColor(0xfd, 0xfd, 0xfe);
  t.keys[kFn0] = QColor(0x9e, 0xc3, 0xf0);
  t.keys[kOperation] = QColor(0x2f, 0x6b, 0xe0);
  t.keys[kSto] = QColor(0x2a, 0x8f, 0x8a);
  t.keys[kFunction] = QColor(0xc2, 0xc9, 0xd3);
  t.keys[kStack] = QColor(0x4e, 0x5a, 0x6b);
  t.keys[kFn1] = QColor(0x8f, 0xd9, 0xa8);
  t.keys[kFn2] = QColor(0xf5, 0xb2, 0x7a);
  t.optionOff = QColor(0xe4, 0xe8, 0xee);
  t.optionOn = QColor(0x25, 0x63, 0xeb);
  t.modeTile = QColor(0xff, 0xff, 0xff);
  t.windowButton = QColor(0xc4, 0xcb, 0xd5);
  t.closeHot = QColor(0xe0, 0x4f, 0x4a);
  return t;
}

// Starts from Geometry's own width and line count and lays out from the top down, so each
// rectangle depends on the ones above it.
Geometry MakeGeometry() {
  Geometry g;
  const int margin = 18, inner = g.width - 2 * margin;
  // Minimise sits left of close with a 6 px gap: for width W, close starts at W - 40 and minimise
  // spans W - 68 to W - 46.
  g.minButton = QRect(g.width - margin - 2 * 22 - 6, 12, 22, 22);
  g.closeButton = QRect(g.width - margin - 22, 12, 22, 22);
  g.mainDisplay = QRect(margin, 46, inner, 62);
  // Grows with the number of lines, 16 px each plus 8 px padding; e.g. 4 lines give a height of
  // 72.
  g.secDisplay = QRect(margin, 134, inner, g.lines * 16 + 8);

  // 8 x 5 keys; a wider gap sets the function block (rows 1-3) apart from the rest.
  const int keyW = 64, keyH = 44, gapX = (inner - 5 * keyW) / 4, gapY = 6, blockGap = 8;
  // QRect::bottom() is the last pixel row, so adding 1 gives the first row below the secondary
  // display, then a 14 px gap.
  const int top = g.secDisplay.bottom() + 1 + 14;
  for (int r = 0; r < 8; ++r) {
    // Rows from index 3 on are pushed down by blockGap; e.g. row 3 starts at top + 3 * 50 + 8 =
    // top + 158. gapX uses integer division, so any leftover of up to 3 px stays on the right.
    const int y = top + r * (keyH + gapY) + (r >= 3 ? blockGap : 0);
    for (int c = 0; c < 5; ++c)
      g.keys[r * 5 + c] = QRect(margin + c * (keyW + gapX), y, keyW, keyH);
  }
  // The panels cover the whole keypad with its tray and the key shadows.
  g.keypad = QRect(margin - 6, top - 6, inner + 12, g.keys[39].bottom() + 1 - top + 12);
  // Key 14 ends row 2, so the tray only wraps the first three rows, the function block, with the
  // same 6 px border as the keypad.
  g.trayRect = QRect(margin - 6, top - 6, inner + 12, g.keys[14].bottom() + 1 - top + 12);
  // Window height is the bottom of the last key (index 39) plus the same margin as the sides.
  g.height = g.keys[39].bottom() + 1 + margin;

  const int tileW = 160, tileH = 82, tileGap = 10;
  // The 2 x 4 tiles are centred on the keypad's size alone, so these offsets are relative to the
  // keypad's corner, not the window; they go negative if the keypad is smaller than the tiles.
  const int tileLeft = (g.keypad.width() - 2 * tileW - tileGap) / 2;
  const int tileTop = (g.keypad.height() - 4 * tileH - 3 * tileGap) / 2;
  // i % 2 picks the column and i / 2 the row; e.g. i = 5 lands in column 1, row 2.
  for (int i = 0; i < 8; ++i)
    g.modeButtons[i] = QRect(tileLeft + (i % 2) * (tileW + tileGap),
                             tileTop + (i / 2) * (tileH + tileGap), tileW, tileH);
  return g;
}

// The cases reach row 8 and column 5, so row and col here count from 1, unlike the 0-based loops
// in MakeGeometry.
int KeyGroup(int row, int col) {
  // Checked before the switch, so every key in the first three rows and first four columns is
  // kFn0.
  if (row <= 3 && col <= 4) return kFn0;
  // Packs row and column into one two-digit code, which only holds while col stays below 10; e.g.
  // row 7, col 4 gives 74, an operation key.
  switch (row * 10 + col) {
    case 15:
    case 25:
    case 81:
      return kFunction;
    case 35:
    case 45:
      return kSto;
    case 44:
    case 54:
    case 64:
    case 74:
      return kOperation;
    case 55:
    case 65:
    case 75:
    case 83:
    case 84:
    case 85:
      return kStack;
    default:
      // Every position not listed above is a number key.
      return kNumber;
  }
}

}  // namespace skins
