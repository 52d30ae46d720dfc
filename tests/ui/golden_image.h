#pragma once
// Whole pictures compared with stored images in tests/ui/golden, with a tolerance: at most
// 2% of the pixels may differ by more than a little (fonts are drawn slightly differently
// from machine to machine). After a deliberate change of the drawing, redraw them with
//   ORVANE_UPDATE_GOLDEN=1 build/tests/test_ui --gtest_filter='CurveDrawer*:TracerGolden*'
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <cstdlib>

namespace orvane::ui {

inline bool Near(QRgb a, QRgb b, int tolerance = 8) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

inline void ExpectLikeGolden(const QImage& img, const QString& name) {
  const QString path = QString(ORVANE_TEST_DATA) + "/golden/" + name + ".png";
  if (qEnvironmentVariableIsSet("ORVANE_UPDATE_GOLDEN")) {
    QDir().mkpath(QString(ORVANE_TEST_DATA) + "/golden");
    ASSERT_TRUE(img.save(path));
    return;
  }
  QImage golden(path);
  ASSERT_FALSE(golden.isNull()) << "missing " << path.toStdString();
  golden = golden.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  ASSERT_EQ(golden.size(), img.size());
  int differing = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!Near(img.pixel(x, y), golden.pixel(x, y), 48)) ++differing;
  EXPECT_LE(differing, img.width() * img.height() / 50) << name.toStdString();
}

}  // namespace orvane::ui
