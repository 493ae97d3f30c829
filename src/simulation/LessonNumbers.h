#pragma once
// Numbers as the lesson's language writes them. The dictionary may name its decimal
// separator; the numeric labels, the tooltips, the screen-reader texts and the echo of a
// typed value all write their numbers through here, so that they agree.

#include <QChar>
#include <QString>

#include <cstdint>
#include <limits>

class TFrmMeasLoc;

class TLessonNumbers {
public:
    explicit TLessonNumbers(const TFrmMeasLoc& window);

    // The dictionary's decimal separator: "," or "." under the key "Decimal separator". A
    // dictionary without the key keeps the point; one with another text there keeps the
    // point too and says so once on standard error. Looked up again after every load.
    QChar Separator() const;
    bool Comma() const { return Separator() == QLatin1Char(','); }
    // A measure or a value with two decimals and the separator.
    QString Number(double value) const;
    // What the student typed (digits and a point or a comma), written with the separator.
    QString Typed(const QString& typed) const;

private:
    const TFrmMeasLoc& w;
    mutable std::uint64_t lookedUpFor = std::numeric_limits<std::uint64_t>::max();
    mutable char separator = '.';
};
