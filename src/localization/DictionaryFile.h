#pragma once
// TDictionaryFile finds the dictionary a program reads at start-up: beside the executable,
// else in its data folder for the user's language, else the English one there. It only
// finds the file; the translation engine reads it.

#include <QString>

class TDictionaryFile {
public:
    // The dictionary for an executable: "<path without extension>.itl" beside it, else
    // "<name>_<language>.itl" in the data folder for `localeName` (the region-specific name
    // first), else "<name>_en.itl" there. A candidate that is no regular file or cannot be
    // read is passed over. Empty when none of them can be read.
    static QString Find(const QString& executable, const QString& localeName);
    // Where an executable's shared data lies: "<exe dir>/../share/<name>".
    static QString DataFolderOf(const QString& executable);
};
