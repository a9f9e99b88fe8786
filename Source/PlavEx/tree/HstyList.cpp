/*
 * Keeps an ordered array of shared children, in which entries may be null, and carries loading,
 * saving, stamping and XML export down the tree. Adding, replacing and removing children follow
 * one order: RecordState() while the array is still the old one, then the change, then Disown()
 * and Adopt(), so that observers find the new array. A snapshot shares the child objects instead
 * of cloning them. Undo and redo therefore swap arrays in Assign(), after which OnStateChanged()
 * works out which children came and went.
 */
#include "PlavEx/tree/HstyList.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/tree/CatalogLoader.h"
#include "PlavEx/tree/HstyRoot.h"

#include <QSet>
#include <QXmlStreamWriter>

namespace {

/// The nodes of `entries` that aren't among `others`.
CHstyRefList EntriesMissingFrom(const CHstyRefList& entries, const CHstyRefList& others)
{
    // Null counts as known from the start, so empty entries never get into the result.
    QSet<const CHsty*> known{nullptr};
    for (const CHstyPtr<>& other : others)
        known.insert(other.get());
    CHstyRefList missing;
    std::ranges::copy_if(entries, std::back_inserter(missing),
                         [&known](const CHstyPtr<>& entry) { return !known.contains(entry.get()); });
    return missing;
}

void CallOnEntries(const CHstyRefList& entries, void (CHsty::*function)())
{
    for (const CHstyPtr<>& entry : entries) {
        if (entry)
            (entry.get()->*function)();
    }
}

} // namespace

CHstyList::~CHstyList()
{
    // Children can outlive the list through other shares and must not point back to it. One that
    // has moved to another list keeps its new parent.
    for (const CHstyPtr<>& child : m_children) {
        if (child && child->GetParent() == this)
            child->SetParent(nullptr);
    }
}

CHsty* CHstyList::GetChildAt(int index) const
{
    CHsty* child = index >= 0 && index < GetChildCount() ? m_children[size_t(index)].get() : nullptr;
    if (child)
        child->EnsureLoaded();
    return child;
}

int CHstyList::IndexOfChild(const CHsty* child) const
{
    // A search for null can hit an empty entry, so the pointer is tested again below: null gives
    // kNoIndex in any case.
    const auto found = std::ranges::find(m_children, child, &CHstyPtr<>::get);
    return child && found != m_children.end() ? int(found - m_children.begin()) : kNoIndex;
}

void CHstyList::Adopt(CHsty* child)
{
    if (!child)
        return;
    child->SetParent(this);
    // Needs the parent set above, because the count travels up through the parents to this list
    // and those that hold it.
    child->NoteChange();
    if (GetOwner())
        GetOwner()->Notify(&CHstyObserver::OnChildAdded, *this, *child);
}

void CHstyList::Disown(CHsty* child)
{
    if (!child)
        return;
    // A child that moves to another list may have arrived there already.
    if (child->GetParent() == this)
        child->SetParent(nullptr);
    // The child may no longer lead up to this list, so the count is taken from the list itself.
    NoteChange();
    if (GetOwner())
        GetOwner()->Notify(&CHstyObserver::OnChildRemoved, *this, *child);
}

int CHstyList::AddChild(CHstyPtr<> child)
{
    return InsertChildAt(GetChildCount(), std::move(child));
}

int CHstyList::InsertChildAt(int index, CHstyPtr<> child)
{
    RecordState();
    ++m_entriesVersion;
    // The index may equal the child count, which appends. The pointer is read back from the new
    // entry because the argument has been moved from.
    Adopt(m_children.insert(m_children.begin() + index, std::move(child))->get());
    return index;
}

void CHstyList::SetChildAt(int index, CHstyPtr<> child)
{
    RecordState();
    ++m_entriesVersion;
    // Holds the replaced child until its observers have been told. Disown() runs before Adopt(),
    // so a child that is put back into its own place still ends up with this list as its parent.
    const CHstyPtr<> old = std::exchange(m_children[size_t(index)], child);
    Disown(old.get());
    Adopt(child.get());
}

