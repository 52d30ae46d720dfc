// Skin loading: the fixed order, the failure rules, the derived positions, and the skins
// we ship.
#include "ui/shell/skin.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <cmath>
#include <utility>
#include <vector>

namespace orvane::ui {
namespace {

using Values = std::vector<std::pair<QString, QString>>;  // element path -> text

// Pushes the four edges in Top, Left, Width, Height order. WriteSetup keeps the vector's order in
// the file, and the loader applies elements in file order, so a fault in Left still leaves Top
// applied (see Button23 below).
void AddRect(Values& v, const QString& path, QRect r) {
  v.push_back({path + "/Top", QString::number(r.top())});
  v.push_back({path + "/Left", QString::number(r.left())});
  v.push_back({path + "/Width", QString::number(r.width())});
  v.push_back({path + "/Height", QString::number(r.height())});
}

// A small but complete layout: 400 x 600 window, panels 300 wide.
Values FixtureValues() {
  // Every path starts with a first-level group (Buttons, Display, Panels, Color). Each group's
  // entries sit next to each other, because WriteSetup only merges neighbouring entries into one
  // parent element.
  Values v;
  v.push_back({"Buttons/Font_Size", "11"});
  // Key Button<r><c> is at x = 20 + (c-1)*72, y = 200 + (r-1)*48. The loader's key index is
  // (r-1)*5 + (c-1), so Button22 is keys[6] and Button85 is keys[39] at (308, 536).
  for (int r = 1; r <= 8; ++r)
    for (int c = 1; c <= 5; ++c)
      AddRect(v, QString("Buttons/Button%1%2").arg(r).arg(c),
              QRect(20 + (c - 1) * 72, 200 + (r - 1) * 48, 64, 40));
  AddRect(v, "Buttons/MinButton", QRect(340, 8, 20, 20));
  AddRect(v, "Buttons/CloseButton", QRect(366, 8, 20, 20));
  // Mode buttons form two columns 140 apart and rows 60 apart. BMode8 gives (7 % 2)*140 + 10 = 150
  // and (7 / 2)*60 + 10 = 190, the modeButtons[7] expected below.
  for (int i = 1; i <= 8; ++i)
    AddRect(v, QString("Buttons/BMode%1").arg(i),
            QRect(10 + (i - 1) % 2 * 140, 10 + (i - 1) / 2 * 60, 130, 50));
  AddRect(v, "Display/MainDisplay", QRect(10, 20, 380, 50));
  v.push_back({"Display/MainDisplay/Font_Size", "20"});
  AddRect(v, "Display/SecDisplay", QRect(10, 100, 380, 90));
  v.push_back({"Display/SecDisplay/NumberOfLines", "14"});
  v.push_back({"Display/SecDisplay/Font_Size", "9"});
  AddRect(v, "Panels/Convert", QRect(20, 200, 300, 380));
  const std::pair<const char*, int> convert[] = {
      {"Font_Size", 10},          {"LFamily_Top", 40},     {"LInput_Top", 60},
      {"EFInput_Top", 80},        {"LResult_Top", 110},    {"EFResult_Top", 130},
      {"LConvert_Top", 170},      {"ASPConvert_Top", 190}, {"ASPConvert_Height", 100},
      {"LNumberFormat_Top", 310}, {"LDecimalC_Top", 350},  {"Button_Font_Size", 9}};
  for (const auto& [name, value] : convert)
    v.push_back({QString("Panels/Convert/") + name, QString::number(value)});
  AddRect(v, "Panels/Skins", QRect(20, 200, 300, 380));
  AddRect(v, "Panels/Option", QRect(20, 200, 300, 380));
  const std::pair<const char*, int> option[] = {
      {"Font_Size", 10},        {"LRegisters_Top", 50},    {"LNumFormat_Top", 90},
      {"LDecimals_Top", 130},   {"LAngularMode_Top", 170}, {"LDecSeparator_Top", 210},
      {"LDigitGroup_Top", 250}, {"BSkin_Top", 300},        {"BAbout_Top", 340}};
  for (const auto& [name, value] : option)
    v.push_back({QString("Panels/Option/") + name, QString::number(value)});
  AddRect(v, "Panels/Mode", QRect(20, 200, 300, 380));
  // QString::number writes these colours in decimal, so the file holds plain integers rather than
  // hex text.
  v.push_back({"Color/MainDisplayColor", QString::number(0x332211)});  // red 0x11, blue 0x33
  v.push_back({"Color/DisplayFontColor", QString::number(0xFFFFFF)});
  v.push_back({"Color/SecDisplayColor", QString::number(0x000080)});
  v.push_back({"Color/StatusColor", QString::number(0x00FF00)});
  return v;
}

// Changes every entry with exactly this path. A path that is absent, or misspelt, leaves the
// values unchanged without any error.
void Set(Values& v, const QString& path, const QString& text) {
  for (auto& [p, t] : v)
    if (p == path) t = text;
}

// Removes all entries with this path, so the loader sees the element as missing.
void Remove(Values& v, const QString& path) {
  std::erase_if(v, [&path](const auto& e) { return e.first == path; });
}

// Turns the flat path list into nested XML under an Orvane2 root. For each entry it closes the
// open elements it does not share with the previous path and opens the rest. Example: after
// Buttons/Button11/Top the open list is [Buttons, Button11]; for Buttons/Button12/Top one element
// is common, so Button11 is closed and Button12 opened.
void WriteSetup(const QString& folder, const Values& values) {
  QFile f(folder + "/Setup.xml");
  // An ASSERT in a void helper returns only from this helper. The calling test carries on and
  // fails later on a missing or stale file.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QXmlStreamWriter w(&f);
  w.setAutoFormatting(true);
  w.writeStartDocument();
  w.writeStartElement("Orvane2");
  QStringList open;
  for (const auto& [path, text] : values) {
    QStringList parts = path.split('/');
    const QString leaf = parts.takeLast();
    // Counts how many leading parent elements the previous entry and this one share.
    int common = 0;
    while (common < open.size() && common < parts.size() && open[common] == parts[common]) ++common;
    while (open.size() > common) {
      w.writeEndElement();
      open.removeLast();
    }
    for (int i = common; i < parts.size(); ++i) {
      w.writeStartElement(parts[i]);
      open << parts[i];
    }
    w.writeTextElement(leaf, text);
  }
  // writeEndDocument closes whatever elements are still open, so no explicit closing loop is
  // needed after the last entry.
  w.writeEndDocument();
}

// ARGB32 keeps the fill colour exact, so tests can compare pixel values after loading.
void WritePng(const QString& file, QSize size, QColor colour) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(colour);
  ASSERT_TRUE(img.save(file, "PNG")) << file.toStdString();
}

// The order fixes the key image indices: group g's normal, pressed and disabled images sit at 3g,
// 3g+1 and 3g+2. So b_fn1_pressed is 19, fn1 normal is 18, fn2 normal is 21 and fn0 normal is 3.
const char* const kKeyGroups[] = {"number",   "fn0",   "operation", "sto",
                                  "function", "stack", "fn1",       "fn2"};

// A complete skin of plain colours; `shade` tells two fixtures apart.
void WriteFixture(const QString& folder, int shade, QSize window = QSize(400, 600)) {
  ASSERT_TRUE(QDir().mkpath(folder));
  // RGB888 has no alpha channel; transparency is marked only by the key colour at pixel (0, 0).
  QImage bg(window, QImage::Format_RGB888);
  bg.fill(QColor(shade, shade, shade));
  bg.setPixelColor(0, 0, kSkinTransparent);
  ASSERT_TRUE(bg.save(folder + "/main.bmp", "BMP"));
  WritePng(folder + "/b_close.png", {20, 20}, QColor(200, 0, 0));
  WritePng(folder + "/b_minimise.png", {20, 20}, QColor(0, 0, 200));
  for (const char* s : {"n", "pressed", "disabled"})
    WritePng(folder + "/mode_" + s + ".png", {130, 50}, QColor(shade, 10, 10));
  // i runs over all 24 key images, so green 8*i stays between 0 and 184. Each image can then be
  // identified after loading, for example image 18 has green 144.
  int i = 0;
  for (const char* g : kKeyGroups)
    for (const char* s : {"n", "pressed", "disabled"})
      WritePng(folder + QString("/b_%1_%2.png").arg(g, s), {64, 40}, QColor(shade, 8 * i++, 0));
  for (const char* c : {"red", "green"}) {
    for (const char* p : {"left", "middle", "right"})
      WritePng(folder + QString("/%1_small_%2.png").arg(c, p), {40, 24}, QColor(shade, 0, 0));
    for (const char* p : {"left", "right"})
      WritePng(folder + QString("/%1_%2.png").arg(c, p), {60, 24}, QColor(shade, 0, 0));
  }
  WritePng(folder + "/option_n.png", {120, 30}, QColor(shade, 0, 0));
  WritePng(folder + "/option_pressed.png", {120, 30}, QColor(shade, 0, 0));
  // Setup.xml is written last, after every image it describes.
  WriteSetup(folder, FixtureValues());
}

// Each test gets a fresh temporary folder that is deleted afterwards. Root and Folder end in a
// slash, matching the form SkinFolder returns.
class SkinFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
  QString Root() const { return tmp_.path() + "/"; }
  QString Folder(const QString& name) const { return Root() + name + "/"; }
  QTemporaryDir tmp_;
};

