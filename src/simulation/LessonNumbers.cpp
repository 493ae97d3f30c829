/*
 * Writes the lesson's numbers with the decimal separator that the window's dictionary names.
 * Separator is the only place the dictionary is read, and it caches the answer per dictionary
 * load. Comma, Number and Typed all go through it, so every number agrees.
 */
#include "simulation/LessonNumbers.h"

#include "localization/DecimalSeparator.h"
#include "simulation/Measloc.h"
#include "widgets/NumLabText.h"

#include <cstdio>

TLessonNumbers::TLessonNumbers(const TFrmMeasLoc& window) : w(window) {}

QChar TLessonNumbers::Separator() const {
    const std::uint64_t load = w.DictionaryLoad();
    // lookedUpFor starts at the highest value, so the first call normally looks the key up. After
    // that, only a new dictionary load does.
    if (load != lookedUpFor) {
        lookedUpFor = load;
        const QString key = QLatin1String(TDecimalSeparator::Key);
        const QString text = w.Translate(key);
        // A missing key answers with the key itself.
        const std::optional<char> named = TDecimalSeparator::Parse(text.toStdString());
        // The warning is printed only when the text differs from the key, so a dictionary without
        // the key stays quiet. Because the lookup is cached, the warning comes at most once per
        // load.
        if (!named && text != key)
            std::fprintf(stderr,
                         "centrova: the dictionary's \"%s\" is \"%s\", neither \",\" nor \".\": "
                         "numbers keep the point\n",
                         TDecimalSeparator::Key, text.left(40).toLocal8Bit().constData());
        separator = named.value_or(TDecimalSeparator::Point);
    }
    return QLatin1Char(separator);
}

QString TLessonNumbers::Number(double value) const {
    TNumLabFormat f;
    f.Value = value;
    f.DisplayType = dtFixP;
    f.Precision = 2;
    f.Comma = Comma();
    // Fixed point with two decimals and the dictionary's separator. A value for which
    // NumLabValueText gives no text is shown as an asterisk.
    return QString::fromStdString(NumLabValueText(f).value_or("*"));
}

QString TLessonNumbers::Typed(const QString& typed) const {
    QString out = typed;
    const QChar sep = Separator();
    for (QChar& c : out)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = sep;
    return out;
}