void CHstyList::TrimEmptyEntries()
{
    // Only the end is trimmed, so the children that remain keep their indexes: A, null, B, null
    // becomes A, null, B.
    while (!IsEmpty() && !m_children.back()) {
        m_children.pop_back();
        ++m_entriesVersion;
    }
}

CHstyPtr<> CHstyList::RemoveChild(CHsty* child)
{
    const int index = IndexOfChild(child);
    if (index == kNoIndex)
        return nullptr;
    RecordState();
    // This share keeps the child alive when erase() gives up the list's own.
    CHstyPtr<> removed(child);
    ++m_entriesVersion;
    m_children.erase(m_children.begin() + index);
    Disown(child);
    return removed;
}

void CHstyList::RemoveAllChildren()
{
    if (IsEmpty())
        return;
    RecordState();
    ++m_entriesVersion;
    // The array is already empty when the first child is disowned, so an observer never sees a
    // half-cleared list.
    for (const CHstyPtr<>& child : std::exchange(m_children, {}))
        Disown(child.get());
}

bool CHstyList::MoveChild(CHsty* child, int index)
{
    const int from = IndexOfChild(child);
    if (from == kNoIndex || from == index)
        return false;
    RecordState();
    CHstyPtr<> moved(child);
    ++m_entriesVersion;
    m_children.erase(m_children.begin() + from);
    // The index counts in the array without the child: moving A from 0 to 2 in A, B, C gives B, C,
    // A.
    m_children.insert(m_children.begin() + index, std::move(moved));
    NoteChange();
    return true;
}

void CHstyList::AppendChildrenTo(CHstyRefList& list) const
{
    for (CHsty* child : Children())
        list.emplace_back(child);
}

void CHstyList::CollectForDownload(CHstyRefList& list, CDownContext& /*context*/)
{
    AppendChildrenTo(list);
}

void CHstyList::Assign(const CHsty& source)
{
    // Copies only the list's own fields, through the stored form. The children are shared further
    // down, and the cast there needs the source to be a list.
    CHsty::Assign(source);
    ++m_entriesVersion;
    const CHstyRefList old = std::exchange(m_children, CHstyRefList(static_cast<const CHstyList&>(source).m_children));
    for (const CHstyPtr<>& child : old) {
        // Children that are in both arrays lose their parent here and get it back in the second
        // loop.
        if (child && child->GetParent() == this)
            child->SetParent(nullptr);
    }
    // A snapshot shares the children of a live list, and leaves them theirs.
    for (const CHstyPtr<>& child : m_children) {
        if (child && !child->GetParent())
            child->SetParent(this);
    }
    NoteChange();
}

void CHstyList::OnStateChanged(const CHsty& previous, StateChange change)
{
    // In a committed change, the edits themselves have called Adopt() and Disown() already. Undo
    // and redo replace the whole array through Assign(), which tells no observer.
    if (change == StateChange::Commit)
        return;
    ++m_entriesVersion;
    const CHstyRefList& before = static_cast<const CHstyList&>(previous).m_children;
    for (const CHstyPtr<>& child : EntriesMissingFrom(before, m_children))
        Disown(child.get());
    for (const CHstyPtr<>& child : EntriesMissingFrom(m_children, before))
        Adopt(child.get());
}

bool CHstyList::IsSameAs(const CHsty& other) const
{
    const auto* list = dynamic_cast<const CHstyList*>(&other);
    return list && m_children == list->m_children && CHsty::IsSameAs(other);
}

bool CHstyList::IsModified() const
{
    return CHsty::IsModified() || std::ranges::any_of(GetChildArray(), [](const CHstyPtr<>& child) {
               return child && child->IsModified();
           });
}

void CHstyList::MarkSavedAll()
{
    MarkSaved();
    CallOnEntries(m_children, &CHsty::MarkSavedAll);
}