// A skin folder counts only when it holds main.bmp and its name is one plain entry inside the
// root. Empty names, dots, parent references, nested paths and backslashes all resolve to Default.
TEST_F(SkinFixture, FolderFallsBackToDefaultWithoutMainBmpOrOutsideTheRoot) {
  WriteFixture(Folder("Default"), 40);
  WriteFixture(Folder("Blue"), 80);
  ASSERT_TRUE(QDir().mkpath(Folder("Empty")));
  WriteFixture(tmp_.path() + "/Outside/Inner", 90);  // reachable only through "../"
  EXPECT_EQ(SkinFolder(Root(), "Blue"), Folder("Blue"));
  EXPECT_EQ(SkinFolder(tmp_.path(), "Blue"), Folder("Blue"));  // root without the slash
  for (const char* name : {"Empty", "Missing", "", ".", "..", "../Default", "Outside/Inner",
                           "Blue/../Blue", "Blue\\x"})
    EXPECT_EQ(SkinFolder(Root(), name), Folder("Default")) << name;
  QFile::remove(Folder("Blue") + "main.bmp");
  EXPECT_EQ(SkinFolder(Root(), "Blue"), Folder("Default"));
}

// A name is the file name before its first dot. Blue.png and Blue.old.png give one Blue, and
// Green.png.bak still gives Green. Files without the png suffix, a bare .png and folders give
// none, and the list is sorted.
TEST_F(SkinFixture, NamesComeFromThePreviewsInTheRoot) {
  for (const char* f :
       {"Default.png", "Blue.png", "Blue.old.png", "notes.txt", ".png", "Green.png.bak"})
    WritePng(Root() + f, {4, 4}, Qt::white);
  ASSERT_TRUE(QDir().mkpath(Root() + "Folder.png"));  // folders are no previews
  EXPECT_EQ(SkinNames(Root()), (QStringList{"Blue", "Default", "Green"}));
  const QList<SkinPreview> previews = SkinPreviews(Root());
  ASSERT_EQ(previews.size(), 3);
  // For a name with several previews the first file name in order wins: "Blue.old.png" sorts
  // before "Blue.png" since 'o' < 'p'.
  EXPECT_EQ(QFileInfo(previews[0].file).fileName(), "Blue.old.png");  // the first by name
  EXPECT_TRUE(SkinNames(Root() + "nowhere").isEmpty());
}

