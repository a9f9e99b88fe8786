/*
 * Runs the cycle that keeps a form and its variables in step. An edit runs the change hooks from
 * the control up through its parents, marks the page modified and refreshes from the root, where
 * Update settles the rules, loads the value and runs the refresh hooks. Until the root has
 * started, edits and refreshes have no effect. Verify relies on the enabled and visible state that
 * the last Update left.
 */
#include "Forms/Field.h"

#include "Platform/Messages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>

CField::CField(QWidget* widget, Extent extent) : m_widget(widget), m_extent(extent) {}

CField::~CField() = default;

CField& CField::EnabledWhen(Condition condition)
{
    m_enabledWhen.push_back(std::move(condition));
    return *this;
}

CField& CField::EnabledWhen(const bool& flag)
{
    return EnabledWhen(Condition([&flag] { return flag; }));
}

CField& CField::VisibleWhen(Condition condition)
{
    m_visibleWhen.push_back(std::move(condition));
    return *this;
}

CField& CField::VisibleWhen(const bool& flag)
{
    return VisibleWhen(Condition([&flag] { return flag; }));
}

CField& CField::Disabled()
{
    return EnabledWhen(Condition([] { return false; }));
}

CField& CField::Hidden()
{
    return VisibleWhen(Condition([] { return false; }));
}

CField& CField::OnChange(Hook hook)
{
    m_onChange.push_back(std::move(hook));
    return *this;
}

CField& CField::OnRefresh(Hook hook)
{
    m_onRefresh.push_back(std::move(hook));
    return *this;
}

CField& CField::Require(Condition condition, const QString& message)
{
    m_requirements.emplace_back(std::move(condition), message);
    return *this;
}

CField& CField::ViewOnly()
{
    m_viewOnly = true;
    return *this;
}

CField& CField::Suffix(const QString& text)
{
    m_suffix = new QLabel(text);
    // m_cell starts as null, so the field must have been given its cell before this call.
    m_cell->insertWidget(1, m_suffix);
    return *this;
}

CField& CField::Named(const QString& name)
{
    m_widget->setAccessibleName(PlainLabel(name));
    return *this;
}

CField& CField::LabelFrom(std::function<QString()> text)
{
    return OnRefresh([this, text = std::move(text)] {
        if (m_label)
            m_label->setText(text());
        Named(text());
    });
}

void CField::Edited()
{
    // Setting a value during a refresh can fire the same signals as the user does, and these must
    // not count as edits.
    if (Root().m_refreshing || !Root().IsStarted())
        return;
    bool modifies = true;
    for (CField* field = this; field; field = field->m_parent) {
        modifies = modifies && !field->m_viewOnly;
        for (const Hook& hook : field->m_onChange)
            hook();
        // A view-only field still runs its own hooks, but its parents' hooks are skipped and the
        // page stays unmodified.
        if (!modifies)
            break;
    }
    if (modifies)
        SetModified();
    Refresh();
}

void CField::SetModified()
{
    Root().OnModified();
}

void CField::Refresh()
{
    RefreshRoot(false);
}

void CField::Reload()
{
    RefreshRoot(true);
}

bool CField::Refuse(const QString& message, const QString& title)
{
    // A control can take the focus only when everything around it is shown, so each level above is
    // revealed too.
    for (CField* field = this; field; field = field->m_parent)
        field->Reveal();
    ShowMessage({.text = message, .title = title});
    m_widget->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(m_widget))
        edit->selectAll();
    return false;
}

void CField::Load(bool) {}

std::optional<QString> CField::Problem() const
{
    return std::nullopt;
}

void CField::ShowState(bool enabled, bool visible)
{
    // A widget without a rule of its own is left alone, so a state set elsewhere isn't
    // overwritten.
    if (!m_enabledWhen.empty())
        m_widget->setEnabled(enabled);
    if (!m_visibleWhen.empty())
        m_widget->setVisible(visible);
}

void CField::Reveal() {}

void CField::Start() {}

void CField::Update(bool enabled, bool visible, bool reload)
{
    const auto holds = [](const Condition& condition) { return condition(); };
    // A disabled or hidden parent overrides the field's own rules, and several rules of one kind
    // must all hold.
    m_enabled = enabled && std::ranges::all_of(m_enabledWhen, holds);
    m_visible = visible && std::ranges::all_of(m_visibleWhen, holds);
    if (m_parent)
        ShowState(m_enabled, m_visible);
    for (QLabel* label : {m_label, m_suffix}) {
        if (label) {
            label->setEnabled(m_enabled);
            label->setVisible(m_visible);
        }
    }
    Load(reload);
    for (const Hook& hook : m_onRefresh)
        hook();
}

bool CField::Verify()
{
    if (!m_enabled || !m_visible)
        return true;
    if (const std::optional<QString> problem = Problem())
        return Refuse(*problem);
    // Conditions are asked in the order in which they were added, and only the first that fails is
    // reported.
    for (const auto& [condition, message] : m_requirements) {
        if (!condition())
            return Refuse(message);
    }
    return true;
}

bool CField::IsStarted() const
{
    return false;
}

void CField::OnModified() {}

CField& CField::Root()
{
    return m_parent ? m_parent->Root() : *this;
}

void CField::RefreshRoot(bool reload)
{
    CField& root = Root();
    if (root.m_refreshing || !root.IsStarted())
        return;
    // A hook that asks for a refresh meanwhile is turned away above, which prevents endless
    // recursion. The flag is reset on leaving the scope, also by an exception.
    const QScopedValueRollback refreshing(root.m_refreshing, true);
    root.Update(true, true, reload);
}

QString PlainLabel(const QString& label)
{
    // "&Kind:" becomes "Kind", and a doubled "&&" leaves one "&".
    static const QRegularExpression mnemonic("&(.)");
    static const QRegularExpression colon("[:：]\\s*$");
    return QString(label).replace(mnemonic, "\\1").remove(colon).trimmed();
}
