#pragma once

#include "PlavEx/transfer/resources/HstyDownRes.h"
#include "PlavEx/tree/ResList.h"
#include "PlavEx/tree/ResRef.h"

class CHstyMap;

/// A picture of the project in the panel's own pixel format.
class CHstyDownMap : public CHstyDownRes
{
public:
    explicit CHstyDownMap(CHstyRoot* owner) : CHstyDownRes(owner), m_picture(owner) {}
    CHstyDownMap(CHstyRoot* owner, CResRef picture) : CHstyDownRes(owner), m_picture(std::move(picture)) {}

    const CResRef& GetPicture() const { return m_picture; }
    /// The picture that it was made from; for a view, the view's source.
    CHstyMap* GetSourceMap() const;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyDownMap>(owner); }
    QString GetTypeName() const override { return QStringLiteral("DownMap"); }
    bool IsSameAs(const CHsty& other) const override;
    size_t SameHash() const override { return m_picture.SameHash(); }
    bool Serialize(CTArchive& ar) override;
    bool WriteBody(CTArchive& ar, CDownContext& context) override;

protected:
    CDownData RenderData(const CPanel& panel) const override;

private:
    CResRef m_picture;
};

/// The pictures that a project's parts need on the panel.
class CHstyDownMapList : public CDownResList
{
public:
    using CDownResList::CDownResList;

    /// The index of the picture's download map, which is added when there is none.
    int AddMap(const CResRef& picture) { return AddResource(MakeNode<CHstyDownMap>(GetOwner(), picture)); }

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CHstyDownMapList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CHstyDownMap>(owner); }
    QString GetTypeName() const override { return QStringLiteral("DownMapList"); }
};