// Shade 40 and the fixture values are known, so every loaded field can be checked against a number
// traced from FixtureValues.
TEST_F(SkinFixture, CompleteSkinAppliesEveryValueAndTheDerivedPositions) {
  WriteFixture(Folder("Default"), 40);
  Skin s;
  const SkinLoadResult r = LoadSkin(Folder("Default"), s);
  ASSERT_TRUE(r.complete) << r.error.toStdString();
  EXPECT_EQ(s.name, "Default");
  EXPECT_EQ(s.folder, Folder("Default"));
  EXPECT_EQ(s.background.size(), QSize(400, 600));
  EXPECT_EQ(s.background.pixelColor(0, 0), kSkinTransparent);
  EXPECT_EQ(s.keys[0], QRect(20, 200, 64, 40));
  EXPECT_EQ(s.keys[39], QRect(20 + 4 * 72, 200 + 7 * 48, 64, 40));
  EXPECT_EQ(s.closeButton, QRect(366, 8, 20, 20));
  EXPECT_EQ(s.modeButtons[7], QRect(150, 190, 130, 50));
  EXPECT_EQ(s.numberOfLines, 14);
  EXPECT_EQ(s.mainDisplayFontSize, 20);
  EXPECT_EQ(s.mainDisplayColor, QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(s.secDisplayColor, QColor(0x80, 0, 0));
  EXPECT_EQ(s.statusColor, QColor(0, 0xFF, 0));
  for (const QPixmap& p : s.keyImages) EXPECT_FALSE(p.isNull());

  // Status line: under the main display, one point smaller than the tape.
  EXPECT_EQ(s.statusLine.left(), 18);
  // The main display spans 20 to 70, so a top of 75 puts the status line just below it.
  EXPECT_EQ(s.statusLine.top(), 75);
  EXPECT_EQ(s.statusFontSize, 8);

  // Convert panel 300 wide.
  const ConvertPanelLayout& c = s.convert;
  // The captions sit at a third and two thirds of the 300-pixel panel width.
  EXPECT_EQ(c.fromCaptionLeft, 100);
  EXPECT_EQ(c.toCaptionLeft, 200);
  // The first button's left is 300 / 1.8 = 166.67, rounded to 167. The buttons are 40 wide, one
  // pixel apart (167, 208, 249), and 5 above LNumberFormat_Top 310.
  EXPECT_EQ(c.fixButton, QRect(167, 305, 40, 24));
  EXPECT_EQ(c.engButton, QRect(208, 305, 40, 24));
  EXPECT_EQ(c.sciButton, QRect(249, 305, 40, 24));
  // The trackbar starts at the same 167 and at LDecimalC_Top itself. It spans the three format
  // buttons and their two gaps: 167 to 288.
  EXPECT_EQ(c.decimalsTrackbar.left(), 167);
  EXPECT_EQ(c.decimalsTrackbar.top(), 350);
  EXPECT_EQ(c.decimalsTrackbar.width(), 3 * 40 + 2);
  // Font_Size 10 times 1.67 is 16.7, rounded to 17.
  EXPECT_EQ(c.thumbLength, 17);  // 10 x 1.67
  EXPECT_EQ(c.formatButtonFontSize, 8);
  EXPECT_EQ(c.buttonFontSize, 9);
  EXPECT_EQ(c.inputField, QRect(c.fieldLeft, 80, 300 - 2 * c.fieldLeft, c.fieldHeight));
  EXPECT_EQ(c.resultField.width(), 300 - 2 * c.fieldLeft);
  EXPECT_EQ(c.spinner, QRect(c.fieldLeft, 190, 300 - 2 * c.fieldLeft, 100));

  // Option rows start at 0.56 of the panel width (168), one pixel apart, 5 above the label.
  const OptionPanelLayout& o = s.options;
  // Registers buttons are 60 wide (168, then 168 + 60 + 1 = 229) at LRegisters_Top 50 minus 5.
  // Number-format buttons are 40 wide: 168, 209, 250.
  EXPECT_EQ(o.registers[0], QRect(168, 45, 60, 24));
  EXPECT_EQ(o.registers[1], QRect(229, 45, 60, 24));
  EXPECT_EQ(o.numFormat[0], QRect(168, 85, 40, 24));
  EXPECT_EQ(o.numFormat[2], QRect(250, 85, 40, 24));
  EXPECT_EQ(o.angularMode[1], QRect(209, 165, 40, 24));
  EXPECT_EQ(o.decSeparator[1].topLeft(), QPoint(229, 205));
  EXPECT_EQ(o.digitGroup[2].topLeft(), QPoint(250, 245));
  // The options trackbar also starts at width / 1.8, but at LDecimals_Top without the 5-pixel
  // lift.
  EXPECT_EQ(o.decimalsTrackbar.left(), 167);
  EXPECT_EQ(o.decimalsTrackbar.top(), 130);
  EXPECT_EQ(o.decimalsTrackbar.width(), 122);
  EXPECT_EQ(o.thumbLength, 17);
  // Skin and Donate share BSkin_Top, About and Help share BAbout_Top. Their size is that of
  // option_n.png.
  EXPECT_EQ(o.skinButton.top(), 300);
  EXPECT_EQ(o.donateButton.top(), 300);
  EXPECT_EQ(o.aboutButton.top(), 340);
  EXPECT_EQ(o.helpButton.top(), 340);
  EXPECT_EQ(o.skinButton.size(), QSize(120, 30));
  EXPECT_FALSE(o.skinButton.intersects(o.donateButton));
  EXPECT_GE(o.skinButton.left(), 0);
  EXPECT_LE(o.donateButton.right(), 300);
}

TEST_F(SkinFixture, OptionRowsTakeTheWholePartOfTheirLeft) {
  WriteFixture(Folder("Default"), 40);
  Values v = FixtureValues();
  Set(v, "Panels/Option/Width", "333");   // 186.48
  Set(v, "Panels/Convert/Width", "301");  // 100.33, 200.67, 167.22
  WriteSetup(Folder("Default"), v);
  Skin s;
  ASSERT_TRUE(LoadSkin(Folder("Default"), s).complete);
  EXPECT_EQ(s.options.numFormat[0].left(), 186);
  EXPECT_EQ(s.options.registers[0].left(), 186);
  EXPECT_EQ(s.options.decimalsTrackbar.left(), 185);  // 333 / 1.8 = 185.0
  EXPECT_EQ(s.convert.fromCaptionLeft, 100);
  EXPECT_EQ(s.convert.toCaptionLeft, 201);
  EXPECT_EQ(s.convert.fixButton.left(), 167);
}

// The first load fills s with a 400 x 600 background. The failed second load must leave it, since
// main.bmp is checked before anything is replaced.
TEST_F(SkinFixture, MissingMainBmpStopsBeforeAnythingIsApplied) {
  WriteFixture(Folder("Default"), 40);
  Skin s;
  ASSERT_TRUE(LoadSkin(Folder("Default"), s).complete);
  WriteFixture(Folder("Other"), 90, QSize(300, 500));
  QFile::remove(Folder("Other") + "main.bmp");
  const SkinLoadResult r = LoadSkin(Folder("Other"), s);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.error.contains("main.bmp")) << r.error.toStdString();
  EXPECT_EQ(s.background.size(), QSize(400, 600));
}

