/*
 * Describes each finance editor as static tables. Each field row binds a control to a register
 * through an accessor, with its decimals on opening and after its own solve. Each button row maps
 * a control to an EditorAction. LayoutOf indexes kLayouts by the EditorKind value, so the rows
 * must stay in the enum's order: Tvm, CashFlow, Margin. FinanceEditor builds its fields in table
 * order and reaches some of them by position, so reordering a table changes which field a solve
 * writes into.
 */
#include "engine/finance/editors/editor_tables.h"

namespace orvane {

namespace {

using A = EditorAction;
using R = FinanceRegisters;
constexpr FieldKind kNum = FieldKind::Number, kDig = FieldKind::Digits;

// SolveTvmButton writes fields 0 to 4 by position (I/YR, n, FV, PV, Payment), so this order must
// match its own table. n shows its integer part on opening and 0 decimals after its solve.
constexpr FieldLayout kTvmFields[] = {
    {"EInt_Year", "I/YR", kNum, [](R& r) -> Real& { return r.iyr; }, 3, 2},
    {"EPeriods", "n", kDig, [](R& r) -> Real& { return r.n; }, kIntegerPart, 0},
    {"EFV", "FV", kNum, [](R& r) -> Real& { return r.fv; }, 3, 2},
    {"EPV", "PV", kNum, [](R& r) -> Real& { return r.pv; }, 3, 2},
    {"EPayment", "Payment", kNum, [](R& r) -> Real& { return r.pmt; }, 3, 2},
    {"EPeriods_Year", "P/YR", kDig, [](R& r) -> Real& { return r.pyr; }, kIntegerPart,
     kIntegerPart},
};

// Buttons with A::None (P/YR, PMT Mode) only label a field and do nothing when pressed. Both
// BBegin and BEnd carry Timing, and pressing either one flips the current timing.
constexpr EditorButton kTvmButtons[] = {
    {"BRate_Year", "I/YR", "Calculate Interest rate", A::SolveIYR},
    {"BPeriods", "n", "Number of periods", A::SolveN},
    {"BFV", "FV", "Final value", A::SolveFV},
    {"BPV", "PV", "Present Value", A::SolvePV},
    {"BPayment", "Payment", "Periodic payment amount", A::SolvePMT},
    {"BPeriod_Year", "P/YR", "Number of periods per year", A::None},
    {"BPmtMode", "PMT Mode", "Payment mode", A::None},
    {"BBegin", "Begin", "", A::Timing},
    {"BEnd", "end", "", A::Timing},
    {"BREset", "Reset", "Reset TVM registers", A::ResetTvm},
    {"BClose", "", "Close and store registers", A::Close},
};

// CashFlowButton writes IRR into field 0 and NPV into field 1, so these two rows must stay first
// and second. Both fields show the same iyr and pv registers as the TVM editor.
constexpr FieldLayout kCashFlowFields[] = {
    {"EIRR_Year", "IRR/YR", kNum, [](R& r) -> Real& { return r.iyr; }, 3, 2},
    {"ENPV", "NPV", kNum, [](R& r) -> Real& { return r.pv; }, 3, 2},
    {"EPeriods_Year", "P/YR", kDig, [](R& r) -> Real& { return r.pyr; }, kIntegerPart,
     kIntegerPart},
};

constexpr EditorButton kCashFlowButtons[] = {
    {"BNPV", "NPV", "Net present value", A::NPV},
    {"BRate_Year", "IRR/YR", "Calculate Interest rate", A::IRR},
    {"BPeriod_Year", "P/YR", "Number of periods per year", A::None},
    {"BPmtMode", "PMT Mode", "Payment mode", A::None},
    {"BBegin", "Begin", "", A::Timing},
    {"BEnd", "end", "", A::Timing},
    {"BReset", "Reset", "Reset CF registers", A::ResetCashFlow},
    {"BClose", "", "Close and store registers", A::Close},
};

// Every margin field uses 2 decimals, and MarginButton rewrites all of them through WriteAll after
// each solve. VAT has no solve of its own, so its button is A::None.
constexpr FieldLayout kMarginFields[] = {
    {"EFGM", "GM", kNum, [](R& r) -> Real& { return r.margin.gm; }, 2, 2},
    {"EFSP", "SP", kNum, [](R& r) -> Real& { return r.margin.sp; }, 2, 2},
    {"EFCP", "CP", kNum, [](R& r) -> Real& { return r.margin.cp; }, 2, 2},
    {"EFCoef", "Coef", kNum, [](R& r) -> Real& { return r.margin.coef; }, 2, 2},
    {"EFMarkup", "Markup %", kNum, [](R& r) -> Real& { return r.margin.mkp; }, 2, 2},
    {"EFGP", "GP", kNum, [](R& r) -> Real& { return r.margin.gp; }, 2, 2},
    {"EFVAT", "VAT %", kNum, [](R& r) -> Real& { return r.margin.vat; }, 2, 2},
};

constexpr EditorButton kMarginButtons[] = {
    {"BGM", "GM", "Gross Margin", A::MarginGM},
    {"BSP", "SP", "Selling Price", A::MarginSP},
    {"BCP", "CP", "Cost Price", A::MarginCP},
    {"BCoef", "Coef", "Coeficient", A::MarginCoef},
    {"BMarkup", "Markup %", "Markup in %", A::MarginMKP},
    {"BGP", "GP", "Gross Profit", A::MarginGP},
    {"BVAT", "VAT %", "VAT in %", A::None},
    {"BReset", "Reset", "Reset margin registers", A::ResetMargin},
    {"BClose", "", "Close and store registers", A::Close},
};

// Row order is EditorKind order, because LayoutOf indexes this array with the enum value.
constexpr EditorLayout kLayouts[] = {
    {"EditTVM", "Time Value of Money", "TVM", kTvmFields, kTvmButtons},
    {"EditCF", "Cash Flow", "Cash Flow", kCashFlowFields, kCashFlowButtons},
    {"EditMargin", "Margin", "Margin", kMarginFields, kMarginButtons},
};

}  // namespace

// kind must be one of the three EditorKind values, since it indexes kLayouts directly.
const EditorLayout& LayoutOf(EditorKind kind) { return kLayouts[static_cast<int>(kind)]; }

}  // namespace orvane
