/*
 * Checks the main frame's commands by setting two views of them against each other: tool sets
 * against menus, the context menu against the menu bar, shortcuts against their actions, and
 * transfer commands against the messages they give. Enabled states are read after
 * GetCommands().Update(), which brings them up to the current project and selection. The tests
 * that need a user mode take it from InUserMode, a base that stands before EditorTest; the others
 * run on the plain fixture.
 */
#include "EditorSupport/EditorTest.h"
#include "EditorSupport/InUserMode.h"

#include "Dll/PlavExLib/SourceOptionDat.h"
#include "PlavEx/catalogue/Panel.h"
#include "PlavEx/display/containers/UnitMoveAnimal.h"
#include "PlavEx/editing/CmdTool.h"
#include "PlavEx/editing/ViewCommands.h"
#include "PlavEx/editing/commands/InsertTools.h"
#include "PlavEx/parts/UnitFactory.h"
#include "PlavEx/parts/tracking/TrackerBase.h"
#include "PlavEx/project/NewProject.h"
#include "PlavEx/tree/UserMode.h"

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Bases are constructed in the order they are listed, so InUserMode comes before EditorTest and
// its m_frame. Swapped, the frame would be made before the mode's base.
class FrameTools : public InUserMode<1>, public EditorTest
{
protected:
    /// The tools of a set with the actions of its menu, in order.
    std::vector<std::pair<const InsertTool*, QAction*>> ToolActions(const ToolSet& set) const
    {
        // The pairs point into the set, which has to outlive them. The list stays empty if no menu
        // has the set's caption, and the caller checks for that.
        std::vector<std::pair<const InsertTool*, QAction*>> pairs;
        for (const QMenu* menu : m_frame.findChildren<QMenu*>()) {
            if (menu->title() != set.caption)
                continue;
            QList<QAction*> actions = menu->actions();
            // Separators have no tool. Once they are gone, the actions line up with the tools of
            // the groups laid end to end: after a group of two, the first tool of the next group
            // belongs to action 2.
            actions.removeIf([](const QAction* action) { return action->isSeparator(); });
            int index = 0;
            for (const auto& group : set.groups) {
                // A tool beyond the last action is paired with null rather than dropped, so the
                // test can report it as missing from the menu.
                for (const InsertTool& tool : group)
                    pairs.emplace_back(&tool, index < actions.size() ? actions.at(index++) : nullptr);
            }
        }
        return pairs;
    }
};

} // namespace