TEST_F(SkinFixture, MissingImageStopsLoadingThereAndKeepsWhatWasApplied) {
  WriteFixture(Folder("Default"), 40);
  WriteFixture(Folder("Other"), 90, QSize(300, 500));
  Values v = FixtureValues();
  Set(v, "Buttons/Button11/Left", "5");
  WriteSetup(Folder("Other"), v);
  QFile::remove(Folder("Other") + "b_fn1_pressed.png");  // image 19 of the key list

  Skin s;
  ASSERT_TRUE(LoadSkin(Folder("Default"), s).complete);
  // A copy taken as an image, so the comparison after the failed load sees the old pixels.
  const QImage oldSmall = s.optionSmall[0].toImage();
  const SkinLoadResult r = LoadSkin(Folder("Other"), s);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.error.contains("b_fn1_pressed.png")) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains("missing")) << r.error.toStdString();
  // Applied: the new background, the window and mode buttons, the keys up to the gap.
  EXPECT_EQ(s.background.size(), QSize(300, 500));
  // Shade 90 in the red channel identifies images taken from Other.
  EXPECT_EQ(s.modeImages[0].toImage().pixelColor(0, 0), QColor(90, 10, 10));
  EXPECT_EQ(s.keyImages[18].toImage().pixelColor(0, 0), QColor(90, 8 * 18, 0));
  // The key list was emptied: nothing from the old skin after the gap.
  for (int i = 19; i < 24; ++i) EXPECT_TRUE(s.keyImages[i].isNull()) << i;
  // Not reached: the option lists and the layout keep the old skin's.
  EXPECT_EQ(s.optionSmall[0].toImage(), oldSmall);
  EXPECT_EQ(s.keys[0].left(), 20);
}

