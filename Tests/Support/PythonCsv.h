#pragma once

#include <QString>

/// The rows of a CSV file as Python's csv module reads them, a line of fields joined by '|' for each; what Python
/// says of a file it can't read comes after them.
QString ReadCsvWithPython(const QString& file, char separator = ',', const QString& encoding = "utf-8");
