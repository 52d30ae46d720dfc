#pragma once
// A skin: the window's background and shape, every key face, the positions and sizes of
// the keys, displays and panels, the fonts and colours. Loaded from a folder holding
// "main.bmp", the PNG image lists and "Setup.xml".
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>

namespace orvane::ui {

// The colour of "main.bmp" that is see-through: red 227, green 0, blue 122.
inline const QColor kSkinTransparent(227, 0, 122);

struct ConvertPanelLayout {
  QRect panel;
  int fontSize = 0;
  int familyTop = 0, inputTop = 0, editInputTop = 0, resultTop = 0, editResultTop = 0;
  int columnCaptionsTop = 0, spinnerTop = 0, spinnerHeight = 0, numberFormatTop = 0;
  int decimalsTop = 0;
  int buttonFontSize = 0;  // the options panel's buttons
  // Derived.
  int fromCaptionLeft = 0, toCaptionLeft = 0;
  QRect fixButton, engButton, sciButton, decimalsTrackbar;
  int thumbLength = 0, formatButtonFontSize = 0;
  // The number fields and the spinner stand at fieldLeft; their widths follow from it.
  int fieldLeft = 12, fieldHeight = 26;
  QRect inputField, resultField, spinner;
  int columnCaptionsLeft = 0;  // "Convert :"
};

struct OptionPanelLayout {
  QRect panel;
  int fontSize = 0;
  int registersTop = 0, numFormatTop = 0, decimalsTop = 0, angularModeTop = 0;
  int decSeparatorTop = 0, digitGroupTop = 0, skinButtonTop = 0, aboutButtonTop = 0;
  // Derived: the option buttons of each row, left to right.
  std::array<QRect, 2> registers;     // BMem10, BMem100
  std::array<QRect, 3> numFormat;     // BFix, BEng, BSci
  std::array<QRect, 3> angularMode;   // BRad, BDeg, BGrad
  std::array<QRect, 2> decSeparator;  // BDSPoint, BDSComma
  std::array<QRect, 3> digitGroup;    // BDGSpace, BDGPoint, BDGComma
  QRect decimalsTrackbar;
  int thumbLength = 0;
  QRect skinButton, donateButton, aboutButton, helpButton;
};

struct Skin {
  QString name;
  QString folder;  // ends with "/"

  QImage background;                   // main.bmp; the window's size
  std::array<QPixmap, 2> closeImages;  // BOff, BMinimize
  std::array<QPixmap, 3> modeImages;   // normal, pressed, disabled
  std::array<QPixmap, 24> keyImages;   // the key list, groups of three (see FaceGroup)
  std::array<QPixmap, 6> optionSmall;  // red left/middle/right, green left/middle/right
  std::array<QPixmap, 4> option;       // red left/right, green left/right
  std::array<QPixmap, 2> optionBig;    // normal, pressed
  // The sizes the option buttons take from their lists' first images.
  QSize optionSmallSize, optionSize, optionBigSize;

  int buttonFontSize = 0;
  std::array<QRect, 40> keys;  // B11..B85, row by row
  QRect minButton, closeButton;
  std::array<QRect, 8> modeButtons;
  QRect mainDisplay;
  int mainDisplayFontSize = 0;
  QRect secDisplay;
  int numberOfLines = 14;
  int secDisplayFontSize = 0;
  ConvertPanelLayout convert;
  QRect skinsPanel;
  OptionPanelLayout options;
  QRect modePanel;
  QColor mainDisplayColor, displayFontColor, secDisplayColor, statusColor;

  // Derived: the status line under the main display.
  QRect statusLine;
  int statusFontSize = 0;
};

struct SkinLoadResult {
  bool complete = false;
  QString error;  // what stopped the loading; what was applied before it stays in the skin
};

// Applies the skin folder to `skin` in the fixed order: background, image lists, layout.
// Stops at the first missing or unreadable file or missing or non-numeric value.
SkinLoadResult LoadSkin(const QString& folder, Skin& skin);

// The skins offered: the names of the previews ("Default.png" names "Default") in root.
QStringList SkinNames(const QString& root);

// root + name + "/", or root + "Default/" when that folder has no "main.bmp" or the name
// would leave the root (a path, "..").
QString SkinFolder(const QString& root, const QString& name);

// The previews of SkinNames with their files (a preview "Blue.v2.png" names "Blue").
struct SkinPreview {
  QString name, file;
};
QList<SkinPreview> SkinPreviews(const QString& root);

}  // namespace orvane::ui
