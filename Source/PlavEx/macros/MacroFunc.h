#pragma once

#include "PlavEx/tree/HstyNode.h"

/// A named piece of macro source text, which a password may protect.
class CMacroComFunc : public CHstyNode
{
    Q_DECLARE_TR_FUNCTIONS(CMacroComFunc)

public:
    static QString GetClipboardFormatName() { return QStringLiteral("MACRO_COPY_FLAG"); }

    using CHstyNode::CHstyNode;

    const QString& GetSource() const { return m_source; }
    void SetSource(const QString& source);

    bool IsProtected() const { return !m_passwordHash.isEmpty(); }
    /// Only a salted hash of the password is kept.
    void SetProtection(bool isProtected, const QString& password);
    /// Whether the entry opens the function; a wrong one is refused with a message.
    bool CheckPassword(const QString& entry) const;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CMacroComFunc>(owner); }
    CHstyPtr<> CreateChild(CHstyRoot* /*owner*/) const override { return nullptr; }
    QString GetTypeName() const override { return QStringLiteral("ComFunction"); }
    TreeImage GetImageIndex() const override { return TreeImage::CommonFunction; }
    std::vector<TreeCommand> GetTreeMenuCommands() const override;
    /// Encrypt goes to the editor, which asks for the password first.
    bool OnTreeCommand(TreeCommand command) override;
    bool ShowPropertyDialog() override;
    bool Activate() override;
    bool Serialize(CTArchive& ar) override;

private:
    void DeleteSelf(const QString& verb);

    QString m_source;
    QString m_passwordHash;
};

/// A macro function that the macro-call action can run by its name.
class CMacroFunc : public CMacroComFunc
{
public:
    using CMacroComFunc::CMacroComFunc;

    CHstyPtr<> CreateNew(CHstyRoot* owner) const override { return MakeNode<CMacroFunc>(owner); }
    QString GetTypeName() const override { return QStringLiteral("MacroFunction"); }
    TreeImage GetImageIndex() const override { return TreeImage::MacroFunction; }
};
