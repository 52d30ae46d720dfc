/*
 * Solves the trade-margin registers. SolveMargin works on a copy: it derives whichever price is
 * missing from the other price and the first known margin figure, then recomputes all four figures
 * from the VAT-free selling price and the cost price. A register counts as known when it is
 * non-zero. The VAT rate is required, since SP includes VAT and margins are taken on the price
 * without it. The copy is written back only when every register is finite.
 */
#include "engine/finance/margin.h"

#include <cmath>
#include <initializer_list>
#include <span>

namespace orvane {

namespace {

enum class Given { GM, Coef, MKP, GP };

Real Value(const MarginRegisters& r, Given g) {
  switch (g) {
    case Given::GM:
      return r.gm;
    case Given::Coef:
      return r.coef;
    case Given::MKP:
      return r.mkp;
    default:
      return r.gp;
  }
}

// The first of `order` that is known, or false.
bool FirstKnown(const MarginRegisters& r, std::span<const Given> order, Given& found) {
  // Tries the registers in the order given and stops at the first non-zero one.
  for (Given g : order)
    if (Value(r, g) != 0) {
      found = g;
      return true;
    }
  return false;
}

// SP from CP; returns the selling price without VAT.
Real DeriveSellingPrice(MarginRegisters& r, Given g, Real v) {
  Real s;
  switch (g) {
    case Given::GM:
      // Example: CP 80, GM 20, VAT 20 gives s = 80 ÷ 0.8 = 100 and SP = 100 × 1.2 = 120.
      s = r.cp / (1 - r.gm / 100);
      r.sp = s * v;
      break;
    case Given::Coef:
      // The coefficient relates the VAT-inclusive SP to CP, so SP comes first and s follows from
      // it.
      r.sp = r.cp * r.coef;
      s = r.sp / v;
      break;
    case Given::MKP:
      s = r.cp * (1 + r.mkp / 100);
      r.sp = s * v;
      break;
    default:
      s = r.cp + r.gp;
      r.sp = s * v;
      break;
  }
  return s;
}

// CP from SP, with s the selling price without VAT.
void DeriveCostPrice(MarginRegisters& r, Given g, Real s) {
  switch (g) {
    case Given::GM:
      r.cp = s * (1 - r.gm / 100);
      break;
    case Given::Coef:
      // Coef is taken on SP including VAT, so CP comes from SP rather than from s.
      r.cp = r.sp / r.coef;
      break;
    case Given::MKP:
      r.cp = s / (1 + r.mkp / 100);
      break;
    default:
      r.cp = s - r.gp;
      break;
  }
}

// The registers a solve may derive the missing price from, in the order it tries them.
std::span<const Given> Order(MarginSolveKind kind) {
  // Each margin solve leaves out the register it solves for; the price solves may use all four.
  static constexpr Given kForGM[] = {Given::Coef, Given::MKP, Given::GP};
  static constexpr Given kForCoef[] = {Given::GM, Given::MKP, Given::GP};
  static constexpr Given kForMKP[] = {Given::GM, Given::Coef, Given::GP};
  static constexpr Given kForGP[] = {Given::GM, Given::Coef, Given::MKP};
  static constexpr Given kForPrice[] = {Given::GM, Given::Coef, Given::MKP, Given::GP};
  switch (kind) {
    case MarginSolveKind::GM:
      return kForGM;
    case MarginSolveKind::Coef:
      return kForCoef;
    case MarginSolveKind::MKP:
      return kForMKP;
    case MarginSolveKind::GP:
      return kForGP;
    default:
      return kForPrice;
  }
}

bool AllFinite(const MarginRegisters& r) {
  for (Real v : {r.gm, r.sp, r.cp, r.vat, r.coef, r.mkp, r.gp})
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

bool SolveMargin(MarginRegisters& regs, MarginSolveKind kind) {
  MarginRegisters r = regs;
  if (r.vat == 0) return false;
  const Real v = 1 + r.vat / 100;
  Given g;
  Real s;
  if (kind == MarginSolveKind::SP) {
    if (r.cp == 0 || !FirstKnown(r, Order(kind), g)) return false;
    s = DeriveSellingPrice(r, g, v);
  } else if (kind == MarginSolveKind::CP) {
    if (r.sp == 0 || !FirstKnown(r, Order(kind), g)) return false;
    s = r.sp / v;
    DeriveCostPrice(r, g, s);
  } else if (r.sp == 0) {
    if (r.cp == 0 || !FirstKnown(r, Order(kind), g)) return false;
    s = DeriveSellingPrice(r, g, v);
  } else {
    s = r.sp / v;
    if (r.cp == 0) {
      if (!FirstKnown(r, Order(kind), g)) return false;
      DeriveCostPrice(r, g, s);
    }
  }
  // Example: s 100, CP 80, SP 120 gives GM 20, Coef 1.5, MKP 25, GP 20; an s or CP of 0 makes
  // these infinite or NaN, which AllFinite rejects.
  r.gm = (s - r.cp) * 100 / s;
  r.coef = r.sp / r.cp;
  r.mkp = (s - r.cp) * 100 / r.cp;
  r.gp = s - r.cp;
  if (!AllFinite(r)) return false;
  regs = r;
  return true;
}

}  // namespace orvane
