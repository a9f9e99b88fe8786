/*
 * Has a separate python3 process parse a CSV file, and waits for the rows it prints.
 */
#include "Support/PythonCsv.h"

#include <QProcess>

QString ReadCsvWithPython(const QString& file, char separator, const QString& encoding)
{
    QProcess python;
    // The arguments reach Python without a shell, so no path or separator needs quoting;
    // newline='' leaves line breaks to the csv module.
    python.start("python3", {"-c",
                             "import csv, sys\n"
                             "with open(sys.argv[1], newline='', encoding=sys.argv[3]) as f:\n"
                             "    for row in csv.reader(f, delimiter=sys.argv[2]):\n"
                             "        print('|'.join(row))\n",
                             file, QString(separator), encoding});
    python.waitForFinished();
    const QByteArray said = python.readAllStandardOutput() + python.readAllStandardError();
    return encoding == "latin-1" ? QString::fromLatin1(said) : QString::fromUtf8(said);
}
