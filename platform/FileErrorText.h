#pragma once

#include <QString>

// The words in which the program says why a file could not be read or
// written. Causes are the end of a sentence ("No space left on device",
// "it is a FIFO, not a regular file"); the user's message puts the file
// before them.

// The system's text for an errno value, in English whatever the locale, as
// every other text of the program is.
QString SystemErrorText(int Error);
// Why a file of this st_mode is neither read nor replaced: reading a FIFO
// waits for a writer, a device or socket is no document.
QString NotRegularFileText(unsigned Mode);
// "Cannot read "<file>": <cause>." and its twin for writing.
QString CannotReadText(const QString& FileName, const QString& Cause);
QString CannotWriteText(const QString& FileName, const QString& Cause);
