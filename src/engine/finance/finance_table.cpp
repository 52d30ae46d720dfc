/*
 * Defines the Finance mode as three pages of twelve key bindings (TVM, cash flow, margin) plus the
 * hooks the calculator calls. TimingCaption rewrites the timing key's caption from the begin flag.
 * TimingLabel adds the timing to the status label. ClearFinance is the mode's Clear all. Finance
 * code reaches its registers through Registers, which returns the FinanceRegisters part attached
 * to the calculator.
 */
#include "engine/finance/finance_mode.h"
#include "engine/finance/finance_ops.h"

namespace orvane {

namespace {

using K = KeyId;

// The timing key's caption follows the timing; this one is right for the default, Begin,
// and the key rewrites it whenever it toggles.
constexpr ModeKey kTvm[] = {
    {K::B11, "I/YR", "Interest rate by year", KeyIYR},
    {K::B12, "n", "Number of periods", KeyN},
    {K::B13, "PV", "Present value", KeyPV},
    {K::B14, "FV", "Futur value", KeyFV},
    {K::B21, "PMT", "Periodic payment amount", KeyPMT},
    {K::B22, "Amort", "Amortization", KeyAmort},
    {K::B23, "End", "Switch to End mode", KeyToggleTiming},
    {K::B24, "Edit", "Edit TVM", KeyEdit},
    {K::B31, "12÷", "Divide by 12", KeyDivide12},
    {K::B32, "12×", "Multiply by 12", KeyMultiply12},
    {K::B33, "P/YR", "Number of periods by year", KeyStorePYR},
    {K::B34, "ClF", "Clear F registers", KeyClearFinance},
};

// The same KeyId slots bind different operations on each page. B24, B33 and B34 (Edit, P/YR, ClF)
// are the same on the TVM and cash-flow pages.
constexpr ModeKey kCashFlow[] = {
    {K::B11, "Nom%", "Nominal rate", KeyNominal},
    {K::B12, "Eff%", "Effective rate", KeyEffective},
    {K::B13, "CFj", "Cash flow j", KeyCFj},
    {K::B14, "Nj", "Number of cash flow", KeyNj},
    {K::B21, "IRR", "Internal rate of return", KeyIRR},
    {K::B22, "NPV", "Net present value", KeyNPV},
    {K::B23, "NFV", "Net futur value", KeyNFV},
    {K::B24, "Edit", "Edit cash flow", KeyEdit},
    {K::B31, "%T", "Percent of total", KeyPercentOfTotal},
    {K::B32, "Δ%", "Percent difference", KeyPercentDifference},
    {K::B33, "P/YR", "Number of periods by year", KeyStorePYR},
    {K::B34, "ClF", "Clear F registers", KeyClearFinance},
};

// The margin page puts % and ClM in B33 and B34, so P/YR and ClF cannot be reached from it.
constexpr ModeKey kMargin[] = {
    {K::B11, "GM", "Gross margin", KeyGM},
    {K::B12, "SP", "Selling price VAT in", KeySP},
    {K::B13, "CP", "Cost price VAT free", KeyCP},
    {K::B14, "VAT", "VAT", KeyVAT},
    {K::B21, "C×", "Coeficient", KeyCoef},
    {K::B22, "MKU", "Markup", KeyMKP},
    {K::B23, "GP", "Calculate Gross profit", KeyGP},
    {K::B24, "Edit", "Edit margin registers", KeyEdit},
    {K::B31, "%T", "Percent of total", KeyPercentOfTotal},
    {K::B32, "Δ%", "Percent difference", KeyPercentDifference},
    {K::B33, "%", "Percent", KeyPercent},
    {K::B34, "ClM", "Clear margin registers", KeyClearMargin},
};

}  // namespace

namespace {

// The timing key names the timing it switches to, which a fixed table cannot know.
void TimingCaption(Calculator& c) {
  // While Fn() is nonzero, the caption of B23 is left untouched.
  if (c.Fn() != 0) return;
  const bool begin = Registers(c).begin;
  // The caption names the opposite timing. With begin set it reads "End", as the table's default
  // row does.
  c.SetKeyCaption(KeyId::B23, begin ? "End" : "Begin",
                  begin ? "Switch to End mode" : "Switch to Begin mode");
}

void TimingLabel(const Calculator& c, std::string& label) {
  // The two trailing spaces separate this part from the next, as in labelName "Finance  ".
  label += Registers(c).begin ? "Begin  " : "End  ";
}

// ResetFinanceRegisters keeps the begin flag, so Clear all leaves the payment timing as the user
// set it.
void ClearFinance(Calculator& c) { ResetFinanceRegisters(Registers(c)); }

}  // namespace

// This returns a writable reference even from a const Calculator, so code holding a const
// Calculator, such as WriteAll, reaches the same registers.
FinanceRegisters& Registers(const Calculator& c) { return c.Part<FinanceRegisters>(); }

// The pages in .keys come in the order TVM, cash flow, margin.
const ModeDescriptor kFinanceMode{
    .id = kModeFinance,
    .button = 2,
    .panelName = "Finance",
    .labelName = "Finance  ",
    .keys = {kTvm, kCashFlow, kMargin},
    .captions = TimingCaption,
    .labelPart = TimingLabel,
    .clearAll = ClearFinance,
};

}  // namespace orvane
