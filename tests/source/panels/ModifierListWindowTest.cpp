// The triggered-modifier list: which definitions it lists for the player's country and in what order, the count
// and bar of their conditions, when it refreshes, and the tooltips of its rows and of its close button.

#include "PanelWorldFixture.h"
#include "../rules/RulesTestSupport.h"

#include "application/DefaultTooltip.h"
#include "gui/DeclaredControls.h"
#include "gui/FixedWindow.h"
#include "gui/ListBox.h"
#include "gui/TextBox.h"
#include "panels/ModifierListEntry.h"
#include "panels/ModifierListWindow.h"
#include "rules/Localise.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"

namespace
{
class ModifierListWindowTest : public CPanelWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpWorld(false, {"modifierlist.gfx", "modifierlist.gui"});
		Read("plain = { trigger = { } land_morale = 0.1 }\n"
			 "brennish = { potential = { tag = GBR } trigger = { always = yes } naval_morale = 0.1 }\n"
			 "two_of_three = { trigger = { tag = FRA prestige = 1000 always = yes } prestige = 1 }\n"
			 "plain = { trigger = { always = no } diplomats = 1 }\n");
		m_Window = std::make_unique<CModifierListWindow>(*m_Context);
	}

	void TearDown() override
	{
		m_Window.reset();
		CTriggeredModifierDatabase::DestroyInstance();
		CPanelWorldFixture::TearDown();
	}

	static void Read(const std::string& text)
	{
		CTriggeredModifierDatabase::GetInstance()->ReadFile(*ReaderOver(text, "common/triggered_modifiers.txt"));
	}

	std::vector<const CModifierListEntry*> Entries() const
	{
		std::vector<const CModifierListEntry*> entries;
		for (const CWindowHandle* row : m_Window->GetList()->GetRows())
			entries.push_back(static_cast<const CModifierListEntry*>(row));
		return entries;
	}

	void NextDay()
	{
		CGameState& state = *CGameState::GetInstance();
		state.SetDate(CDate(state.GetDate().GetHours() + CDate::HOURS_PER_DAY));
	}

	std::unique_ptr<CModifierListWindow> m_Window;
};
}

// Definitions whose potential fails are left out; the rest keep their file order, both of two alike included, with
// the conditions that hold over all of them.
TEST_F(ModifierListWindowTest, ListsThePotentialModifiersWithTheirConditionsInFileOrder)
{
	EXPECT_FALSE(m_Window->IsShown());
	m_Window->Open();
	ASSERT_NE(m_Window->GetList(), nullptr);
	const std::vector<const CModifierListEntry*> entries = Entries();
	ASSERT_EQ(entries.size(), 3u);
	const std::vector<const CTriggeredModifier*>& all = CTriggeredModifierDatabase::GetInstance()->GetModifiers();
	struct
	{
		const CTriggeredModifier* definition;
		const char* status;
		int progress;
	} expected[] = {{all[0], "0 / 0", 0}, {all[2], "2 / 3", 66}, {all[3], "0 / 1", 0}};
	for (std::size_t index = 0; index < entries.size(); ++index)
	{
		EXPECT_EQ(entries[index]->GetDefinition(), expected[index].definition) << index;
		EXPECT_EQ(entries[index]->GetStatus(), expected[index].status) << index;
		EXPECT_EQ(entries[index]->GetProgress(), expected[index].progress) << index;
		const CFixedWindow& window = *entries[index]->GetWindow();
		EXPECT_EQ(dynamic_cast<CTextBox*>(FindElement(window, "modifier_status"))->GetText(), expected[index].status);
		EXPECT_EQ(dynamic_cast<CTextBox*>(FindElement(window, "modifier_name"))->GetText(), expected[index].definition->GetName());
	}
}

// The list is filled when opened and again on the first update, then only when the game day changes; fewer
// definitions that concern the country shrink it.
TEST_F(ModifierListWindowTest, RefreshesOnANewDayAndAfterOpeningNotEveryFrame)
{
	m_Window->Open();
	EXPECT_EQ(m_Window->GetLastRefreshDay(), -1);
	m_Window->Update();
	ASSERT_EQ(Entries().size(), 3u);
	Read("only = { trigger = { always = yes } }\n");
	m_Window->Update();
	EXPECT_EQ(Entries().size(), 3u);
	NextDay();
	m_Window->Update();
	ASSERT_EQ(Entries().size(), 1u);
	EXPECT_EQ(Entries()[0]->GetStatus(), "1 / 1");
	EXPECT_EQ(Entries()[0]->GetProgress(), 100);
	m_Window->Close();
	NextDay();
	Read("plain = { trigger = { } }\nother = { trigger = { } }\n");
	m_Window->Update();
	EXPECT_EQ(Entries().size(), 1u);
}

// Over the count and the bar the tooltip lists the conditions; over the rest of a row, the modifier's name, effects
// and description. An element of no row is not the list's.
TEST_F(ModifierListWindowTest, RowsExplainTheirConditionsAndTheirEffects)
{
	m_Window->Open();
	const CModifierListEntry& row = *Entries()[1];
	CTooltipInfo conditions;
	ASSERT_TRUE(m_Window->GetTooltip(*FindElement(*row.GetWindow(), "modifier_progress"), conditions));
	EXPECT_NE(conditions.text, "");
	EXPECT_EQ(conditions.description, "");
	CTooltipInfo effects;
	ASSERT_TRUE(m_Window->GetTooltip(*FindElement(*row.GetWindow(), "modifier_name"), effects));
	EXPECT_EQ(effects.text.rfind("\xA7Y" + row.GetDefinition()->GetName() + "\xA7W\n", 0), 0u) << effects.text;
	EXPECT_EQ(effects.description, row.GetDefinition()->GetDescriptionText());
	CTooltipInfo none;
	EXPECT_FALSE(m_Window->GetTooltip(*FindElement(*m_Window->GetWindow(), "close_button"), none));
}

// An element that carries tooltip keys in its interface definition shows them when nothing else answers.
TEST_F(ModifierListWindowTest, AnElementShowsItsOwnTooltipKeys)
{
	CTooltipInfo info;
	GetDefaultTooltip(*FindElement(*m_Window->GetWindow(), "close_button"), info);
	EXPECT_EQ(info.text, Localise("MODIFIER_LIST_CLOSE"));
	EXPECT_EQ(info.description, Localise("MODIFIER_LIST_CLOSE_DELAYED"));
	CTooltipInfo plain;
	GetDefaultTooltip(*FindElement(*m_Window->GetWindow(), "modifier_window_title"), plain);
	EXPECT_EQ(plain.text, "");
	EXPECT_EQ(plain.description, "");
}