// Wrong size here means 41 wide instead of the 40 of the other small option images.
TEST_F(SkinFixture, ImageOfTheWrongSizeOrUnreadableStopsLoading) {
  WriteFixture(Folder("Default"), 40);
  WritePng(Folder("Default") + "green_small_middle.png", {41, 24}, Qt::green);
  Skin s;
  SkinLoadResult r = LoadSkin(Folder("Default"), s);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.error.contains("green_small_middle.png")) << r.error.toStdString();
  // All 24 key images load before the option images, so the last key image is present while later
  // option images stay null in this fresh Skin.
  EXPECT_FALSE(s.keyImages[23].isNull());
  EXPECT_TRUE(s.optionSmall[4].isNull());
  EXPECT_TRUE(s.option[0].isNull());

  // WriteFixture rewrites every file, restoring the correct green_small_middle.png before
  // option_pressed.png is spoilt.
  WriteFixture(Folder("Default"), 40);
  QFile bad(Folder("Default") + "option_pressed.png");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write("not a picture");
  bad.close();
  // Reset so that images from the first half cannot hide what this load did or did not set.
  s = Skin();
  r = LoadSkin(Folder("Default"), s);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.error.contains("option_pressed.png")) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains("cannot be read")) << r.error.toStdString();
  EXPECT_FALSE(s.optionBig[0].isNull());
  // A fresh Skin starts with 0, so 0 means the font size was never read.
  EXPECT_EQ(s.buttonFontSize, 0);  // Setup.xml not reached
}

