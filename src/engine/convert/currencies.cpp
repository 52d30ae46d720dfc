/*
 * Keeps two parallel tables keyed by currency ordinal: the three-letter codes sent to the
 * exchange-rate service and the descriptions shown in the personal-conversion editor. Lookups
 * check the ordinal against each table's own size, so a bad ordinal gives an empty view and never
 * an out-of-bounds read. The item text joins the two lookups with a blank.
 */
#include "engine/convert/currencies.h"

namespace orvane {

namespace {

// Sized by kCurrencyCount, so this table has all 151 codes, TRY last at ordinal 150. An ordinal
// here must stay in step with kDescriptions, since the same ordinal picks the code and the
// description of one currency. Adding a currency therefore means adding to both tables, at the
// same place, and raising kCurrencyCount.
constexpr std::array<std::string_view, kCurrencyCount> kCodes = {
    "AFA", "ALL", "DZD", "ARS", "AWG", "AUD", "BSD", "BHD", "BDT", "BBD", "BZD", "BMD", "BTN",
    "BOB", "BWP", "BRL", "GBP", "BND", "BIF", "XOF", "XAF", "KHR", "CAD", "CVE", "KYD", "CLP",
    "CNY", "COP", "KMF", "CRC", "HRK", "CUP", "CYP", "CZK", "DKK", "DJF", "DOP", "XCD", "EGP",
    "SVC", "EEK", "ETB", "EUR", "FKP", "GMD", "GHC", "GIP", "XAU", "GTQ", "GNF", "GYD", "HTG",
    "HNL", "HKD", "HUF", "ISK", "INR", "IDR", "IQD", "ILS", "JMD", "JPY", "JOD", "KZT", "KES",
    "KRW", "KWD", "LAK", "LVL", "LBP", "LSL", "LRD", "LYD", "LTL", "MOP", "MKD", "MGF", "MWK",
    "MYR", "MVR", "MTL", "MRO", "MUR", "MXN", "MDL", "MNT", "MAD", "MZM", "MMK", "NAD", "NPR",
    "ANG", "NZD", "NIO", "NGN", "KPW", "NOK", "OMR", "XPF", "PKR", "XPD", "PAB", "PGK", "PYG",
    "PEN", "PHP", "XPT", "PLN", "QAR", "ROL", "RUB", "WST", "STD", "SAR", "SCR", "SLL", "XAG",
    "SGD", "SKK", "SIT", "SBD", "SOS", "ZAR", "LKR", "SHP", "SDD", "SRG", "SZL", "SEK", "CHF",
    "SYP", "TWD", "TZS", "THB", "TOP", "TTD", "TND", "TRL", "USD", "AED", "UGX", "UAH", "UYU",
    "VUV", "VEB", "VND", "YER", "YUM", "ZMK", "ZWD", "TRY"};

// One entry shorter than kCodes: 150 descriptions for ordinals 0..149, so the last code, TRY at
// 150, has no description. The entries are written with underscores instead of blanks, and the
// editor shows them as they stand here.
constexpr std::array<std::string_view, 150> kDescriptions = {
    "Afghanistan_Afghani", "Albanian_Lek", "Algerian_Dinar", "Argentine_Peso", "Aruba_Florin",
    "Australian_Dollar", "Bahamian_Dollar", "Bahraini_Dinar", "Bangladesh_Taka",
    "Barbados_Dollar", "Belize_Dollar", "Bermuda_Dollar", "Bhutan_Ngultrum",
    "Bolivian_Boliviano", "Botswana_Pula", "Brazilian_Real", "British_Pound", "Brunei_Dollar",
    "Burundi_Franc", "CFA_Franc_BCEAO", "CFA_Franc_BEAC", "Cambodia_Riel", "Canadian_Dollar",
    "Cape_Verde_Escudo", "Cayman_Islands_Dollar", "Chilean_Peso", "Chinese_Yuan",
    "Colombian_Peso", "Comoros_Franc", "Costa_Rica_Colon", "Croatian_Kuna", "Cuban_Peso",
    "Cyprus_Pound", "Czech_Koruna", "Danish_Krone", "Dijibouti_Franc", "Dominican_Peso",
    "East_Caribbean_Dollar", "Egyptian_Pound", "El_Salvador_Colon", "Estonian_Kroon",
    "Ethiopian_Birr", "Euro", "Falkland_Islands_Pound", "Gambian_Dalasi", "Ghanian_Cedi",
    "Gibraltar_Pound", "Gold_Ounces", "Guatemala_Quetzal", "Guinea_Franc", "Guyana_Dollar",
    "Haiti_Gourde", "Honduras_Lempira", "Hong_Kong_Dollar", "Hungarian_Forint",
    "Iceland_Krona", "Indian_Rupee", "Indonesian_Rupiah", "Iraqi_Dinar", "Israeli_Shekel",
    "Jamaican_Dollar", "Japanese_Yen", "Jordanian_Dinar", "Kazakhstan_Tenge",
    "Kenyan_Shilling", "Korean_Won", "Kuwaiti_Dinar", "Lao_Kip", "Latvian_Lat",
    "Lebanese_Pound", "Lesotho_Loti", "Liberian_Dollar", "Libyan_Dinar", "Lithuanian_Lita",
    "Macau_Pataca", "Macedonian_Denar", "Malagasy_Franc", "Malawi_Kwacha", "Malaysian_Ringgit",
    "Maldives_Rufiyaa", "Maltese_Lira", "Mauritania_Ougulya", "Mauritius_Rupee",
    "Mexican_Peso", "Moldovan_Leu", "Mongolian_Tugrik", "Moroccan_Dirham",
    "Mozambique_Metical", "Myanmar_Kyat", "Namibian_Dollar", "Nepalese_Rupee",
    "Neth_Antilles_Guilder", "New_Zealand_Dollar", "Nicaragua_Cordoba", "Nigerian_Naira",
    "North_Korean_Won", "Norwegian_Krone", "Omani_Rial", "Pacific_Franc", "Pakistani_Rupee",
    "Palladium_Ounces", "Panama_Balboa", "Papua_New_Guinea_Kina", "Paraguayan_Guarani",
    "Peruvian_Nuevo_Sol", "Philippine_Peso", "Platinum_Ounces", "Polish_Zloty", "Qatar_Rial",
    "Romanian_Leu", "Russian_Rouble", "Samoa_Tala", "Sao_Tome_Dobra", "Saudi_Arabian_Riyal",
    "Seychelles_Rupee", "Sierra_Leone_Leone", "Silver_Ounces", "Singapore_Dollar",
    "Slovak_Koruna", "Slovenian_Tolar", "Solomon_Islands_Dollar", "Somali_Shilling",
    "South_African_Rand", "Sri_Lanka_Rupee", "St_Helena_Pound", "Sudanese_Dinar",
    "Surinam_Guilder", "Swaziland_Lilageni", "Swedish_Krona", "Swiss_Franc", "Syrian_Pound",
    "Taiwan_Dollar", "Tanzanian_Shilling", "Thai_Baht", "Tonga_Pa_anga",
    "Trinidad_Tobago_Dollar", "Tunisian_Dinar", "Turkish_Lira", "US_Dollar", "UAE_Dirham",
    "Ugandan_Shilling", "Ukraine_Hryvnia", "Uruguayan_New_Peso", "Vanuatu_Vatu",
    "Venezuelan_Bolivar", "Vietnam_Dong", "Yemen_Riyal", "Yugoslav_Dinar", "Zambian_Kwacha",
    "Zimbabwe_Dollar"};

}  // namespace

// Checked against kCurrencyCount. Ordinal 150 gives "TRY", while -1, the editor's mark for no
// choice, and 151 both give an empty view.
std::string_view CurrencyCode(int ordinal) {
  return ordinal >= 0 && ordinal < kCurrencyCount ? kCodes[ordinal] : std::string_view();
}

// Checked against this table's own size of 150, not kCurrencyCount. So ordinal 150 is a valid code
// but gives an empty description here, as do -1 and 151.
std::string_view CurrencyDescription(int ordinal) {
  return ordinal >= 0 && ordinal < static_cast<int>(kDescriptions.size()) ? kDescriptions[ordinal]
                                                                          : std::string_view();
}

// Always has the blank between the two lookups. Ordinal 150 gives "TRY " with a trailing blank,
// and an ordinal outside 0..150 gives a lone blank.
std::string CurrencyItemText(int ordinal) {
  return std::string(CurrencyCode(ordinal)) + " " + std::string(CurrencyDescription(ordinal));
}

}  // namespace orvane
