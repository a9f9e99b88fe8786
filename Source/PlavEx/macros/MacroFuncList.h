#pragma once

#include "PlavEx/macros/MacroFunc.h"

/// The macro functions of a project. An image calls one by its index in this list.
class CMacroFuncList : public CHstyNode
{
    Q_DECLARE_TR_FUNCTIONS(CMacroFuncList)

public:
    using CHstyNode::CHstyNode;

    /// The index of the first function of exactly that name, or kNoIndex.
    int FindFunction(const QString& name) const;
    /// The panel library of all functions, which is empty for an empty list; nothing, and why, when it can't be built.
    std::optional<QByteArray> BuildDownloadCode(QString& message) const;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CMacroFuncList>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* owner) const override { return MakeNode<CMacroFunc>(owner); }
    QString GetTypeName() const override { return QStringLiteral("MacroFuncList"); }
    TreeImage GetImageIndex() const override { return TreeImage::MacroList; }
    bool HasChildItems() const override { return true; }
    std::vector<TreeCommand> GetTreeMenuCommands() const override;
    bool OnTreeCommand(TreeCommand command) override;

private:
    QString GetFreeName() const;
    void AddFunction(const CHstyPtr<CMacroFunc>& function, const QString& verb);
};