// The first load fills s, so any element after the fault keeps its old value. Button24's Top stays
// 248, not 9, and the main display colour stays 0x112233, not black.
TEST_F(SkinFixture, SetupValueThatIsNotANumberStopsAtThatElement) {
  WriteFixture(Folder("Default"), 40);
  Skin s;
  ASSERT_TRUE(LoadSkin(Folder("Default"), s).complete);

  Values v = FixtureValues();
  Set(v, "Buttons/Button22/Left", "100");
  Set(v, "Buttons/Button23/Top", "7");
  Set(v, "Buttons/Button23/Left", "12px");
  Set(v, "Buttons/Button24/Top", "9");
  Set(v, "Color/MainDisplayColor", "0");
  WriteSetup(Folder("Default"), v);
  const SkinLoadResult r = LoadSkin(Folder("Default"), s);
  EXPECT_FALSE(r.complete);
  EXPECT_TRUE(r.error.contains("Buttons/Button23/Left")) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains("12px")) << r.error.toStdString();
  EXPECT_EQ(s.keys[6].left(), 100);  // Button22, before the fault
  EXPECT_EQ(s.keys[7].top(), 7);     // Button23's Top comes before its Left
  EXPECT_EQ(s.keys[7].left(), 20 + 2 * 72);
  EXPECT_EQ(s.keys[8].top(), 200 + 48);  // Button24, after the fault
  EXPECT_EQ(s.mainDisplayColor, QColor(0x11, 0x22, 0x33));
}

