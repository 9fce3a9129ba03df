/*
 * Turns report figures into inline SVG strings. One half reduces a unit or the fleet to a plain
 * series with an entry per period; the other draws such a series by appending markup to one
 * string. Drawing runs in order: find the highest value, let RoundAxis choose the scale, write
 * frame and axes, then the data, then the legend. SVG paints later elements over earlier ones, so
 * bars and lines lie on top of the grid. Nothing is kept between calls.
 */
#include "core/report/ReportCharts.h"

#include <algorithm>
#include <cstdio>

#include "core/report/Markup.h"

namespace rivo::report {
namespace {

// The drawing's frame in SVG units; the page scales it to its width.
constexpr int kSalesWidth = 680;
constexpr int kSalesHeight = 260;
constexpr int kCoinWidth = 340;
constexpr int kCoinHeight = 170;
constexpr int kLeft = 64;    // room for the axis's figures
constexpr int kRight = 8;
constexpr int kTop = 44;     // the title, the legend and the axis's unit
constexpr int kBottom = 30;  // the period labels
constexpr int kMostLabels = 12;
constexpr int kMostSteps = 5;
constexpr double kWidestBar = 40;  // a bar or two do not fill the chart

// Column 1 darkest to column 4 lightest, each outlined in black: four greys
// that stay apart on a grey printer.
constexpr std::array<const char*, kColumnCount> kColumnFills{"#1a1a1a", "#666666", "#a6a6a6", "#e6e6e6"};

[[nodiscard]] std::string Fixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Maps values and period indexes to SVG units inside the margins. On the 680 by 260 sales chart
// the plotting area runs from x 64 to 672 and from y 44 to 230.
struct Plot {
  int width;
  int height;
  [[nodiscard]] double Left() const { return kLeft; }
  [[nodiscard]] double Right() const { return width - kRight; }
  [[nodiscard]] double Top() const { return kTop; }
  [[nodiscard]] double Bottom() const { return height - kBottom; }
  // SVG's y grows downward, so 0 sits at Bottom() and axis.top at Top(): with a top of 1500 on the
  // sales chart, 500 gives 230 - 186 * 500 / 1500 = 168. axis.top must not be 0.
  [[nodiscard]] double Y(std::int64_t value, const Axis& axis) const {
    return Bottom() - (Bottom() - Top()) * static_cast<double>(value) / static_cast<double>(axis.top);
  }
  // The middle of slot `index` of `count` along the x axis.
  [[nodiscard]] double X(std::size_t index, std::size_t count) const {
    // Four slots across 608 units are 152 wide, so index 0 lands at 64 + 76 = 140. count must be
    // above 0.
    return Left() + (Right() - Left()) * (static_cast<double>(index) + 0.5) / static_cast<double>(count);
  }
};

// Escapes the title itself, so callers pass it raw. The svg element stays open; the chart
// functions close it.
[[nodiscard]] std::string SvgOpen(const Plot& plot, const std::string& title) {
  return "<svg viewBox=\"0 0 " + std::to_string(plot.width) + " " + std::to_string(plot.height) +
         "\" role=\"img\" aria-label=\"" + EscapeMarkup(title) + "\" font-family=\"sans-serif\" font-size=\"11\">" +
         "<title>" + EscapeMarkup(title) + "</title>" + "<text x=\"4\" y=\"14\" font-size=\"13\" font-weight=\"bold\">" +
         EscapeMarkup(title) + "</text>";
}

// The value axis with its unit, the grid lines and the period labels.
[[nodiscard]] std::string Axes(const Plot& plot, const Axis& axis, const std::string& unit,
                               std::span<const std::string> labels) {
  std::string svg;
  // axis.top is a whole multiple of axis.step, so the last grid line falls exactly on the top of
  // the plot. A step of 0 would never end this loop.
  for (std::int64_t value = 0; value <= axis.top; value += axis.step) {
    const std::string y = Fixed(plot.Y(value, axis));
    svg += "<line x1=\"" + Fixed(plot.Left()) + "\" x2=\"" + Fixed(plot.Right()) + "\" y1=\"" + y + "\" y2=\"" + y +
           "\" stroke=\"#bbbbbb\" stroke-width=\"0.5\"/>";
    svg += "<text x=\"" + Fixed(plot.Left() - 4) + "\" y=\"" + y + "\" dy=\"4\" text-anchor=\"end\">" +
           GroupedDigits(value) + "</text>";
  }
  svg += "<text x=\"4\" y=\"" + Fixed(plot.Top() - 6) + "\">(" + EscapeMarkup(unit) + ")</text>";
  svg += "<line x1=\"" + Fixed(plot.Left()) + "\" x2=\"" + Fixed(plot.Left()) + "\" y1=\"" + Fixed(plot.Top()) +
         "\" y2=\"" + Fixed(plot.Bottom()) + "\" stroke=\"#000\"/>";
  svg += "<line x1=\"" + Fixed(plot.Left()) + "\" x2=\"" + Fixed(plot.Right()) + "\" y1=\"" + Fixed(plot.Bottom()) +
         "\" y2=\"" + Fixed(plot.Bottom()) + "\" stroke=\"#000\"/>";
  // Rounds up to keep within twelve labels: 31 periods give (31 + 11) / 12 = 3, and labels 0, 3, …
  // 30 make eleven.
  const std::size_t every = (labels.size() + kMostLabels - 1) / kMostLabels;
  for (std::size_t i = 0; i < labels.size(); i += std::max<std::size_t>(every, 1)) {
    svg += "<text x=\"" + Fixed(plot.X(i, labels.size())) + "\" y=\"" + Fixed(plot.Bottom() + 14) +
           "\" text-anchor=\"middle\">" + EscapeMarkup(labels[i]) + "</text>";
  }
  return svg;
}

[[nodiscard]] std::string Rect(double x, double y, double width, double height, const std::string& style) {
  return "<rect x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\" width=\"" + Fixed(width) + "\" height=\"" +
         Fixed(height) + "\" " + style + "/>";
}

[[nodiscard]] std::string LegendText(double x, double y, const std::string& text) {
  return "<text x=\"" + Fixed(x) + "\" y=\"" + Fixed(y) + "\">" + EscapeMarkup(text) + "</text>";
}

// A bar per period of a unit or of the fleet; none where nothing was read.
template <typename Periods, typename Known>
[[nodiscard]] std::vector<SalesBar> BarsOf(const Periods& periods, PeriodLength length, Known known) {
  std::vector<SalesBar> bars;
  for (const auto& period : periods) {
    // A period without readings still gets its bar, with yen unset, so the bars keep their places
    // along the axis.
    SalesBar bar{ShortPeriodLabel(period.period, length), std::nullopt};
    if (known(period)) {
      bar.yen.emplace();
      for (std::size_t c = 0; c < kColumnCount; ++c) (*bar.yen)[c] = period.columns[c].yen;
    }
    bars.push_back(std::move(bar));
  }
  return bars;
}

}  // namespace

std::string GroupedDigits(std::int64_t value) {
  // The magnitude is taken as unsigned because the lowest int64 has no positive counterpart in the
  // signed type.
  const std::string digits = std::to_string(value < 0 ? -static_cast<std::uint64_t>(value) : value);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // Counts from the right: 1234567 gets commas before indexes 1 and 4, where six and three
    // digits remain.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return value < 0 ? "-" + grouped : grouped;
}

// Tries steps 1, 2, 5, 10, 20, 50 … and takes the first that needs few enough. For 1230 in at most
// 5 steps, 200 needs 7 and 500 needs 3, giving a top of 1500. mostSteps must be at least 1, since
// steps never falls below 1.
Axis RoundAxis(std::int64_t highest, int mostSteps) {
  // With nothing sold the axis still runs from 0 to 1, which keeps Y from dividing by 0.
  highest = std::max<std::int64_t>(highest, 1);
  for (std::int64_t power = 1;; power *= 10) {
    for (std::int64_t factor : {1, 2, 5}) {
      const std::int64_t step = factor * power;
      const std::int64_t steps = (highest + step - 1) / step;
      if (steps <= mostSteps) return {step, steps * step};
    }
  }
}

std::string ShortPeriodLabel(const Period& period, PeriodLength length) {
  const CivilTime start = CivilAt(period.start.utc, period.start.offsetSeconds);
  char text[32];
  if (length == PeriodLength::Month) {
    std::snprintf(text, sizeof text, "%04d-%02d", start.year, start.month);
  } else {
    std::snprintf(text, sizeof text, "%d/%d", start.month, start.day);
  }
  return text;
}

std::vector<SalesBar> SalesBarsOf(const UnitReport& unit, PeriodLength length) {
  return BarsOf(unit.periods, length, [](const PeriodReport& period) { return period.readings > 0; });
}

std::vector<SalesBar> SalesBarsOf(const FleetReport& fleet, PeriodLength length) {
  return BarsOf(fleet.periods, length, [](const FleetPeriod& period) { return period.units > 0; });
}

std::vector<CoinPoint> CoinPointsOf(const UnitReport& unit, int tube) {
  std::vector<CoinPoint> points;
  for (const PeriodReport& period : unit.periods) {
    CoinPoint point;
    if (period.tubes) {
      const TubeFigures& figures = (*period.tubes)[static_cast<std::size_t>(tube - 1)];
      point.lowest = figures.lowest;
      point.reference = figures.reference;
    } else if (!points.empty()) {
      // The previous reference is carried on so the dashed line does not drop; before the first
      // reading it stays 0.
      point.reference = points.back().reference;
    }
    points.push_back(point);
  }
  return points;
}

std::string SalesChartSvg(std::span<const SalesBar> bars, const std::string& title) {
  const Plot plot{kSalesWidth, kSalesHeight};
  std::int64_t highest = 0;
  std::vector<std::string> labels;
  for (const SalesBar& bar : bars) {
    labels.push_back(bar.label);
    if (!bar.yen) continue;
    std::int64_t sum = 0;
    // Negative yen count as 0 here and in the drawing below, so a stack cannot rise above the
    // axis.
    for (std::int64_t yen : *bar.yen) sum += std::max<std::int64_t>(yen, 0);
    highest = std::max(highest, sum);
  }
  const Axis axis = RoundAxis(highest, kMostSteps);
  std::string svg = SvgOpen(plot, title) + Axes(plot, axis, "円", labels);

  const double slot = (plot.Right() - plot.Left()) / static_cast<double>(std::max<std::size_t>(bars.size(), 1));
  // Bars take 70 % of their slot within limits: four bars have slots of 152 and would be 106.4
  // wide, so they are cut to 40; 31 bars come out about 13.7 wide.
  const double width = std::clamp(slot * 0.7, 0.5, kWidestBar);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double x = plot.X(i, bars.size()) - width / 2;
    if (!bars[i].yen) {
      // No readings: not zero sales, not known; a dashed outline says so.
      svg += Rect(x, plot.Bottom() - 12, width, 12,
                  "fill=\"none\" stroke=\"#000\" stroke-width=\"0.5\" stroke-dasharray=\"2 2\"");
      continue;
    }
    std::int64_t below = 0;
    for (std::size_t c = 0; c < kColumnCount; ++c) {
      const std::int64_t yen = std::max<std::int64_t>((*bars[i].yen)[c], 0);
      if (yen == 0) continue;
      // below is the yen already stacked: with 300 beneath and 200 here, the rectangle runs from
      // Y(500) down to Y(300).
      const double top = plot.Y(below + yen, axis);
      svg += Rect(x, top, width, plot.Y(below, axis) - top,
                  "fill=\"" + std::string(kColumnFills[c]) + "\" stroke=\"#000\" stroke-width=\"0.5\"");
      below += yen;
    }
  }