TEST_F(FrameTools, EveryEnabledToolMakesAPartAndEveryDisabledOneHasNothingToMakeItFrom)
{
    using Needs = InsertTool::Needs;
    // Series and model. The two RH20 models have no CAD support, the other two have it, so both
    // sides of the tools' needs are met.
    const std::pair<QString, QString> models[] = {
        {"RH20", "RH700"}, {"RH20", "RH430"}, {"RA20", "RA1010"}, {"PC", "PC1080"}};
    for (const auto& [series, model] : models) {
        // The reply is queued before the close, which may ask about the project left from the
        // round before.
        m_messages.answers = {Answer::No};
        ASSERT_TRUE(m_frame.CloseProject());
        m_frame.ShowProject(CreateProject({.series = series, .model = model, .name = "Tools"}));
        m_frame.GetCommands().Update();
        // Empties the log, so that the messages taken after a tool has run are that tool's own.
        m_messages.Take();
        const CPanel& panel = Project().GetPanel();
        // The file actions and the process orbit are offered on the models that store files.
        EXPECT_EQ(panel.SupportsCad(), series != "RH20") << qPrintable(model);

        int fromTemplates = 0;
        int fromFactory = 0;
        for (const ToolSet& set : ToolSet::All()) {
            const auto tools = ToolActions(set);
            ASSERT_FALSE(tools.empty()) << "no menu " << qPrintable(set.caption);
            for (const auto& [tool, action] : tools) {
                SCOPED_TRACE(qPrintable(model + " > " + set.caption + " > " + tool->name));
                ASSERT_TRUE(action && action->text() == tool->name);
                CCmdTool maker;
                maker.SetTool(tool);
                // The tool is run directly, not through its action, so a disabled one can be tried
                // as well.
                const CHstyPtr<CHstyUnit> node = maker.CreateUnit(Project());
                const QStringList messages = m_messages.Take();
                if (action->isEnabled()) {
                    // An assertion, because the node is dereferenced two lines further down.
                    ASSERT_TRUE(node) << qPrintable(messages.join('\n'));
                    EXPECT_TRUE(messages.isEmpty()) << qPrintable(messages.join('\n'));
                    EXPECT_TRUE(node->GetPart()->CreateTracker()) << "a click couldn't place it";
                    // The conditional picks one of the two counters and the increment applies to
                    // that one: a tool with an empty template path counts as made by the factory.
                    ++(tool->TemplatePath(Project()).isEmpty() ? fromFactory : fromTemplates);
                } else if ((tool->needs != Needs::Cad || panel.SupportsCad())
                           && (tool->needs != Needs::Pc || panel.IsPc())) {
                    // Reached for a disabled tool whose needs the panel meets. A CAD tool on RH700
                    // does not come here, since the panel already explains why it is disabled; on
                    // RA1010 it does, and then it must have neither a template nor a command, and
                    // must make nothing.
                    EXPECT_FALSE(node) << "the panel allows it, and there is something to make it from";
                    EXPECT_TRUE(tool->TemplatePath(Project()).isEmpty() && !tool->command);
                }
            }
        }
        // The loop would also pass if nearly all tools were disabled; these lower limits rule that
        // out for both sources.
        EXPECT_GT(fromTemplates, 10) << qPrintable(model);
        EXPECT_GT(fromFactory, 50) << qPrintable(model);
    }
}

TEST_F(FrameTools, APartWithoutAPropertyPageSaysSo)
{
    const UnitPtr chart = CUnitFactory::Instance().Create(TypeId::TimeChart, Project());
    EXPECT_FALSE(chart->ShowProperty(&m_frame));
    // The whole log is compared, so a second message would fail the test as well as a wrong one.
    EXPECT_EQ(m_messages.Take(), QStringList{chart->GetKindName() + " has no property page yet."});
}

namespace {

/// Keeps the messages with their kinds, and declines the questions.
class CMessageKinds : public CMessageService
{
public:
    // A message with more than an OK button counts as a question: it gets No and isn't recorded.
    // Thus `shown` holds just the plain messages, in the order they came.
    Answer Show(const Message& message) override
    {
        if (message.buttons != MessageButtons::Ok)
            return Answer::No;
        shown.push_back(message);
        return Answer::Ok;
    }

    std::vector<Message> shown;
};

} // namespace

using FrameCommands = EditorTest;

namespace {

/// The entries of the menu bar and its submenus, each with the number of places where it stands.
std::map<const QAction*, int> MenuBarEntries(const QMainWindow& frame)
{
    // An action reached through two menus has the count 2. The action that opens a submenu isn't
    // counted itself, and separators are left out.
    std::map<const QAction*, int> entries;
    // A std::function rather than auto, because the lambda calls itself for submenus.
    const std::function<void(const QWidget&)> walk = [&](const QWidget& menu) {
        for (const QAction* action : menu.actions()) {
            if (action->menu())
                walk(*action->menu());
            else if (!action->isSeparator())
                ++entries[action];
        }
    };
    walk(*frame.menuBar());
    return entries;
}

/// What the view's context menu may offer for a selection.
constexpr Command kOfTheSelection[] = {
    Command::AnimateProperty, Command::Cut,        Command::Copy,        Command::Delete,
    Command::BatchCopy,       Command::Group,      Command::GroupAnimal, Command::Ungroup,
    Command::MoveTop,         Command::MoveBottom, Command::Lock,        Command::Unlock,
    Command::UnlockAll,       Command::Global,     Command::Local,       Command::SavePart,
    Command::Template,        Command::System,     Command::User,        Command::Advance,
    Command::Optimize,
};

// Runs in mode 2, since Template, System, User, Advance and Optimize are expected in the menu bar
// here and stand in no menu of the plain fixture.
class Menus : public InUserMode<2>, public EditorTest
{};

} // namespace