void CHstyList::ClearSavedStampAll()
{
    ClearSavedStamp();
    CallOnEntries(m_children, &CHsty::ClearSavedStampAll);
}

void CHstyList::ClearSecondStampAll()
{
    ClearSecondStamp();
    // Loading a resource may set its second stamp, so it must not happen afterwards.
    CallOnEntries(m_children, &CHsty::EnsureLoaded);
    CallOnEntries(m_children, &CHsty::ClearSecondStampAll);
}

bool CHstyList::SerializeDeep(CTArchive& ar)
{
    const CTArchive::CNesting nesting(ar);
    if (!Serialize(ar))
        return false;

    if (ar.IsStoring()) {
        const std::vector<CHsty*> children = Children();
        ar.Count(children.size());
        for (CHsty* child : children)
            child->SerializeDeep(ar);
        return true;
    }

    RemoveAllChildren();
    for (int left = ar.Count(0); left > 0; --left) {
        const CHstyPtr<> child = CreateChild(GetOwner());
        ar.Require(bool(child));
        // A child that holds no usable node, or that the list refuses, costs only itself: the loss
        // is noted and the next one is read. Damaged data raises an exception instead and ends the
        // whole load.
        if (!child->SerializeDeep(ar) || AddChild(child) == kNoIndex)
            ar.NoteLoss();
    }
    return true;
}

void CHstyList::WriteXml(QXmlStreamWriter& xml)
{
    CHsty::WriteXml(xml);
    xml.writeAttribute("ChildCount", QString::number(GetChildCount()));
    for (int i = 0; i < GetChildCount(); ++i) {
        if (CHsty* child = GetChildAt(i)) {
            // The index is part of the element's name, so gaps stay visible: the entries A, null,
            // B give names ending in 0 and 2, with a ChildCount of 3.
            xml.writeStartElement(child->GetTypeName() + QString::number(i));
            child->WriteXml(xml);
            xml.writeEndElement();
        }
    }
}

std::unique_ptr<CCatalogCell> CHstyList::BuildCatalogCell()
{
    std::unique_ptr<CCatalogCell> cell = CHsty::BuildCatalogCell();
    // An empty entry becomes a null cell, so that the indexes of cells and children agree when the
    // catalog is read back.
    for (const CHstyPtr<>& child : GetChildArray())
        cell->children.push_back(child ? child->BuildCatalogCell() : nullptr);
    return cell;
}

bool CHstyList::LoadFromCatalog(CCatalogLoader& loader, const CCatalogCell& cell)
{
    // The children are loaded whatever became of the list's own record: a fixed list stays in the project either way.
    const bool loaded = CHsty::LoadFromCatalog(loader, cell);
    for (int i = 0; i < int(cell.children.size()); ++i) {
        const CCatalogCell* childCell = cell.GetChildAt(i);
        if (!childCell) {
            // The catalog's gap is repeated as an empty entry, so that the children behind it keep
            // their places.
            AddChild(nullptr);
            continue;
        }
        const CHstyPtr<> child = CreateChild(GetOwner());
        if (child && child->LoadFromCatalog(loader, *childCell)) {
            if (AddChild(child) == kNoIndex)
                loader.NoteFailure(CCatalogLoader::GetValidationError());
        } else if (KeepsIndexes()) {
            // An empty entry stands in for the child that failed. In a list that doesn't keep
            // indexes the later children move up instead: when entry 1 of three is lost, entry 2
            // becomes entry 1.
            AddChild(nullptr);
        }
    }
    return loaded;
}

void CHstyList::SaveToBlockFile(CBlockFile& file, SerialContext context)
{
    CHsty::SaveToBlockFile(file, context);
    // Runs over a copy with shares of its own, so the loop stays valid even if saving a child
    // changes the array.
    for (const CHstyPtr<>& child : CHstyRefList(GetChildArray())) {
        if (child)
            child->SaveToBlockFile(file, context);
    }
}
