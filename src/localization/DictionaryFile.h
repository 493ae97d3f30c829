#pragma once
// TDictionaryFile finds the dictionary a program reads at start-up: beside the executable,
// else in its data folder for the user's language, else the English one there. It finds the
// files in that order and gives them to the translation engine until one is taken.

#include <QString>
#include <QStringList>

class TTolkar2000;

class TDictionaryFile {
public:
    // The dictionary for an executable: "<path without extension>.itl" beside it, else
    // "<name>_<language>.itl" in the data folder for `localeName` (the region-specific name
    // first), else "<name>_en.itl" there. A candidate that is no regular file or cannot be
    // read is passed over. Empty when none of them can be read.
    static QString Find(const QString& executable, const QString& localeName);
    // Every file Find considers that can be read, in its order.
    static QStringList Candidates(const QString& executable, const QString& localeName);
    // Loads the first of the candidates the engine takes (one with too many entries is
    // refused, with a line on standard error, and the next is tried); its path, or empty
    // when none loads.
    static QString LoadFirst(TTolkar2000& engine, const QString& executable,
                             const QString& localeName);
    // Where an executable's shared data lies: "<exe dir>/../share/<name>".
    static QString DataFolderOf(const QString& executable);
};
