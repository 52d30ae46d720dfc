#pragma once
// The Stat/Eco mode's operations: summary keys over the statistics data, quick currency
// conversions through the host's exchange rate, personal conversions, the reciprocal.
#include "engine/core/calculator.h"
#include "engine/stats/sample_list.h"

namespace orvane::stats {

StatisticsData& Data(const Calculator& c);

// Sets personal conversion k (1..4) to a currency pair; empty codes unset it.

void KeyUsdToEur(Calculator& c);
void KeyUsdToGbp(Calculator& c);
void KeyUsdToJpy(Calculator& c);
void KeyEurToUsd(Calculator& c);
void KeyEurToGbp(Calculator& c);
void KeyEurToJpy(Calculator& c);
void KeyGbpToUsd(Calculator& c);
void KeyGbpToEur(Calculator& c);
void KeyGbpToJpy(Calculator& c);
void KeyJpyToUsd(Calculator& c);
void KeyJpyToEur(Calculator& c);
void KeyJpyToGbp(Calculator& c);
void KeyPersonal1(Calculator& c);
void KeyPersonal2(Calculator& c);
void KeyPersonal3(Calculator& c);
void KeyPersonal4(Calculator& c);
void KeyEditPersonal(Calculator& c);
void KeyReciprocal(Calculator& c);

void KeyEditData(Calculator& c);
void KeyMin(Calculator& c);
void KeyMax(Calculator& c);
void KeyMean(Calculator& c);
void KeyWeightedMean(Calculator& c);
void KeyPopulationSD(Calculator& c);
void KeySampleSD(Calculator& c);
void KeyCount(Calculator& c);
void KeyRegression(Calculator& c);
void KeySums(Calculator& c);
void KeySquareSums(Calculator& c);
void KeyProductSum(Calculator& c);

}  // namespace orvane::stats
