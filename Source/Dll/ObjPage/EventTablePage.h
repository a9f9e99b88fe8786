#pragma once

#include "Forms/FormPage.h"
#include "Forms/controls/ListEditor.h"
#include "PlavEx/parts/UnitActVar.h"

#include <functional>

/// One event of a list: the bit that is watched, its message, and the edge that records it where the list has edges.
struct EventRow
{
    std::unique_ptr<CUnitActVarRead> coil;
    QString text;
    /// The message in each language; empty for a message of one text.
    QStringList languageTexts;
    bool fallingEdge = false;

    /// What the list shows and a file gets: the first language's text, if there are any.
    QString DisplayText() const { return languageTexts.isEmpty() ? text : languageTexts.first(); }
    EventRow Copy() const;
};

/// The table of events of an event list or an export: add, batch add, modify, delete, and the exchange with CSV
/// files. It works on copies, which `write` receives when the page applies, and only when the user changed them.
class CEventTablePage : public CFormPage
{
    Q_DECLARE_TR_FUNCTIONS(CPageEvent)

public:
    struct Options
    {
        /// Whether each event has the edge that records it.
        bool withEdge = true;
        /// Whether "Support Unicode" can be changed; otherwise the texts are stored as they stand.
        bool editsUnicode = false;
        bool unicode = false;
        /// Told every message, and whether they are Unicode, once a message or the flag has changed.
        std::function<void(const QStringList& texts, bool unicode)> measure;
        std::function<bool(const std::vector<EventRow>& events, bool unicode)> write;
        /// Why the part can't keep so many events; empty for a count that it keeps.
        std::function<QString(const std::vector<EventRow>& events)> problem;
    };

    CEventTablePage(CUnitOwner& owner, std::vector<EventRow> events, Options options);

    const std::vector<EventRow>& Events() const { return m_events; }
    bool IsUnicode() const { return m_unicode; }

private:
    bool OnApply() override;
    QStringList Describe(const EventRow& event) const;
    /// The event from which Add and Batch Add copy: the selected one, or the last.
    int SourceRow() const;
    /// Copies of the source event after it, each `interval` addresses further than the one before.
    bool InsertCopies(int count, int interval);
    void AddTemplate();
    bool Modify(EventRow& event);
    bool Delete(int row);
    void Import();
    void Export();
    void Measure() const;

    CUnitOwner& m_owner;
    Options m_options;
    std::vector<EventRow> m_events;
    bool m_unicode;
    /// Whether the list is to be written at all: one that the user left alone stays as the part has it.
    bool m_changed = false;
    CListEditor<EventRow>* m_list = nullptr;
};