TEST_F(Menus, TheMenuBarHoldsWhatTheContextMenuOffersOnceAndEnablesItAlike)
{
    const std::map<const QAction*, int> entries = MenuBarEntries(m_frame);
    for (const auto& [action, places] : entries)
        EXPECT_EQ(places, 1) << qPrintable(action->text());

    Draw("Rectangle", {10, 10, 30, 30});
    Draw("Rectangle", {100, 50, 140, 90});
    auto animation = std::make_unique<CUnitMoveAnimal>(Project());
    animation->SetStoredRect({200, 100, 260, 160});
    // The node takes over the animation; the reference is kept so that it can be selected directly
    // further down.
    CHstyUnit& path = View().GetNode().AddNewUnit(std::move(animation));
    // The steps run in this order and build on each other: the part that was locked is then made a
    // system part, Group works on what Select All selected, and a member can be clicked once the
    // group exists. Moving or removing one changes what the later ones select.
    const std::pair<const char*, std::function<void()>> selections[] = {
        {"nothing",
         [&] {
             Click({600, 400});
         }},
        {"the part drawn first",
         [&] {
             Click({20, 20});
         }},
        {"a moving animation, drawn last", [&] { View().Select({&path}); }},
        {"a locked part",
         [&] {
             Click({120, 70});
             Run(Command::Lock);
         }},
        {"a system part", [&] { Run(Command::System); }},
        {"all parts", [&] { Run(Command::SelectAll); }},
        {"a group", [&] { Run(Command::Group); }},
        {"a member of it",
         [&] {
             Click({20, 20});
         }},
        {"a group of the common screen",
         [&] {
             // The click on an empty spot drops the member selected before, so that the next click
             // takes the whole group and not a part in it.
             Click({600, 400});
             Click({20, 20});
             Run(Command::Global);
         }},
    };
    // Collects what the context menu offers over all the selections, as no single one offers
    // everything.
    std::set<Command> offered;
    for (const auto& [name, select] : selections) {
        select();
        // Enabled states are brought up to the new selection before they are compared with the
        // menu.
        m_frame.GetCommands().Update();
        const CommandList menu = ContextMenuCommands(View());
        offered.insert(menu.begin(), menu.end());
        for (const Command command : kOfTheSelection) {
            const QAction& action = m_frame.GetCommands().Action(command);
            // Enabled has to mean listed exactly once; an enabled command that the menu held twice
            // would fail too.
            EXPECT_EQ(action.isEnabled(), std::ranges::count(menu, command) == 1)
                << name << ": " << qPrintable(action.text());
        }
    }

    // Global and Local are the menu bar's Public Unit and Private Unit.
    offered.erase(Command::Separator);
    // Property is offered as well but isn't in kOfTheSelection, so it is taken out before the
    // sizes are compared.
    offered.erase(Command::Property);
    for (const Command twin : {Command::Global, Command::Local}) {
        // erase returns the number removed, so 1 also proves that some selection offered the
        // command.
        EXPECT_EQ(offered.erase(twin), 1);
        EXPECT_FALSE(entries.contains(&m_frame.GetCommands().Action(twin)));
    }
    offered.insert({Command::PublicUnit, Command::PrivateUnit});
    // Two commands went out and two came in, so the size must still be the list's 21. With 22, the
    // context menu has a command the list lacks; with 20, a listed one was offered for no
    // selection.
    EXPECT_EQ(offered.size(), std::size(kOfTheSelection));
    for (const Command command : offered) {
        const QAction& action = m_frame.GetCommands().Action(command);
        SCOPED_TRACE(qPrintable(action.text()));
        EXPECT_TRUE(entries.contains(&action));
        EXPECT_FALSE(action.icon().isNull() || action.statusTip().isEmpty());
    }
}

