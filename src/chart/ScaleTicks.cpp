/*
 * Plans where the ticks of an axis scale fall and what each long tick says, with no drawing
 * involved. PlanScaleTicks sends logarithmic settings to PlanLogTicks and all others to
 * PlanLinearTicks; a log range that is under a decade or has a non-positive end is handed on to
 * the linear planner. The linear planner takes a 1, 2 or 5 times power-of-ten step from
 * LinearTickSpacing and walks the short ticks and then the long ones. Both planners label ticks
 * through TickLabelText, which uses the decimal rules, number formatting, user items and inscripts
 * below. Each loop is capped at MaxTicksPerPaint, and TTickProgress ends it once a step no longer
 * moves the value.
 */
#include "chart/ScaleTicks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double Log10Of2 = 0.30102999566398119521;
constexpr double Log10Of5 = 0.69897000433601880479;
// Relative slack that lets a decade or multiple lying just past a range end by rounding still
// count as inside it.
constexpr double LogTolerance = 0.999999999;

std::string toChars(double v, std::chars_format format, int precision) {
    // Wide enough for any double in fixed notation with 12 decimals.
    std::array<char, 400> buffer{};
    const auto [end, ec] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, format, precision);
    // A failed conversion yields an empty string, which later reads as no label.
    return ec == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string cut14(std::string text) {
    if (text.size() > 14) {
        text.resize(14);
    }
    return text;
}

// Brings F onto the first multiple of D not below L (in the range's direction), allowing a
// thousandth of D. F starts within two steps of that place, so a few steps suffice; the bound
// also ends the loop when D is too small to move F at all.
double alignFirst(double first, double low, double d, int s) {
    // Eight steps cover the two-step start plus rounding; a d too small to change first exits
    // through the bound.
    for (int i = 0; i < 8 && s * (low - first) > 0.001 * std::fabs(d); ++i) {
        first += d;
    }
    return first;
}

} // namespace

// Example: 0..100 with minTicks 3 gives 100/3 = 33.3, g = 1.523, h = 0.523, which lies between
// log10 2 and log10 5, so the distance is 2 * 10 = 20 with 4 short intervals. First starts at -20
// and is moved to 0.
TLinearTickSpacing LinearTickSpacing(double low, double high, int minTicks) {
    TLinearTickSpacing t;
    // Distance stays 0 here, and PlanLinearTicks returns no ticks for that.
    if (high == low || !std::isfinite(low) || !std::isfinite(high)) {
        t.First = low;
        return t;
    }
    const int s = low < high ? 1 : -1;
    if (minTicks == 0) {
        // Every integer. A reversed range steps downward from just above its start, the
        // mirror image of a rising one, so its ticks run toward the end of the range.
        t.Distance = s;
        // Example: low 2.5 rising starts at 1 and steps to 3; low 2.5 falling starts at 3 and
        // steps to 2.
        t.First = alignFirst(std::trunc(low) - s, low, t.Distance, s);
        // One short interval per integer over wide ranges means no short ticks between integers.
        t.ShortIntervals = std::fabs(high - low) > 10 ? 1 : 5;
        return t;
    }
    double g = std::log10(std::fabs(high - low) / minTicks);
    double h = g - std::trunc(g);
    // Snaps a g that rounding left a hair off an integer, so that 0.1 is taken as exactly 10^-1.
    if (std::fabs(h) < 1e-10 || std::fabs(h) > 0.9999999999) {
        g = std::nearbyint(g);
        h = 0;
    }
    // Lowers a negative g by one and lifts h into 0..1, so trunc acts as floor. Example: 1/3 gives
    // g = -0.477, which becomes -1.477 with h = 0.523, so p = 0.1 and the distance is 0.2.
    if (g < 0 && h != 0) {
        g -= 1;
    }
    if (h < 0) {
        h += 1;
    }
    const double p = std::pow(10.0, std::trunc(g));
    if (h < Log10Of2 + 1e-10) {
        t.Distance = p;
        t.ShortIntervals = 5;
    } else if (h < Log10Of5 + 1e-10) {
        t.Distance = 2 * p;
        t.ShortIntervals = 4;
    } else {
        t.Distance = 5 * p;
        t.ShortIntervals = 5;
    }
    t.Distance *= s;
    // Starts one step below the truncated multiple so that alignFirst only has to move forward.
    t.First = alignFirst((std::trunc(low / t.Distance) - 1) * t.Distance, low, t.Distance, s);
    return t;
}

// DecPlaces of -1 or more is used as given; lower values choose from the range size. Example: r =
// 5 gives ln 5 / 2.5 = 0.64, which rounds to 1, so 1 decimal; r = 0.01 gives 4 decimals.
int EffectiveDecimals(int decPlaces, double low, double high) {
    if (decPlaces >= -1) {
        return decPlaces;
    }
    const double r = std::fabs(high - low);
    if (r >= 1000000 || r <= 0.0001) {
        return -1;
    }
    if (r >= 100) {
        return 0;
    }
    return 2 - static_cast<int>(std::nearbyint(std::log(r) / 2.5));
}