// Each case rewrites the fixture and loads into a fresh Skin, so one case cannot affect the next.
TEST_F(SkinFixture, SetupFaultsNameTheElementOrTheFile) {
  struct Case {
    const char* path;
    const char* text;  // nullptr removes the element
    const char* expected;
  };
  // Empty text, a fraction and a value beyond int all fail as not whole numbers. 2000000 fits an
  // int but is rejected by the loader's own range.
  const Case cases[] = {
      {"Color/StatusColor", nullptr, "Color/StatusColor is missing"},
      {"Panels/Convert/LDecimalC_Top", "", "Panels/Convert/LDecimalC_Top is not a whole number"},
      {"Display/SecDisplay/NumberOfLines", "1.5", "NumberOfLines is not a whole number"},
      {"Panels/Option/Width", "99999999999", "Panels/Option/Width is not a whole number"},
      {"Panels/Mode/Width", "2000000", "Panels/Mode/Width is out of range"},
  };
  for (const Case& c : cases) {
    WriteFixture(Folder("Default"), 40);
    Values v = FixtureValues();
    if (c.text)
      Set(v, c.path, c.text);
    else
      Remove(v, c.path);
    WriteSetup(Folder("Default"), v);
    Skin s;
    const SkinLoadResult r = LoadSkin(Folder("Default"), s);
    EXPECT_FALSE(r.complete) << c.path;
    EXPECT_TRUE(r.error.contains(c.expected)) << r.error.toStdString();
  }

  // The values before a missing colour are applied.
  WriteFixture(Folder("Default"), 40);
  Values v = FixtureValues();
  Remove(v, "Color/StatusColor");
  WriteSetup(Folder("Default"), v);
  Skin s;
  EXPECT_FALSE(LoadSkin(Folder("Default"), s).complete);
  EXPECT_EQ(s.secDisplayColor, QColor(0x80, 0, 0));
  EXPECT_FALSE(s.statusColor.isValid());

  // Whitespace around a number is no fault.
  v = FixtureValues();
  Set(v, "Buttons/Font_Size", "  12\n ");
  WriteSetup(Folder("Default"), v);
  ASSERT_TRUE(LoadSkin(Folder("Default"), s).complete);
  EXPECT_EQ(s.buttonFontSize, 12);

  // An empty file, elements left unclosed and a wrong root element each give an error that names
  // Setup.xml first.
  for (const QByteArray& text :
       {QByteArray(), QByteArray("<Orvane2><Buttons>"), QByteArray("<Other><Buttons/></Other>")}) {
    QFile f(Folder("Default") + "Setup.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    const SkinLoadResult r = LoadSkin(Folder("Default"), s);
    EXPECT_FALSE(r.complete);
    EXPECT_TRUE(r.error.startsWith("Setup.xml")) << r.error.toStdString();
  }
  QFile::remove(Folder("Default") + "Setup.xml");
  const SkinLoadResult r = LoadSkin(Folder("Default"), s);
  EXPECT_EQ(r.error, "Setup.xml is missing");
}

// The mean colour of the opaque pixels.
QColor Mean(const QPixmap& p) {
  const QImage img = p.toImage().convertToFormat(QImage::Format_ARGB32);
  double r = 0, g = 0, b = 0, n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.alpha() < 200) continue;
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  return n > 0 ? QColor(int(r / n), int(g / n), int(b / n)) : QColor(0, 0, 0);
}

