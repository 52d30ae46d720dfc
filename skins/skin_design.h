#pragma once
// What the skin painter draws: the window geometry shared by our skins and the colours of
// each skin. The numbers here end up in each skin's Setup.xml.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <array>

namespace skins {

// Key groups in the order of the key image list (three images each).
enum Group { kNumber, kFn0, kOperation, kSto, kFunction, kStack, kFn1, kFn2, kGroupCount };
enum FaceState { kNormal, kPressed, kDisabled };

struct Theme {
  QString name;
  bool light = false;
  QColor bodyTop, bodyBottom, bodyRim, bodyShine;
  QColor tray;   // the recess behind the function-key block
  QColor bezel;  // the frame around both displays
  QColor titleText, titleAccent;
  QColor mainDisplay, displayFont, secDisplay, status;
  std::array<QColor, kGroupCount> keys;
  QColor optionOff, optionOn;
  QColor modeTile;
  QColor windowButton, closeHot;
};

Theme GraphiteTheme();
Theme PorcelainTheme();

struct Geometry {
  int width = 380, height = 0, corner = 22;
  QRect minButton, closeButton;
  QRect mainDisplay;
  int mainFont = 22;
  QRect secDisplay;
  int lines = 9, secFont = 9;
  int keyFont = 11;
  std::array<QRect, 40> keys;  // row by row
  QRect keypad;                // where the panels lie
  QRect trayRect;              // function block, rows 1-3
  // Panels, relative to themselves.
  std::array<QRect, 8> modeButtons;
  QSize optionSmall{46, 30}, option{70, 30}, optionBig{160, 34};
  int convertFont = 10, convertButtonFont = 10;
  int familyTop = 42, inputTop = 68, editInputTop = 88, resultTop = 124, editResultTop = 144;
  int columnCaptionsTop = 182, spinnerTop = 202, spinnerHeight = 118;
  int numberFormatTop = 336, decimalsCTop = 372;
  int optionFont = 10;
  int registersTop = 52, numFormatTop = 96, decimalsTop = 140, angularTop = 184;
  int decSeparatorTop = 228, digitGroupTop = 272, skinButtonTop = 318, aboutButtonTop = 358;
};

Geometry MakeGeometry();
int KeyGroup(int row, int col);  // the key's group at Fn 0 (row, col from 1)

// Drawing.
QImage DrawKey(const Theme& theme, QSize size, Group group, FaceState state);
QImage DrawModeTile(const Theme& theme, QSize size, FaceState state);
// part: 0 left, 1 middle, 2 right; a two-way row uses left and right.
QImage DrawSegment(const Theme& theme, QSize size, bool active, int part);
QImage DrawBigOption(const Theme& theme, QSize size, bool pressed);
QImage DrawWindowButton(const Theme& theme, QSize size, bool close);
// The window's background in 24 bits, corners in the see-through colour.
QImage DrawBody(const Theme& theme, const Geometry& geometry);

// Colour helpers.
QColor Mix(const QColor& a, const QColor& b, double t);  // t = 0 gives a
QColor Lighter(const QColor& c, double amount);          // towards white
QColor Darker(const QColor& c, double amount);           // towards black
double Luminance(const QColor& c);

inline int ColourNumber(const QColor& c) {
  return c.blue() * 65536 + c.green() * 256 + c.red();
}

}  // namespace skins
