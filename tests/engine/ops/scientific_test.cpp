// Scientific mode through its keys: main values, stack effects, tape lines, LastX and
// faults, at the three Fn levels. F1..F12 are the function keys B11..B34; B25 is Fn.
#include <numbers>

#include "ops_test_util.h"

namespace orvane::test {
namespace {

class Scientific : public OpsTest {};

struct ValueCase {
  const char* keys;
  Real x;
  Real y;              // NAN: not checked
  Real tolerance = 0;  // relative; 0 asks for the exact value
};

constexpr Real kNoY = NAN;

TEST_F(Scientific, MainValues) {
  const Real pi = 3.14159265358979323846264338327950288L;
  const ValueCase cases[] = {
      // Fn 0
      {"7 k:Return 3 k:F1", 9, 7},
      {"16 k:F2", 4, kNoY},
      {"1 k:Return 2 k:Return 10 k:F3", 1024, 1},  // pops
      {"2 k:Return 0.5 k:Space k:F3", std::sqrt(0.5L), kNoY, 1E-18L},
      {"2 k:Space k:Return 3 k:F3", -8, kNoY},  // negative base, integral power
      {"10 k:Return 2 k:Space k:F3", 0.01L, kNoY},
      {"0 k:Return 5 k:F3", 0, kNoY},
      {"5 k:Return 0 k:F3", 1, kNoY},
      {"1 k:Space k:Return 1X10 k:F3", 1, kNoY},  // integral beyond 32 bits
      {"9 k:Return 3 k:Return 8 k:F4", 2, 9},     // cube root of 8, pops
      {"2 k:Space k:Return 2 k:F4", std::sqrt(0.5L), kNoY, 1E-18L},
      {"1 k:F5", std::numbers::e_v<long double>, kNoY, 1E-19L},
      {"1 k:F6", 0, kNoY},
      {"3 k:F7", 1000, kNoY},
      {"1000 k:F8", 3, kNoY},
      {"4.7 k:F9", 24, kNoY},
      {"0 k:F9", 1, kNoY},
      {"0.5 k:Space k:F9", 1, kNoY},  // truncates to 0
      {"20 k:F9", 2432902008176640000.0L, kNoY},
      {"4 k:F10", 0.25L, kNoY},
      {"200 k:Return 15 k:F11", 30, 200},  // Y stays
      {"5 k:F12", pi, 5},
      // Fn 1 (Rad unless set)
      {"BDeg B25 30 k:F1", 0.5L, kNoY, 1E-18L},
      {"BDeg B25 60 k:F2", 0.5L, kNoY, 1E-18L},
      {"BDeg B25 45 k:F3", 1, kNoY},
      {"BDeg B25 135 k:F3", -1, kNoY},
      {"BDeg B25 225 k:F3", 1, kNoY},
      {"BDeg B25 180 k:F3", 0, kNoY},
      {"BGrad B25 50 k:F3", 1, kNoY},
      {"BGrad B25 150 k:F3", -1, kNoY},
      {"BGrad B25 100 k:F1", 1, kNoY},
      {"BGrad B25 1 k:F5", 100, kNoY, 1E-18L},
      {"BDeg B25 1 k:F7", 45, kNoY, 1E-18L},
      {"BDeg B25 0.5 k:F6", 60, kNoY, 1E-18L},
      {"B25 212 k:F4", 100, kNoY},
      {"B25 100 k:F8", 212, kNoY},
      {"B25 40 k:Space k:F8", -40, kNoY},
      {"B25 2.75 k:F9", 2, kNoY},
      {"B25 2.75 k:Space k:F10", -0.75L, kNoY},
      {"B25 7 k:Return 3 k:F11", 1, kNoY},
      {"B25 7 k:Space k:Return 3 k:F11", -1, kNoY},
      {"B25 7 k:Return 3 k:Space k:F11", 1, kNoY},
      {"B25 6 k:Return 3 k:F11", 0, kNoY},
      {"B25 2147483648 k:Space k:Return 1 k:Space k:F11", 0, kNoY},  // no 32-bit trap
      {"B25 9 k:Return 7.9 k:Return 3.2 k:F11", 1, 9},               // trunc 7 mod trunc 3, pops
      {"B25 5 k:F12", pi, 5},                                        // π kept from level 0
      // Fn 2
      {"B25 B25 1 k:F1", 1.17520119364380145688L, kNoY, 1E-18L},
      {"B25 B25 1 k:F2", 1.54308063481524377848L, kNoY, 1E-18L},
      {"B25 B25 800 k:F3", 1, kNoY},
      {"B25 B25 1 k:F5", 0.881373587019543025232L, kNoY, 1E-18L},
      {"B25 B25 1 k:F6", 0, kNoY},
      {"B25 B25 0.5 k:F7", 0.549306144334054845698L, kNoY, 1E-18L},
      {"BDeg B25 B25 180 k:F9", pi, kNoY, 1E-19L},
      {"BGrad B25 B25 200 k:F9", pi, kNoY, 1E-19L},
      {"B25 B25 1 k:F10", 180 / pi, kNoY, 1E-19L},
      {"BGrad B25 B25 100 k:F10", 90, kNoY},
      {"BDeg B25 B25 90 k:F11", 100, kNoY},
      {"BRad B25 B25 1 k:F11", 200 / pi, kNoY, 1E-19L},
      {"B25 B25 3 k:Return 4 k:F12", 5, 3},  // Y stays
  };
  for (const auto& c : cases) {
    FullCalculator k;
    Seen s;
    Drive(k, c.keys, &s);
    SCOPED_TRACE(c.keys);
    EXPECT_TRUE(s.messages.empty()) << s.messages[0];
    if (c.tolerance == 0) {
      EXPECT_EQ(k.X(), c.x);
    } else {
      EXPECT_LE(RelErr(k.X(), c.x), c.tolerance) << static_cast<double>(k.X());
    }
    if (!std::isnan(c.y)) {
      EXPECT_EQ(k.Y(), c.y);
    }
  }
}

TEST_F(Scientific, CaptionsAtEachLevel) {
  EXPECT_EQ(Caption(KeyId::B11), "x²");
  EXPECT_EQ(Caption(KeyId::B13), "y  \u033D");
  EXPECT_EQ(Caption(KeyId::B14), "ʸ√x");
  EXPECT_EQ(Hint(KeyId::B23), "Commun exponential");
  EXPECT_EQ(Caption(KeyId::B34), "π");
  Keys("B25");
  EXPECT_EQ(Caption(KeyId::B21), "Sin־¹");
  EXPECT_EQ(Caption(KeyId::B14), "°C");
  EXPECT_EQ(Caption(KeyId::B34), "π");  // kept from level 0
  Keys("B25");
  EXPECT_EQ(Caption(KeyId::B14), "→R");
  EXPECT_EQ(Caption(KeyId::B24), "→p");
  EXPECT_EQ(Hint(KeyId::B34), "Hypotenuse");
}

TEST_F(Scientific, TapeAndLastX) {
  Keys("2 k:Return 10 k:F3");
  EXPECT_EQ(TapeLines(calc), (std::vector<std::string>{Operand("2", "Enter"),
                                                       Operand("10", "Power"), Total("1024")}));
  EXPECT_EQ(S().lastX, 10);
  // π pushes without a tape line and keeps LastX.
  Keys("k:F12");
  EXPECT_EQ(calc.GetTape().Count(), 3);
  EXPECT_EQ(S().lastX, 10);
  EXPECT_EQ(calc.Y(), 1024);
  // Hyp keeps LastX too.
  Keys("k:Escape 3 k:Return 4 B25 B25 k:F12");
  EXPECT_EQ(calc.X(), 5);
  EXPECT_EQ(S().lastX, 3);  // from the Enter
  EXPECT_EQ(LastLine(calc), Total("5"));
}

TEST_F(Scientific, FactorialShowsTheTruncatedOperand) {
  Keys("4.7 k:F9");
  EXPECT_EQ(TapeLines(calc), (std::vector<std::string>{Operand("4", "Fact"), Total("24")}));
  EXPECT_EQ(S().lastX, 4.7L);
}

TEST_F(Scientific, PercentAddsOnTop) {
  Keys("200 k:Return 15 k:F11 +");
  EXPECT_EQ(calc.X(), 230);
}

TEST_F(Scientific, RectangularAndPolar) {
  Keys("BDeg B25 B25 2 k:Return 30 k:F4");  // radius 2 at 30°
  EXPECT_LE(RelErr(calc.X(), std::sqrt(3.0L)), 1E-18L);
  EXPECT_LE(RelErr(calc.Y(), 1), 1E-18L);
  auto lines = TapeLines(calc);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], Operand("30", "To R"));
  EXPECT_TRUE(lines[2].starts_with("Y:1 ") || lines[2].starts_with("Y:0,99999")) << lines[2];
  EXPECT_TRUE(lines[3].starts_with("X:1,7320508075")) << lines[3];
  EXPECT_EQ(S().lastX, 30);