TEST_F(FrameCommands, TheCommandsOfAUserModeStandInNoMenuOutsideIt)
{
    const std::map<const QAction*, int> entries = MenuBarEntries(m_frame);
    for (const Command command :
         {Command::Template, Command::System, Command::User, Command::Advance, Command::Optimize})
        EXPECT_FALSE(entries.contains(&m_frame.GetCommands().Action(command)))
            << qPrintable(m_frame.GetCommands().Action(command).text());
    // Shows that the walk does find commands, so the absences above mean something.
    EXPECT_TRUE(entries.contains(&m_frame.GetCommands().Action(Command::Group)));
}

TEST_F(FrameCommands, NoTwoCommandsShareAShortcutAndTheEditingOnesWin)
{
    std::map<QString, std::vector<QAction*>> owners;
    for (QAction* action : m_frame.findChildren<QAction*>()) {
        // Takes the alternative shortcuts too, not just the primary one.
        for (const QKeySequence& shortcut : action->shortcuts())
            owners[shortcut.toString()].push_back(action);
    }
    // Keeps the loop below from passing on an empty or nearly empty map.
    EXPECT_GT(owners.size(), 20);
    for (const auto& [shortcut, actions] : owners) {
        QStringList texts;
        for (const QAction* action : actions)
            texts.append(action->text());
        EXPECT_EQ(actions.size(), 1) << qPrintable(shortcut + ": " + texts.join(", "));
    }
    // If nothing had the shortcut, operator[] would add an empty list, and the match would fail on
    // it.
    EXPECT_THAT(owners["Ctrl+A"], testing::ElementsAre(&m_frame.GetCommands().Action(Command::SelectAll)));
    EXPECT_THAT(owners["Ctrl+X"], testing::ElementsAre(&m_frame.GetCommands().Action(Command::Cut)));
    EXPECT_THAT(owners["Ctrl+H"], testing::ElementsAre(&m_frame.GetCommands().Action(Command::Replace)));

    // Qt runs neither action when a shortcut is ambiguous, so the dialog also shows that the key
    // works in the running frame.
    DriveDialog([&] { Press(Qt::Key_H, Qt::ControlModifier); },
                [](CUser& user) { EXPECT_EQ(user.Caption(), "Replace"); });
}

TEST_F(FrameCommands, TransfersEndInARefusalFromEveryKeyAndButton)
{
    const auto* bar = m_frame.findChild<QToolBar*>("Operate");
    ASSERT_TRUE(bar);
    const auto click = [&](Command command) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(&m_frame.GetCommands().Action(command)));
        // In a lambda, a failed assertion leaves just the lambda. The test goes on, and the count
        // of six at the end then fails as well.
        ASSERT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    };

    // Records the kind of a message along with its text. It is made after the frame is set up, so
    // that it holds what the transfers say.
    CMessageKinds messages;
    Press(Qt::Key_D, Qt::ControlModifier);
    Press(Qt::Key_F, Qt::ControlModifier);
    for (const Command command : {Command::Upload, Command::Download, Command::FullDownload})
        click(command);
    // Upload needs no project.
    ASSERT_TRUE(m_frame.CloseProject());
    click(Command::Upload);

    // Two keys, three buttons and one more Upload without a project make six. A question asked by
    // the close isn't in the count, as questions aren't recorded.
    ASSERT_EQ(messages.shown.size(), 6);
    for (const Message& message : messages.shown) {
        EXPECT_EQ(message.kind, MessageKind::Warning);
        EXPECT_TRUE(message.text.contains("can't transfer")) << qPrintable(message.text);
    }
}