  // The legend on a line of its own under the title.
  double legendX = plot.Left();
  for (std::size_t c = 0; c < kColumnCount; ++c) {
    svg += Rect(legendX, 20, 10, 10, "fill=\"" + std::string(kColumnFills[c]) + "\" stroke=\"#000\" stroke-width=\"0.5\"");
    svg += LegendText(legendX + 14, 29, "コラム" + std::to_string(c + 1));
    legendX += 72;
  }
  svg += Rect(legendX, 20, 10, 10, "fill=\"none\" stroke=\"#000\" stroke-width=\"0.5\" stroke-dasharray=\"2 2\"");
  svg += LegendText(legendX + 14, 29, "読み取りなし");
  return svg + "</svg>";
}

// labels and points must be equally long: each list is spread over the plot by its own size, so
// otherwise labels would not stand under their points.
std::string CoinChartSvg(std::span<const std::string> labels, std::span<const CoinPoint> points,
                         const std::string& title) {
  const Plot plot{kCoinWidth, kCoinHeight};
  std::int64_t highest = 0;
  for (const CoinPoint& point : points) {
    // The reference is included so that its line still fits when the coins stayed below it.
    highest = std::max<std::int64_t>(highest, std::max(point.lowest.value_or(0), point.reference));
  }
  const Axis axis = RoundAxis(highest, kMostSteps);
  std::string svg = SvgOpen(plot, title) + Axes(plot, axis, "枚", labels);

  // The reference count: a dashed step line over every period.
  std::string reference;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double y = plot.Y(points[i].reference, axis);
    const double half = (plot.Right() - plot.Left()) / static_cast<double>(points.size()) / 2;
    // Two points per period, at the slot's left and right edges. Neighbouring slots share an edge,
    // so a changed reference shows as a vertical step.
    reference += Fixed(plot.X(i, points.size()) - half) + "," + Fixed(y) + " " +
                 Fixed(plot.X(i, points.size()) + half) + "," + Fixed(y) + " ";
  }
  if (!reference.empty()) {
    svg += "<polyline points=\"" + reference +
           "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"5 3\"/>";
  }
  // The fewest coins: a solid line broken where a period has no readings.
  std::string run;
  // Writes the line gathered so far and starts a new one; an empty run writes nothing, so several
  // periods without readings in a row are fine.
  auto flush = [&] {
    if (!run.empty()) svg += "<polyline points=\"" + run + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>";
    run.clear();
  };
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!points[i].lowest) {
      flush();
      continue;
    }
    const std::string x = Fixed(plot.X(i, points.size()));
    const std::string y = Fixed(plot.Y(*points[i].lowest, axis));
    run += x + "," + y + " ";
    // At 62 points a slot is 268 / 62, about 4.3 units, and a dot is 3.6 across, so neighbours do
    // not overlap.
    if (points.size() <= 62) svg += "<circle cx=\"" + x + "\" cy=\"" + y + "\" r=\"1.8\" fill=\"#000\"/>";
  }
  // A run that reaches the last period has not been written yet.
  flush();

  const double legendX = plot.Left() + 10;
  svg += "<line x1=\"" + Fixed(legendX) + "\" x2=\"" + Fixed(legendX + 18) +
         "\" y1=\"28\" y2=\"28\" stroke=\"#000\" stroke-width=\"1.5\"/>";
  svg += LegendText(legendX + 22, 31, "最少枚数");
  svg += "<line x1=\"" + Fixed(legendX + 90) + "\" x2=\"" + Fixed(legendX + 108) +
         "\" y1=\"28\" y2=\"28\" stroke=\"#000\" stroke-dasharray=\"5 3\"/>";
  svg += LegendText(legendX + 112, 31, "基準枚数");
  return svg + "</svg>";
}

}  // namespace rivo::report
