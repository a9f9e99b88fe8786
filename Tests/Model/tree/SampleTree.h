/*
 * Gives the tree tests a small project to work on. CSampleProject sets up a top node, two resource
 * lists and an undo manager, and tests hang CSampleNode children below the top node. A node keeps
 * a picture reference, so saving, loading and undoing nodes also exercises the resources behind
 * them.
 */
#pragma once

#include "Support/Test.h"

#include "Dll/PlavExLib/TArchive.h"
#include "PlavEx/project/ProjectFile.h"
#include "PlavEx/tree/EditSourceMap.h"
#include "PlavEx/tree/EditViewMap.h"
#include "PlavEx/tree/HstyRoot.h"
#include "PlavEx/tree/UndoManager.h"
#include "PlavEx/tree/UndoScope.h"
#include "Support/MessageLog.h"

/// The simplest node that has children and uses a resource.
class CSampleNode : public CHstyNode
{
public:
    explicit CSampleNode(CHstyRoot* owner) : CHstyNode(owner), picture(owner) {}

    // Returns the child, not this node, so calls chain downwards: Add("a").Add("b") gives "a(b)".
    // The reference is good only while the tree keeps the child.
    CSampleNode& Add(const QString& name)
    {
        const auto child = MakeNode<CSampleNode>(GetOwner());
        child->SetName(name);
        AddChild(child);
        return *child;
    }
    /// The names below the node, as "a(b,c),d".
    QString Outline() const
    {
        QStringList names;
        for (const CSampleNode* child : Children<CSampleNode>())
            names << child->GetName() + (child->IsEmpty() ? "" : "(" + child->Outline() + ")");
        return names.join(',');
    }

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CSampleNode>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return CreateNew(owner); }
    QString GetTypeName() const override { return "Sample"; }
    TreeImage GetImageIndex() const override { return TreeImage::Page; }
    std::vector<TreeCommand> GetTreeMenuCommands() const override { return {}; }
    bool Serialize(CTArchive& ar) override
    {
        // The same statements store and load, so their order is the order in the file.
        CHstyNode::Serialize(ar);
        ar.Fields(picture);
        return true;
    }

    CResRef picture;
};

/// A project of sample nodes, with the two picture lists in their places.
class CSampleProject : public CHstyRoot
{
public:
    CSampleProject()
    {
        AddChild(MakeNode<CSampleNode>(this));
        // Null children fill the places up to the picture list, whose child index must equal
        // ResourceType::Pictures. The view list takes the next one.
        while (GetChildCount() < int(ResourceType::Pictures))
            AddChild(nullptr);
        AddChild(MakeNode<CEditSourceMapList>(this));
        AddChild(MakeNode<CEditViewMapList>(this));
        CreateUndoManager();
    }

    // The cast isn't checked: it relies on the constructor making child 0 a sample node.
    CSampleNode& Top() const { return static_cast<CSampleNode&>(*GetChildAt(0)); }
    CSampleNode& At(int index) const { return *Top().Children<CSampleNode>().at(size_t(index)); }
    CResList& Pictures() const { return *GetResList(ResourceType::Pictures); }
    CUndoManager& History() const { return *GetUndoManager(); }
    // Equal colours make equal pictures, so a second call shares the entry of the first while that
    // is still held.
    CResRef RefPlain(QColor color)
    {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(color);
        return RefPicture(ResourceType::Pictures, picture);
    }
    bool Load(const QByteArray& file, uint32_t version = kSchemaVersion)
    {
        return CProjectFile::Load(*this, file, version);
    }
};
