// Complex mode through its keys: entry, the 35 functions and π, tolerances, special
// values and faults. I is the keyboard's "i" key; F1..F12 are B11..B34.
#include "ops_test_util.h"

namespace orvane::test {
namespace {

class ComplexMode : public OpsTest {
 protected:
  void SetUp() override { Keys("BDSPoint B15 BMode8"); }
  Complex Z() const { return S().complexStack[0]; }
  Complex W() const { return S().complexStack[1]; }
};

TEST_F(ComplexMode, SpecExamples) {
  struct Case {
    const char* keys;
    const char* display;
  };
  const Case cases[] = {
      {"3 I 4 B25 B25 k:F4", "5+0i"},             // Radius
      {"BDeg 3 I 4 B25 B25 k:F8", "53.1301+0i"},  // Θ in degrees
      {"1 I 1 k:F1", "0+2i"},                     // x²
      {"2 k:Return 3 k:F3", "9+0i"},              // X^Y: 3²
      {"0 I 1 B25 k:F1", "0+1.1752i"},            // Rad: sin i
      {"0 k:F6", "-INF+0i"},                      // ln 0
      {"0 k:F8", "-INF+0i"},                      // Log 0
      {"0 B25 k:F10", "NAN+NANi"},                // CS 0
      {"0 k:Return 0 k:F3", "1+0i"},
      {"5 k:Return 0 k:F3", "0+0i"},  // base 0, exponent 5
      {"3 k:Return 8 k:F4", "2+0i"},  // cube root of 8
      {"1 k:Space k:F2", "0+1i"},     // principal root
      {"4 k:Space k:F2", "0+2i"},
      {"1 k:Space k:F6", "0+3.14159i"},  // ln −1 = iπ
      {"0 I 1 k:F6", "0+1.5708i"},
      {"1 k:Space I 1 k:F6", "0.346574+2.35619i"},
      {"3 I 4 k:F11", "3-4i"},              // Conj
      {"BDeg 90 k:Return 2 k:F9", "0+2i"},  // P→C: radius X, angle Y
      {"3 I 4 B25 k:F4", "0+4i"},           // i
      {"3 I 4 B25 k:F8", "3+0i"},           // R
      {"BDeg 45 B25 k:F3", "1+0i"},
      {"0 I 1 B25 k:F7", "0+INFi"},  // Tan⁻¹ i
      {"0 I 1 k:Space B25 k:F7", "0-INFi"},
      {"1 B25 B25 k:F7", "INF+0i"},  // Tanh⁻¹ 1
      {"1 k:Space B25 B25 k:F7", "-INF+0i"},
      {"1.5707963267948966 B25 k:F3", "NAN+NANi"},  // Tan at π/2
      {"1.5707963267948966 B25 k:F9", "NAN+NANi"},  // Sc at π/2
      {"0 B25 k:F12", "NAN+NANi"},                  // CSh 0
      {"0 B25 B25 k:F9", "NAN+NANi"},
      {"0 B25 B25 k:F10", "NAN+NANi"},
      {"0 B25 B25 k:F11", "NAN+NANi"},
      {"0 B25 B25 k:F12", "NAN+NANi"},
      {"1X k:Space 13 k:Return", "0+0i"},  // noise is stored as 0
      // The inverse trigonometric functions give degrees; the hyperbolic ones ignore
      // the unit (gave 0.0087268 and 0.0174542).
      {"BDeg 0.5 B25 k:F5", "30+0i"},
      {"BDeg 0.5 B25 k:F6", "60+0i"},
      {"BDeg 1 B25 k:F7", "45+0i"},
      {"BDeg 1 B25 B25 k:F1", "1.1752+0i"},
      {"BDeg 1 B25 B25 k:F5", "0.881374+0i"},
      {"BGrad 1 B25 k:F5", "100+0i"},
      // Well-conditioned where the textbook formulas were not.
      {"1X8 k:Space B25 B25 k:F5", "-19.1138+0i"},   // was -INF
      {"800 B25 B25 k:F3", "1+0i"},                  // was "Overflow"
      {"1.57079632679 B25 k:F3", "2.04224E011+0i"},  // was "Division by zero"
      {"3X300 I 4X300 B25 B25 k:F4", "5E300+0i"},    // was "Overflow"
  };
  for (const auto& c : cases) {
    FullCalculator k;
    Seen s;
    Drive(k, std::string("BDSPoint B15 BMode8 ") + c.keys, &s);
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(k.Display(), c.display);
    EXPECT_TRUE(s.messages.empty()) << s.messages[0];
  }
}

TEST_F(ComplexMode, Entry) {
  Keys("3 I 4");
  EXPECT_EQ(calc.Display(), "3+4i");
  Keys("k:Space");
  EXPECT_EQ(calc.Display(), "3-4i");
  EXPECT_EQ(Z(), Complex(3, -4));
  Keys("k:Backspace");
  EXPECT_EQ(calc.Display(), "3-i");
  Keys("k:Backspace");
  EXPECT_EQ(calc.Display(), "3");
  Keys("1 I 2 X 1 k:Return");  // the exponent of the imaginary part
  EXPECT_EQ(Z(), Complex(31, 20));
  EXPECT_EQ(calc.Display(), "31+20i");
}

TEST_F(ComplexMode, ArcSineFarOut) {
  Keys("1X8 k:Space I 1 B25 k:F5");  // was NaN
  EXPECT_NEAR(Z().real(), -1.5707963167948966, 1E-15);
  EXPECT_NEAR(Z().imag(), 19.113827924512311, 1E-13);
}

TEST_F(ComplexMode, PowerPopsAndNotesLastX) {
  Keys("7 k:Return 2 k:Return 3 k:F3");
  EXPECT_NEAR(Z().real(), 9, 1E-14);  // e^(w·ln z)
  EXPECT_EQ(Z().imag(), 0);
  EXPECT_EQ(W(), Complex(7, 0));
  EXPECT_EQ(S().complexLastX, Complex(3, 0));
  const auto lines = TapeLines(calc);
  EXPECT_EQ(lines[lines.size() - 2], Operand("3+0i", "Power"));
  EXPECT_EQ(lines.back(), Total("9+0i"));
}

TEST_F(ComplexMode, PiPushesWithoutATapeLine) {
  Keys("3 I 4 k:Return");
  const int lines = calc.GetTape().Count();
  Keys("k:F12");
  EXPECT_EQ(Z(), Complex(3.141592653589793, 0));
  EXPECT_EQ(W(), Complex(3, 4));
  EXPECT_EQ(calc.GetTape().Count(), lines);
  EXPECT_EQ(S().complexLastX, Complex(3, 4));
  EXPECT_EQ(calc.Display(), "3.14159+0i");
}

TEST_F(ComplexMode, Captions) {
  EXPECT_EQ(Caption(KeyId::B31), "P→C");
  EXPECT_EQ(Hint(KeyId::B33), "Conjugé");
  EXPECT_EQ(Caption(KeyId::B82), "i");
  Keys("B25");
  EXPECT_EQ(Caption(KeyId::B14), "i");
  EXPECT_EQ(Caption(KeyId::B34), "CSh");
  Keys("B25");
  EXPECT_EQ(Caption(KeyId::B24), "Θ");
  EXPECT_EQ(Caption(KeyId::B31), "Sc־¹");
  EXPECT_EQ(Hint(KeyId::B33), "Arc hyperbolic secant ");
}

TEST_F(ComplexMode, FaultsKeepTheStack) {
  struct Case {
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      {"0 k:F10", "Division by zero"},
      {"1X k:Space 7 k:F10", "Division by zero"},      // re² + im² = 1E-14
      {"1X k:Space 7 B25 k:F10", "Division by zero"},  // CS of 1E-7
      {"0 k:Return 8 k:F4", "Division by zero"},
      {"1 k:Space k:Return 0 k:F3", "Data Error"},  // 0^w with Re w < 0 (was 0+0i)
      {"0 I 2 k:Return 0 k:F3", "Data Error"},      // 0^2i has no value either
      {"1000 k:F5", "Overflow"},
      {"400 k:F7", "Overflow"},
      {"1000 B25 B25 k:F1", "Overflow"},
      {"1X300 k:F1", "Overflow"},
  };
  for (const auto& c : cases) {
    FullCalculator k;
    const std::string keys = std::string("BDSPoint B15 BMode8 ") + c.keys;
    Drive(k, keys.substr(0, keys.rfind(' ')));
    const auto stack = k.State().complexStack;
    const Complex x = stack[0];
    Seen s;
    Drive(k, keys.substr(keys.rfind(' ') + 1), &s);
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(s.messages.size(), 1u);
    EXPECT_EQ(s.messages[0], c.message);
    EXPECT_EQ(k.State().complexStack, stack);
    EXPECT_EQ(k.State().complexLastX, x);  // written before the computation
    EXPECT_TRUE(LastLine(k).starts_with(" ")) << LastLine(k);
  }
}

TEST_F(ComplexMode, RegistersAndLastXThroughTheCommonKeys) {
  Keys("3 I 4 S 5 k:Escape R 5");
  EXPECT_EQ(Z(), Complex(3, 4));
  Keys("B25 B25 k:F4 L");
  EXPECT_EQ(Z(), Complex(3, 4));
  EXPECT_EQ(W(), Complex(5, 0));
}

TEST_F(ComplexMode, RealStackUntouched) {
  EditState(calc, [&](CalcState& s) { s.stack = {1, 2, 3, 4}; });
  Keys("3 I 4 k:F1 k:F3 B25 k:F1 B25 k:F4");
  EXPECT_EQ(S().stack, (std::array<Real, 4>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace orvane::test