  Keys("k:F8");  // and back
  EXPECT_LE(RelErr(calc.X(), 30), 1E-18L);
  EXPECT_LE(RelErr(calc.Y(), 2), 1E-18L);
  lines = TapeLines(calc);
  EXPECT_TRUE(lines[lines.size() - 2].starts_with("Dist:2 ")) << lines[lines.size() - 2];
  EXPECT_TRUE(lines.back().starts_with("Angle:30 ")) << lines.back();
}

TEST_F(Scientific, PolarKeepsTheQuadrant) {
  // x −1, y 1 lies at 135°, x −1, y 0 at 180°; →R brings each back to its point.
  struct Point {
    Real x, y, angle, radius;
  };
  const Point points[] = {{1, 1, 45, std::sqrt(2.0L)},
                          {-1, 1, 135, std::sqrt(2.0L)},
                          {-1, 0, 180, 1},
                          {-1, -1, -135, std::sqrt(2.0L)},
                          {0, -2, -90, 2}};
  for (const auto& p : points) {
    FullCalculator k;
    Drive(k, "BDeg B25 B25");
    k.SetLevel(0, p.x);
    k.SetLevel(1, p.y);
    k.Press(KeyId::B24);
    SCOPED_TRACE(static_cast<double>(p.angle));
    EXPECT_LE(RelErr(k.X(), p.angle), 1E-18L);
    EXPECT_LE(RelErr(k.Y(), p.radius), 1E-18L);
    k.Press(KeyId::B14);
    EXPECT_LE(std::fabs(k.X() - p.x), 1E-18L);
    EXPECT_LE(std::fabs(k.Y() - p.y), 1E-18L);
  }
}

