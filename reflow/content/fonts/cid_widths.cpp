/*
 * Metrics are first built in a table indexed by CID and then copied to the font by character code.
 * The table starts from the defaults, /W overwrites widths, and /W2 overwrites the vertical
 * values. One reader serves both arrays and is told which fields an entry sets. A malformed number
 * throws `FontFailure` out of the whole parse, before the font's metrics are touched.
 */
#include "reflow/content/fonts/cid_widths.h"

#include <algorithm>
#include <cmath>

#include "foundation/atoms.h"
#include "foundation/util/rounding.h"
#include "reflow/content/fonts/work_budget.h"
#include "reflow/content/objects/mox_access.h"

namespace {

// The defaults of ISO 32000-1, 9.7.4.3.
constexpr int16_t kDefaultWidth = 1000;
constexpr int16_t kDefaultVerticalAdvance = -1000;
constexpr int16_t kDefaultVerticalOriginY = 880;

/// The fields that one entry of a metrics array sets, in its order.
using MetricFields = std::initializer_list<int16_t CidMetrics::*>;

double RequiredNumber(MoxObj array, int32_t index) {
  const std::optional<double> number = MoxAsNumber(MoxArrayGet(array, index));
  if (!number) throw FontFailure{FontError::kMalformed};
  return *number;
}

// Clamped before the cast, which would be undefined for a value outside the range: 40000 becomes
// 32767.
int16_t ToMetric(double value) {
  return static_cast<int16_t>(std::clamp<double>(std::round(value), INT16_MIN, INT16_MAX));
}

/// Reads /W or /W2 into metrics that are indexed by CID.
class MetricsArrayReader {
 public:
  MetricsArrayReader(miVector<CidMetrics>& metrics, MetricFields fields) : metrics_(metrics), fields_(fields) {}

  /// Its items are a first CID with a list of entries, or a first and a last CID with one entry.
  void Read(MoxObj array) {
    // The array [10 [500 600] 20 22 700] gives CID 10 the width 500, CID 11 the width 600, and
    // CIDs 20 to 22 the width 700.
    for (int32_t i = 0, count = MoxArrayLength(array); i < count;) {
      const int64_t first = TruncateToInt32(RequiredNumber(array, i++));
      if (const MoxObj list = MoxArrayGet(array, i); MoxIsArray(list)) {
        ReadList(first, list);
        ++i;
      } else {
        const int64_t last = TruncateToInt32(RequiredNumber(array, i++));
        i = ReadEntry(first, last, array, i);
      }
    }
  }

 private:
  void ReadList(int64_t cid, MoxObj list) {
    for (int32_t i = 0, count = MoxArrayLength(list); i < count; ++cid) i = ReadEntry(cid, cid, list, i);
  }

  /// Returns the index after the entry.
  int32_t ReadEntry(int64_t first, int64_t last, MoxObj array, int32_t index) {
    // CIDs outside the table are dropped, but the entry's numbers are still read, so the index
    // stays in step with the array.
    first = std::max<int64_t>(first, 0);
    last = std::min<int64_t>(last, std::ssize(metrics_) - 1);
    // Ranges may overlap, so a short array could ask for the full table many times over. An empty
    // range costs 1 too.
    budget_.Spend(std::max<int64_t>(last - first + 1, 1));
    for (const auto field : fields_) {
      const int16_t value = ToMetric(RequiredNumber(array, index++));
      for (int64_t cid = first; cid <= last; ++cid) metrics_[cid].*field = value;
    }
    return index;
  }

  miVector<CidMetrics>& metrics_;
  MetricFields fields_;
  WorkBudget budget_;
};

CidMetrics DefaultMetrics(MoxObj cidFontDict) {
  CidMetrics defaults{.width = ToMetric(MoxAsNumber(MoxDictGet(cidFontDict, DW_K)).value_or(kDefaultWidth)),
                      .verticalAdvance = kDefaultVerticalAdvance,
                      .verticalOriginY = kDefaultVerticalOriginY};
  if (const std::optional<MoxObj> vertical = MoxDictGetArray(cidFontDict, DW2_K)) {
    if (MoxArrayLength(*vertical) != 2) throw FontFailure{FontError::kMalformed};
    // /DW2 puts the origin before the advance, whereas an entry of /W2 begins with the advance.
    defaults.verticalOriginY = ToMetric(RequiredNumber(*vertical, 0));
    defaults.verticalAdvance = ToMetric(RequiredNumber(*vertical, 1));
  }
  return defaults;
}

}  // namespace

void ParseType0Widths(_t_FTFontData& font, MoxObj cidFontDict) {
  miVector<CidMetrics> byCid(kCompositeCodeCount, DefaultMetrics(cidFontDict));
  MetricsArrayReader(byCid, {&CidMetrics::width}).Read(MoxDictGet(cidFontDict, W_K));
  // This must stand between the two reads: the default origin is half the final width, 300 for a
  // width of 600, and /W2 may then replace it.
  for (CidMetrics& metrics : byCid) metrics.verticalOriginX = static_cast<int16_t>(metrics.width >> 1);
  MetricsArrayReader(byCid, {&CidMetrics::verticalAdvance, &CidMetrics::verticalOriginX, &CidMetrics::verticalOriginY})
      .Read(MoxDictGet(cidFontDict, W2_K));

  font.cidMetrics.resize(font.codeToCid.size());
  std::ranges::transform(font.codeToCid, font.cidMetrics.begin(), [&](uint16_t cid) { return byCid[cid]; });
}
