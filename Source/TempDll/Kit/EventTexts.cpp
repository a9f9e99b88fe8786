/*
 * Gathers the texts of an event list in event order and measures the widest of them in pixels.
 */
#include "TempDll/Kit/EventTexts.h"

#include "PlavEx/parts/actions/data/UnitActArray.h"

#include <QFontMetrics>

QStringList EventTexts(const CUnitActArray& texts)
{
    QStringList all;
    for (int event = 0; event < texts.GetCount(); ++event) {
        // Two events with three languages each give six entries, so an index in the result isn't
        // an event number.
        const QStringList languages = texts.GetElementTexts(event).value_or(QStringList());
        all << (languages.isEmpty() ? QStringList{texts.GetElementText(event).value_or(QString())} : languages);
    }
    return all;
}

int WidestText(const QStringList& texts, const FontRecord& font)
{
    const QFontMetrics metrics(font.ToQFont());
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}
