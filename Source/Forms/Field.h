#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <optional>
#include <vector>

class CForm;
class QBoxLayout;
class QLabel;
class QWidget;

/// One control of a form with its label and its rules. A kind of control derives from it: it writes the user's edits
/// into its variable at once and calls Edited, and follows the variable in Load.
class CField
{
    Q_DECLARE_TR_FUNCTIONS(CField)

public:
    using Condition = std::function<bool()>;
    using Hook = std::function<void()>;

    /// How much of the room on its line a control takes.
    enum class Extent { Natural, Short, Full };

    CField(QWidget* widget, Extent extent);
    virtual ~CField();

    /// Rules are asked again after every edit. Disabled and hidden controls aren't validated.
    CField& EnabledWhen(Condition condition);
    CField& EnabledWhen(const bool& flag);
    CField& VisibleWhen(Condition condition);
    CField& VisibleWhen(const bool& flag);
    CField& EnabledWhen(const bool&&) = delete;
    CField& VisibleWhen(const bool&&) = delete;
    CField& Disabled();
    CField& Hidden();

    /// Runs after the user has changed this control, or one inside it; never for a value set by code.
    CField& OnChange(Hook hook);
    /// Runs whenever the form follows its variables: the place to update a custom widget.
    CField& OnRefresh(Hook hook);
    /// The page can't be left, nor the dialog accepted, unless the condition holds.
    CField& Require(Condition condition, const QString& message);
    /// For a control that only chooses what is shown: using it doesn't mark the page modified.
    CField& ViewOnly();

    /// A text behind the control, such as a unit.
    CField& Suffix(const QString& text);
    /// The name of a control without a label, for screen readers and tests.
    CField& Named(const QString& name);
    /// A label that depends on other values.
    CField& LabelFrom(std::function<QString()> text);

    /// Makes a signal of a custom widget count as the user's edit.
    template <class Sender, class Signal>
    CField& EditedOn(Sender* sender, Signal signal)
    {
        On(sender, signal, [this] { Edited(); });
        return *this;
    }

    QWidget& Widget() const { return *m_widget; }

    /// Reports an edit by the user: runs the hooks, marks the page modified and refreshes the form.
    void Edited();
    /// Enables the sheet's Apply button.
    void SetModified();
    /// Lets every control of the form follow its variable and its rules. Happens by itself after an edit, a button's
    /// action and a change of page.
    void Refresh();
    /// As Refresh, and also drops typed texts that no variable took.
    void Reload();
    /// Shows the message and puts the focus on this control. Returns false, for `return field.Refuse(...)`.
    bool Refuse(const QString& message, const QString& title = {});

protected:
    /// Shows the variable's value if it is not the one last seen, or if `always` is set.
    virtual void Load(bool always);
    /// Why the control's content can't be accepted.
    virtual std::optional<QString> Problem() const;
    virtual void ShowState(bool enabled, bool visible);
    /// Brings the control into view, for one that lies on a tab.
    virtual void Reveal();

    /// Connects a signal for as long as the field lives.
    template <class Sender, class Signal, class Slot>
    void On(Sender* sender, Signal signal, Slot slot)
    {
        QObject::connect(sender, signal, &m_connections, std::move(slot));
    }

private:
    friend class CForm;

    virtual void Start();
    virtual void Update(bool enabled, bool visible, bool reload);
    virtual bool Verify();
    /// What only the outermost form of a page or dialog answers.
    virtual bool IsStarted() const;
    virtual void OnModified();

    CField& Root();
    void RefreshRoot(bool reload);

    QWidget* m_widget;
    Extent m_extent;
    CField* m_parent = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_suffix = nullptr;
    QBoxLayout* m_cell = nullptr;
    std::vector<Condition> m_enabledWhen;
    std::vector<Condition> m_visibleWhen;
    std::vector<Hook> m_onChange;
    std::vector<Hook> m_onRefresh;
    std::vector<std::pair<Condition, QString>> m_requirements;
    bool m_viewOnly = false;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_refreshing = false;
    QObject m_connections;
};

/// A label without its mnemonic mark and its closing colon.
QString PlainLabel(const QString& label);