// Euclidean distance in RGB, from 0 up to about 441 for black against white.
double Distance(const QColor& a, const QColor& b) {
  return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// QRect::contains counts an inner rectangle touching the outer edges as inside.
bool Inside(const QRect& outer, const QRect& inner) {
  return outer.contains(inner);
}

// The test runs over the real skin folder. SkinFolder must return each listed name's own folder,
// so every previewed skin needs its main.bmp.
TEST(ShippedSkins, LoadCompletelyWithImagesThatFitTheLayout) {
  const QString root = ORVANE_SKIN_ROOT;
  const QStringList names = SkinNames(root);
  EXPECT_TRUE(names.contains("Default"));
  ASSERT_GE(names.size(), 2);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    ASSERT_EQ(SkinFolder(root, name), root + "/" + name + "/");
    Skin s;
    const SkinLoadResult r = LoadSkin(SkinFolder(root, name), s);
    ASSERT_TRUE(r.complete) << r.error.toStdString();
    const QRect window(QPoint(0, 0), s.background.size());
    EXPECT_EQ(s.background.pixelColor(0, 0), kSkinTransparent);  // rounded corners
    EXPECT_EQ(s.background.pixelColor(window.width() - 1, window.height() - 1), kSkinTransparent);
    EXPECT_NE(s.background.pixelColor(window.center()), kSkinTransparent);
    // The background has no alpha; transparency comes only from the key colour, checked at both
    // corners.
    EXPECT_TRUE(s.background.hasAlphaChannel() == false);

    // Every key must match the first key image's size and lie under the mode panel, so an opened
    // panel covers the whole keypad.
    for (int i = 0; i < 40; ++i) {
      EXPECT_EQ(s.keys[i].size(), s.keyImages[0].size()) << "key " << i;
      EXPECT_TRUE(Inside(window, s.keys[i])) << "key " << i;
      EXPECT_TRUE(Inside(s.modePanel, s.keys[i])) << "the panels cover key " << i;
      EXPECT_NE(s.background.pixelColor(s.keys[i].center()), kSkinTransparent);
    }
    EXPECT_EQ(s.closeButton.size(), s.closeImages[0].size());
    EXPECT_EQ(s.minButton.size(), s.closeImages[1].size());
    for (const QRect& m : s.modeButtons) {
      EXPECT_EQ(m.size(), s.modeImages[0].size());
      // Mode buttons are in panel coordinates, so they are checked against a rectangle at the
      // origin with the panel's size.
      EXPECT_TRUE(Inside(QRect(QPoint(0, 0), s.modePanel.size()), m));
    }
    for (const QRect& p : {s.modePanel, s.options.panel, s.convert.panel, s.skinsPanel,
                           s.mainDisplay, s.secDisplay, s.statusLine, s.closeButton, s.minButton})
      EXPECT_TRUE(Inside(window, p));
    // Top to bottom: main display, status line, tape, keypad.
    EXPECT_LT(s.statusLine.bottom(), s.secDisplay.top());
    EXPECT_LT(s.secDisplay.bottom(), s.keys[0].top());
    // The tape holds its lines at its font size (points at 96 dpi, 1.25 line spacing).
    EXPECT_GE(s.secDisplay.height(), s.numberOfLines * s.secDisplayFontSize * 96 / 72 * 5 / 4);
    // Option and convert positions are also relative to their panel.
    const QRect options(QPoint(0, 0), s.options.panel.size());
    for (const auto* row : {&s.options.numFormat, &s.options.angularMode, &s.options.digitGroup})
      for (const QRect& b : *row) EXPECT_TRUE(Inside(options, b));
    for (const QRect& b : {s.options.registers[1], s.options.decSeparator[1], s.options.skinButton,
                           s.options.donateButton, s.options.aboutButton, s.options.helpButton,
                           s.options.decimalsTrackbar})
      EXPECT_TRUE(Inside(options, b));
    const QRect convert(QPoint(0, 0), s.convert.panel.size());
    for (const QRect& b : {s.convert.sciButton, s.convert.decimalsTrackbar, s.convert.spinner,
                           s.convert.inputField, s.convert.resultField})
      EXPECT_TRUE(Inside(convert, b));

    // Every key group looks different, and each state differs from the others.
    for (int a = 0; a < 8; ++a)
      for (int b = a + 1; b < 8; ++b)
        EXPECT_GT(Distance(Mean(s.keyImages[3 * a]), Mean(s.keyImages[3 * b])), 30)
            << "groups " << a << " and " << b;
    // Within a group the three states must differ pairwise by more than 12.
    for (int g = 0; g < 8; ++g) {
      const QColor normal = Mean(s.keyImages[3 * g]), pressed = Mean(s.keyImages[3 * g + 1]),
                   disabled = Mean(s.keyImages[3 * g + 2]);
      EXPECT_GT(Distance(normal, pressed), 12) << "group " << g;
      EXPECT_GT(Distance(normal, disabled), 12) << "group " << g;
      EXPECT_GT(Distance(pressed, disabled), 12) << "group " << g;
    }
    // The Fn levels are clearly different colours.
    const QColor fn0 = Mean(s.keyImages[3]), fn1 = Mean(s.keyImages[18]),
                 fn2 = Mean(s.keyImages[21]);
    EXPECT_GT(Distance(fn0, fn1), 60);
    EXPECT_GT(Distance(fn0, fn2), 60);
    EXPECT_GT(Distance(fn1, fn2), 60);
    // Active and inactive option buttons are told apart.
    EXPECT_GT(Distance(Mean(s.optionSmall[0]), Mean(s.optionSmall[3])), 60);
    EXPECT_GT(Distance(Mean(s.option[0]), Mean(s.option[2])), 60);
  }
}

}  // namespace
}  // namespace orvane::ui