// Only -2 is automatic here, so -3 passes through unchanged. Example: lo = 0.01 gives 1 + 2 = 3
// decimals.
int EffectiveDecimalsLog(int decPlaces, double low, double high) {
    if (decPlaces != -2) {
        return decPlaces;
    }
    const double lo = std::fmin(low, high);
    const double hi = std::fmax(low, high);
    if (hi - lo >= 1000000 || hi - lo <= 0.0001) {
        return -1;
    }
    if (lo >= 1) {
        return 0;
    }
    // lo is positive on a logarithmic scale, so the logarithm is finite and small.
    return 1 - static_cast<int>(std::nearbyint(std::log10(std::fabs(lo))));
}

std::string FormatScaleNumber(double v, int decimals) {
    if (decimals >= 0) {
        return toChars(v, std::chars_format::fixed, decimals);
    }
    // " 1.5E+03": sign or blank, one digit, point, one digit, E, exponent sign, two digits.
    const std::string sci = toChars(std::fabs(v), std::chars_format::scientific, 1);
    const std::size_t e = sci.find('e');
    if (e == std::string::npos) {
        // No exponent marker, as with an infinite value or a failed conversion: the text is
        // returned as it is.
        return sci;
    }
    std::string text(1, v < 0 ? '-' : ' ');
    text.append(sci, 0, e);
    text.push_back('E');
    text.append(sci, e + 1, std::string::npos); // the exponent's sign and digits
    // Counts the exponent digits: "1.5e+03" gives 7 - 5 = 2, while a three-digit exponent gives 3.
    if (sci.size() - (e + 2) > 2) {
        text.assign(text.size(), '*');
    }
    return text;
}

std::string LinearTickLabel(double v, double low, double high, int decimals, int decPlaces) {
    std::string text;
    // A value tiny next to the range is written as zero, so rounding residue never shows as 1E-17
    // or -0.00.
    if (std::fabs(v / (high - low)) < 1e-14) {
        if (std::fabs(high - low) <= 100000) {
            text = FormatScaleNumber(0.0, decimals);
        } else {
            text = decimals != 0 ? "0.0" : "0";
        }
    } else {
        text = FormatScaleNumber(v, decimals);
    }
    text = cut14(text);
    // With DecPlaces 0, ticks that are not whole numbers keep an empty label.
    if (decPlaces == 0 && std::fabs(v - std::nearbyint(v)) > 1e-6) {
        text.clear();
    }
    return text;
}

std::string TickLabelText(double v, const TScaleTickSettings& s, const TTickLabelPlace& at) {
    std::string text;
    switch (s.LabelType) {
    case ftNoFigs:
        return text;
    case ftUserText:
        return UserTickItem(s.UserTickText, at.Ordinal);
    default: // numbers, and clock and date scales where they are written as numbers
        if (!at.Logarithmic) {
            text = LinearTickLabel(v, at.Low, at.High, at.Decimals, s.DecPlaces);
        } else if (at.Decimals == -3) {
            text = at.Decade ? std::to_string(at.Exponent) : std::string();
        } else {
            text = cut14(FormatScaleNumber(v, at.Decimals));
            // In automatic mode trailing zeros are trimmed from plain decimals: "0.500" becomes
            // "0.5" and "1.000" becomes "1".
            if (s.DecPlaces == -2 && text.find('.') != std::string::npos &&
                text.find_first_of("eE") == std::string::npos) {
                text.erase(text.find_last_not_of('0') + 1);
                if (!text.empty() && text.back() == '.') {
                    text.pop_back();
                }
            }
        }
        break;
    }
    // An empty label gets no inscript, so blanked ticks stay blank.
    if (!s.ScaleInscript.empty() && !text.empty()) {
        return ApplyInscript(s.ScaleInscript, text);
    }
    return text;
}

// Example: "a|b|c" gives "b" for k = 2 and "c" for k = 5; k of 1 or less gives "a".
std::string UserTickItem(const std::string& userTickText, int k) {
    std::size_t start = 0;
    for (int item = 1;; ++item) {
        const std::size_t bar = userTickText.find('|', start);
        if (item >= k || bar == std::string::npos) {
            return userTickText.substr(start, bar == std::string::npos ? std::string::npos
                                                                       : bar - start);
        }
        start = bar + 1;
    }
}

std::string ApplyInscript(const std::string& inscript, const std::string& text) {
    const std::size_t amp = inscript.find('&');
    if (amp == std::string::npos) {
        return inscript + text;
    }
    // Only the first "&" is replaced: "& m" with "5" gives "5 m".
    return inscript.substr(0, amp) + text + inscript.substr(amp + 1);
}