TEST_F(Scientific, LargeAnglesInDegreesKeepTheirDigits) {
  // Whole turns go before the angle factor: sin 1E10° is sin 280° (the plain product
  // lost 5E-12 here), while sin 180° stays the sine of the extended π.
  FullCalculator a, b;
  Drive(a, "BDeg B25 1X10 k:F1");
  Drive(b, "BDeg B25 280 k:F1");
  EXPECT_EQ(a.X(), b.X());
  Drive(a, "BGrad 1X10 k:F2");
  Drive(b, "BGrad 0 k:F2");
  EXPECT_EQ(a.X(), b.X());
  Drive(a, "BDeg 180 k:F1");
  EXPECT_NE(a.X(), 0);
  EXPECT_LT(std::fabs(a.X()), 1E-19L);
}

TEST_F(Scientific, ConversionToTheCurrentUnitOnlyNotesTheOperand) {
  Keys("BDeg B25 B25 45 k:F10");
  EXPECT_EQ(calc.X(), 45);
  EXPECT_EQ(TapeLines(calc), (std::vector<std::string>{Operand("45", "To Deg")}));
  EXPECT_EQ(S().lastX, 45);
  EXPECT_EQ(S().angle, AngleMode::Deg);
}

TEST_F(Scientific, TangentNearRightAnglesAndTinyAngles) {
  // Correctly rounded for the stored operand: the old truncated sine ÷ cosine gave
  // 5 729 578 122, 1E17 and 1,234560E-012 here.
  struct Case {
    const char* keys;
    Real want;
  };
  const Case cases[] = {
      {"BDeg B25 89.99999999 k:F3", 5729577950.348335596029273L},  // tan of the stored 80-bit angle
      {"BRad B25 1.5707963267948966 k:F3", 51884131016201495.3753076L},
      {"BRad B25 1.23456789X k:Space 12 k:F3", 1.234567889999999999986789E-12L},
      {"BDeg B25 90.00000001 k:F3", -5729577950.348335596029273L},
  };
  for (const auto& c : cases) {
    FullCalculator k;
    Drive(k, c.keys);
    SCOPED_TRACE(c.keys);
    if (std::string(c.keys) == "BDeg B25 90.00000001 k:F3") {
      // 90.00000001 is stored with its own rounding; only the size matters here.
      EXPECT_LE(RelErr(k.X(), c.want), 1E-9L);
      continue;
    }
    EXPECT_LE(UlpDistance(k.X(), c.want), 1) << static_cast<double>(k.X());
  }
  Keys("BRad B25 1.23456789X k:Space 12 k:F3");
  EXPECT_EQ(calc.Display(), "1,234568E-012");
}

struct FaultCase {
  const char* keys;
  const char* message;
};

