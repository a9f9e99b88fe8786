#pragma once

#include "PlavEx/project/PicList.h"

// The six lists of pages that a project has.

/// A list of screens.
class CScreenList : public CPicList
{
public:
    using CPicList::CPicList;

    CHstyPtr<> CreateChild(CHstyRoot* owner) const override;
};

/// The screens that the engineer draws, and the global screen.
class CUserScreenList : public CScreenList
{
public:
    explicit CUserScreenList(CHstyRoot* owner) : CScreenList(owner, kUserPageNumbers) {}

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CUserScreenList>(owner); }
    QString GetTypeName() const override { return QStringLiteral("UserScreenList"); }
};

/// The screens that come with the panel model, and the common screen.
class CSysScreenList : public CScreenList
{
public:
    explicit CSysScreenList(CHstyRoot* owner) : CScreenList(owner, kSystemPageNumbers) {}

    bool IsNumberFree(int number) const override;
    /// Hidden screens aren't pages of the image: their parts go to the context, for the common screen.
    void CollectForDownload(CHstyRefList& list, CDownContext& context) override;
    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CSysScreenList>(owner); }
    QString GetTypeName() const override { return QStringLiteral("SysScreenList"); }
};

/// A list of windows.
class CWindowList : public CPicList
{
public:
    using CPicList::CPicList;

    CHstyPtr<> CreateChild(CHstyRoot* owner) const override;
};

/// The windows that the engineer draws.
class CUserWindowList : public CWindowList
{
public:
    explicit CUserWindowList(CHstyRoot* owner) : CWindowList(owner, kUserPageNumbers) {}

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CUserWindowList>(owner); }
    QString GetTypeName() const override { return QStringLiteral("UserWindowList"); }
};

/// The windows that come with the panel model, such as its keypads.
class CSysWindowList : public CWindowList
{
public:
    explicit CSysWindowList(CHstyRoot* owner) : CWindowList(owner, kSystemPageNumbers) {}

    /// Only those that an action leads to.
    void CollectForDownload(CHstyRefList& list, CDownContext& context) override;
    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CSysWindowList>(owner); }
    QString GetTypeName() const override { return QStringLiteral("SysWindowList"); }
};

/// A list of windows that open themselves.
class CBackWindowList : public CWindowList
{
public:
    using CWindowList::CWindowList;

    QString GetTypeName() const override { return QStringLiteral("BackWindowList"); }
};

/// The alarm windows.
class CAlarmWindowList : public CBackWindowList
{
public:
    explicit CAlarmWindowList(CHstyRoot* owner) : CBackWindowList(owner, kAlarmWindowNumbers) {}

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CAlarmWindowList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override;
};

/// The print windows.
class CPrintWindowList : public CBackWindowList
{
public:
    explicit CPrintWindowList(CHstyRoot* owner) : CBackWindowList(owner, kPrintWindowNumbers) {}

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CPrintWindowList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override;
};