std::vector<TScaleTick> PlanLinearTicks(const TScaleTickSettings& s) {
    std::vector<TScaleTick> ticks;
    const double low = s.RangeLow;
    const double high = s.RangeHigh;
    TLinearTickSpacing sp = LinearTickSpacing(low, high, s.MinTicks);
    double d = sp.Distance;
    if (!(std::fabs(d) > 0) || !std::isfinite(d)) {
        return ticks;
    }
    // The +2 covers the long tick placed before the range start and the one at its end.
    double longCount = std::fabs(high - low) / std::fabs(d) + 2;
    if (longCount * sp.ShortIntervals > MaxTicksPerPaint && s.MinTicks == 0) {
        sp = LinearTickSpacing(low, high, 10);
        d = sp.Distance;
        longCount = std::fabs(high - low) / std::fabs(d) + 2;
    }
    const int dir = low < high ? 1 : -1;
    const double f = sp.First;
    const double shortStep = d / sp.ShortIntervals;
    // Short ticks are dropped when their number would pass the cap.
    const bool drawShort = s.ShortTicks && longCount * sp.ShortIntervals <= MaxTicksPerPaint;

    if (drawShort) {
        TTickProgress progress(dir);
        for (int k = 0; k < MaxTicksPerPaint; ++k) {
            // Starts one long step below First, so short ticks between the range start and the
            // first long tick are placed too; the check below filters out the ones before low.
            const double v = f - d + k * shortStep;
            if (dir * (v - high) > 0.001 * std::fabs(shortStep) || !progress.Moves(v)) {
                break;
            }
            if (dir * v >= dir * low) {
                ticks.push_back({v, false, true, true, false, {}, {}});
            }
        }
    }
    const int decimals = EffectiveDecimals(s.DecPlaces, low, high);
    int labelled = 0;
    TTickProgress progress(dir);
    for (int k = 0; k < MaxTicksPerPaint; ++k) {
        const double v = f + k * d;
        if (dir * (v - high) > 0.001 * std::fabs(d) || !progress.Moves(v)) {
            break;
        }
        // Listed only without short ticks, because the short loop already listed every position,
        // the long ones included.
        TScaleTick t{v, true, true, !drawShort, s.LabelType != ftNoFigs, {}, {}};
        if (t.Labelled) {
            // Ordinal counts labelled ticks from 1, so user text items match long ticks in order.
            t.Label = TickLabelText(v, s, {.Low = low, .High = high, .Decimals = decimals,
                                           .Ordinal = ++labelled});
        }
        ticks.push_back(std::move(t));
    }
    return ticks;
}

std::vector<TScaleTick> PlanLogTicks(const TScaleTickSettings& s) {
    const double lo = std::fmin(s.RangeLow, s.RangeHigh);
    const double hi = std::fmax(s.RangeLow, s.RangeHigh);
    // The ratio is taken in absolute value, so a falling range counts its decades the same way.
    const double decades = std::fabs(std::log10(s.RangeHigh / s.RangeLow));
    // Less than a decade, or an end that a logarithm cannot take: drawn as a linear scale.
    if (!(lo > 0) || !std::isfinite(hi) || !(decades >= 1)) {
        return PlanLinearTicks(s);
    }
    std::vector<TScaleTick> ticks;
    const int decimals = EffectiveDecimalsLog(s.DecPlaces, s.RangeLow, s.RangeHigh);
    // Example: 1..1000 spans 3 decades; MinTicks 4 > 3.5 adds multiples 2..9, with 2 and 5 as long
    // ticks.
    const bool multiples = s.MinTicks > decades + 0.5;
    int labelled = 0;

    auto place = [&](double v, bool isLong, bool isDecade, int exponent) {
        if (!(lo < v / LogTolerance && v * LogTolerance < hi)) {
            return;
        }
        // With ShortTicks off, short multiples are still pushed and count toward the cap, but are
        // neither drawn nor listed.
        TScaleTick t{v, isLong, isLong || s.ShortTicks, isLong || s.ShortTicks,
                     isLong && s.LabelType != ftNoFigs, {}, {}};
        if (t.Labelled) {
            t.Label = TickLabelText(v, s,
                                    {.Low = s.RangeLow,
                                     .High = s.RangeHigh,
                                     .Decimals = decimals,
                                     .Ordinal = ++labelled,
                                     .Logarithmic = true,
                                     .Decade = isDecade,
                                     .Exponent = exponent});
        }
        ticks.push_back(std::move(t));
    };

    // lo >= 1e-308 and hi <= 1.8e308, so the decades run over at most about 620 exponents.
    const int first = static_cast<int>(std::floor(std::log10(lo * LogTolerance)));
    // The size check runs once per decade, so the last decade may add up to nine ticks beyond the
    // cap.
    for (int e = first; e < first + 700 && ticks.size() < MaxTicksPerPaint; ++e) {
        const double base = std::pow(10.0, e);
        if (!(hi >= LogTolerance * base)) {
            break;
        }
        place(base, true, true, e);
        if (multiples) {
            for (int m = 2; m <= 9; ++m) {
                place(m * base, m == 2 || m == 5, false, e);
            }
        }
    }
    return ticks;
}

std::vector<TScaleTick> PlanScaleTicks(const TScaleTickSettings& settings) {
    return settings.Logarithmic ? PlanLogTicks(settings) : PlanLinearTicks(settings);
}