TEST_F(Scientific, CaughtFaultsKeepTheStack) {
  const FaultCase cases[] = {
      {"1X3000 k:F1", "Overflow"},
      {"2 k:Space k:F2", "Data Error"},
      {"2 k:Space k:Return 0.5 k:F3", "Data Error"},
      {"1X3000 k:Return 2 k:F3", "Overflow"},
      {"0 k:Return 8 k:F4", "Data Error"},  // the 0-th root (was 0)
      {"12000 k:F5", "Overflow"},
      {"0 k:F6", "Overflow"},
      {"1 k:Space k:F6", "Data Error"},
      {"5000 k:F7", "Overflow"},
      {"0 k:F8", "Overflow"},
      {"3 k:Space k:F8", "Data Error"},
      {"1755 k:F9", "Overflow"},
      {"3 k:Space k:F9", "Data Error"},  // (was 1)
      {"1X30 k:F9", "Overflow"},
      {"0 k:F10", "Division by zero"},
      {"1X3000 k:Return 1X3000 k:F11", "Overflow"},
      {"BDeg B25 90 k:F3", "Data Error"},
      {"BDeg B25 270 k:Space k:F3", "Data Error"},
      {"BGrad B25 300 k:F3", "Data Error"},
      {"B25 2 k:F5", "Data Error"},
      {"B25 1.5 k:Space k:F6", "Data Error"},
      {"B25 1X19 k:F9", "Data Error"},
      {"B25 1X19 k:Space k:F10", "Data Error"},
      {"B25 6 k:Return 0 k:F11", "Data Error"},
      {"B25 6 k:Return 0.9 k:F11", "Data Error"},
      {"B25 B25 12000 k:F1", "Overflow"},
      {"B25 B25 12000 k:Space k:F2", "Overflow"},
      {"B25 B25 0.5 k:F6", "Data Error"},
      {"B25 B25 1 k:F7", "Data Error"},
      {"B25 B25 1 k:Space k:F7", "Data Error"},
      {"B25 B25 0 k:Return 0 k:F8", "Data Error"},
      {"BDeg B25 B25 1.1X4932 k:F11", "Overflow"},
  };
  for (const auto& c : cases) {
    Seen s;
    // The stack just before the key, then the key.
    const std::string keys = c.keys;
    const std::string key = keys.substr(keys.rfind(' ') + 1);
    FullCalculator again;
    Drive(again, keys.substr(0, keys.rfind(' ')));
    const auto stack = again.State().stack;
    Drive(again, key, &s);
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], c.message);
    EXPECT_EQ(again.Display(), c.message);
    EXPECT_EQ(again.State().stack, stack);
    EXPECT_TRUE(LastLine(again).starts_with(" ")) << "the operand line stays: " << LastLine(again);
  }
}

// The message box speaks the calculator's words, not the platform's, and the display
// shows X as the key left it, not the digits typed before the key.
TEST_F(Scientific, UncaughtFaultsReachTheWindowWithTheStackUnchanged) {
  const FaultCase cases[] = {
      {"0 k:Return 1 k:Space k:F3", "Division by zero"},  // 0 to a negative power
      {"0 k:Return 0.5 k:Space k:F3", "Division by zero"},
      {"3 k:Return 8 k:Space k:F4", "Data Error"},  // cube root of −8
  };
  for (const auto& c : cases) {
    FullCalculator k;
    const std::string keys = c.keys;
    Drive(k, keys.substr(0, keys.rfind(' ')));
    const auto stack = k.State().stack;
    Seen s;
    Drive(k, keys.substr(keys.rfind(' ') + 1), &s);
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(s.events.size(), 1u);
    EXPECT_EQ(s.events[0].kind, EventKind::ErrorBox);
    EXPECT_EQ(s.events[0].text, c.message);
    EXPECT_EQ(k.State().stack, stack);
    EXPECT_EQ(k.Display(), k.FormatDisplay(k.X()));
  }
}

TEST_F(Scientific, InfinitiesAlreadyOnTheStackPassThroughSine) {
  calc.SetX(INFINITY);
  Keys("B25 k:F1");
  EXPECT_TRUE(std::isnan(calc.X()));
  for (const Event& e : TakeSeen()) EXPECT_NE(e.kind, EventKind::ErrorBox);
}

TEST_F(Scientific, HypotenuseAndPolarDoNotOverflowOnTheWay) {
  Keys("B25 B25 3X3000 k:Return 4X3000 k:F12");
  EXPECT_LE(RelErr(calc.X(), 5E3000L), 1E-18L);
  Keys("k:Escape 3X3000 k:Return 4X3000 k:F8");
  EXPECT_LE(RelErr(calc.Y(), 5E3000L), 1E-18L);
  Keys("k:Escape 3X3000 k:Space k:Return 4X3000 k:Space k:F12");  // signs do not matter
  EXPECT_LE(RelErr(calc.X(), 5E3000L), 1E-18L);
  calc.SetX(3E-4940L);
  calc.SetLevel(1, 4E-4940L);
  Keys("k:F12");
  EXPECT_LE(RelErr(calc.X(), 5E-4940L), 1E-3L);  // subnormal: few digits left
}

TEST_F(Scientific, TemperaturesNearTheirZeros) {
  // The conversions keep their digits where the textbook formula cancels.
  calc.SetX(-160.0L / 9);
  Keys("B25 k:F8");
  EXPECT_LE(std::fabs(calc.X()), 1E-17L);
  const Real justAbove = std::nextafter(32.0L, 64.0L);
  calc.SetX(justAbove);
  Keys("k:F4");
  EXPECT_LE(RelErr(calc.X(), (justAbove - 32) * 5 / 9), 1E-18L);
}

}  // namespace
}  // namespace orvane::test
