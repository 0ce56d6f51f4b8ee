// The open ledger's tooltips over the sample world at 1805.3.4 played by FRA: tabs and sub-tabs, column headers,
// series options, idea groups and the cells under the mouse.

#include <gtest/gtest.h>

#include <algorithm>

#include "LedgerFixture.h"
#include "core/InputEvent.h"
#include "country/Idea.h"
#include "country/IdeaDatabase.h"
#include "country/IdeaGroup.h"
#include "dialogs/LedgerTooltips.h"
#include "diplomacy/Coalition.h"
#include "gamestate/GameState.h"
#include "gui/FixedWindow.h"
#include "gui/GuiButton.h"
#include "gui/GuiKind.h"
#include "gui/InstantTextBox.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "rules/Localise.h"

namespace
{
class LedgerTooltipsTest : public CLedgerFixture
{
protected:
	void SetUp() override { SetUpGameLedger(false); }

	bool Tooltip(const CGuiObject* control, CTooltipInfo& info, SPoint mouse = {})
	{
		return control != nullptr && CLedgerTooltips::GetLedgerTooltip(*m_Ledger, *control, info, mouse);
	}

	CFixedWindow& SortButtons() { return *m_Ledger->GetBoxWindow(-1, 0)->GetSubWindow("ledger_sort_buttons"); }
	CListBox& List() { return *dynamic_cast<CListBox*>(m_Ledger->GetBoxWindow(-1, 0)->Find(GUI_KIND_LISTBOX, CLedgerInterface::LIST_NAME)); }
	// A point inside the first column of the row of the current box.
	SPoint FirstCell(std::size_t row)
	{
		const CWindowHandle& entry = *List().GetRows().at(row);
		const SPoint corner = m_Ledger->GetListCorner(*m_Ledger->GetBoxWindow(-1, 0), List());
		return SPoint{static_cast<int16_t>(corner.x + entry.GetPosition().x + 1), static_cast<int16_t>(corner.y + entry.GetPosition().y + 2)};
	}
};
}

TEST_F(LedgerTooltipsTest, TabsAndSubTabsGiveTheirTextsUntilARebuildRemovesThem)
{
	m_Ledger->ShowPage(m_Ledger->GetCatalogue().EconomyPage);
	ASSERT_EQ(m_Ledger->GetSubTabBar().size(), 2u);
	CTooltipInfo rivals;
	ASSERT_TRUE(Tooltip(m_Ledger->GetSubTabBar()[1].LabelBox, rivals));
	EXPECT_EQ(rivals.text, Localise("LEDGER_RIVALS_TIP"));
	EXPECT_EQ(rivals.description, Localise("LEDGER_RIVALS_DELAYED"));
	CTooltipInfo major;
	ASSERT_TRUE(Tooltip(m_Ledger->GetSubTabBar()[0].Button, major));
	EXPECT_EQ(major.text, Localise("LEDGER_MAJOR_TIP"));
	EXPECT_TRUE(major.description.empty());
	const CGuiObject* stale = m_Ledger->GetTabBar().at(0).Button;
	CTooltipInfo tab;
	EXPECT_TRUE(Tooltip(stale, tab));
	// The rebuilt bar has new buttons; the old one is released at the next frame and answers nothing until then.
	m_Ledger->Rebuild();
	m_Ledger->SetVisible(true);
	CTooltipInfo none;
	EXPECT_FALSE(Tooltip(stale, none));
	EXPECT_TRUE(none.text.empty());
}

TEST_F(LedgerTooltipsTest, AHeaderExplainsItsColumnWhereItCanAndAlwaysTheSort)
{
	m_Ledger->ShowPage(m_Ledger->GetCatalogue().VictoryPage);
	CTooltipInfo land;
	ASSERT_TRUE(Tooltip(SortButtons().FindChild("b1"), land));
	EXPECT_EQ(land.text, Localise("LEDGER_LAND_DOMINANCE"));
	EXPECT_EQ(land.description, Localise("LEDGER_LAND_DOMINANCE_DELAYED") + "\n" + Localise("LEDGER_SORT_DELAYED"));
	CTooltipInfo combined;
	ASSERT_TRUE(Tooltip(SortButtons().FindChild("t03"), combined));
	EXPECT_EQ(combined.text, Localise("LEDGER_COMBINED_DOMINANCE"));
	EXPECT_EQ(combined.description, Localise("LEDGER_SORT_DELAYED"));
}

TEST_F(LedgerTooltipsTest, SeriesAndIdeaGroupsExplainThemselves)
{
	const CLedgerBox& graph = m_Ledger->GetCatalogue().Pages[m_Ledger->GetCatalogue().EconomyPage].Boxes.at(1);
	CTooltipInfo treasury;
	treasury.description = "kept";
	CLedgerTooltips::SeriesTooltip(graph, 0, treasury);
	EXPECT_EQ(treasury.text, Localise("LO_TREASURY"));
	EXPECT_EQ(treasury.description, Localise("LO_TREASURY_TIP_DELAYED"));
	// The monthly change of manpower has no explanation: its option gets a title only.
	const CLedgerBox& manpower = m_Ledger->GetCatalogue().Pages[m_Ledger->GetCatalogue().ManpowerPage].Boxes.at(1);
	ASSERT_EQ(manpower.Series.at(2), 6);
	CTooltipInfo change;
	change.description = "kept";
	CLedgerTooltips::SeriesTooltip(manpower, 2, change);
	EXPECT_EQ(change.text, Localise("LO_MANPOWER_CHANGE"));
	EXPECT_EQ(change.description, "kept");

	const CIdeaGroup* group = nullptr;
	for (const CIdeaGroup* candidate : IdeaDatabase::GetInstance()->GetIdeaGroups())
		if (group == nullptr && candidate->GetIdeaCount() >= 2)
			group = candidate;
	ASSERT_NE(group, nullptr);
	CTooltipInfo none;
	CLedgerTooltips::IdeaTooltip({{group, 0}}, 0, none);
	EXPECT_EQ(none.text, group->GetLocalisedName());
	EXPECT_TRUE(none.description.empty());
	CTooltipInfo two;
	CLedgerTooltips::IdeaTooltip({{group, 0}, {group, 2}}, 1, two);
	const CIdea& second = *group->GetIdeas()[1];
	EXPECT_EQ(two.description.rfind(Localise("CD_HAS_THE_FOLLOWING_IDEAS"), 0), 0u);
	EXPECT_NE(two.description.find("\xA7Y" + second.GetLocalisedName() + "\n\xA7!" + second.GetDescriptionText() + "\n"), std::string::npos);
	CTooltipInfo outside;
	CLedgerTooltips::IdeaTooltip({{group, 2}}, 1, outside);
	EXPECT_TRUE(outside.text.empty());
}

// Column spans are half open: the mouse on the last pixel of a column is in it, one further in the next.
TEST_F(LedgerTooltipsTest, ACellsTooltipComesFromTheColumnUnderTheMouse)
{
	m_Ledger->ShowPage(m_Ledger->GetCatalogue().VictoryPage);
	m_Ledger->SetCurrentBox(1);
	ASSERT_FALSE(m_Ledger->GetBoxRows(0).empty());
	CWindowHandle& entry = *List().GetRows().at(0);
	const CGuiObject* text = entry.GetWindow()->FindChild("t00");
	const SPoint corner = m_Ledger->GetListCorner(*m_Ledger->GetBoxWindow(-1, 0), List());
	const int entryX = corner.x + entry.GetPosition().x;
	const int y = corner.y + entry.GetPosition().y + 2;
	// Widths 4, 2, 2, 2, 2: the rival status column starts after ten twelfths of the entry.
	const int rivalStart = entryX + entry.GetSize().x * 4 / 12 + 3 * (entry.GetSize().x * 2 / 12);
	const auto* country = m_Ledger->GetBoxRows(0)[0].FindCountry();
	CTooltipInfo before;
	ASSERT_TRUE(Tooltip(text, before, SPoint{static_cast<int16_t>(rivalStart - 1), static_cast<int16_t>(y)}));
	EXPECT_EQ(m_Ledger->GetCurrentBox(), 0);
	EXPECT_EQ(before.text, country->GetName());
	CTooltipInfo edge;
	ASSERT_TRUE(Tooltip(text, edge, SPoint{static_cast<int16_t>(rivalStart), static_cast<int16_t>(y)}));
	EXPECT_EQ(edge.text, Localise("LEDGER_RIVAL_STATUS"));
	EXPECT_EQ(edge.x, rivalStart);
	EXPECT_EQ(edge.y, corner.y + entry.GetPosition().y);
	EXPECT_EQ(edge.flags[1], 0);
	// Nothing once another rule filled the tooltip, nor over a graph.
	CTooltipInfo filled;
	filled.text = "taken";
	EXPECT_FALSE(Tooltip(text, filled, SPoint{static_cast<int16_t>(rivalStart), static_cast<int16_t>(y)}));
	m_Ledger->GetPages()[0].Boxes[0].Kind = CLedgerBox::KIND_LINE_GRAPH;
	CTooltipInfo graph;
	EXPECT_FALSE(Tooltip(text, graph, SPoint{static_cast<int16_t>(rivalStart), static_cast<int16_t>(y)}));
}

// The page's rows stay while it is open, so a coalition that ends under it leaves a row that names nothing: hovering
// it and sorting the page read nothing of that coalition, nor of a like one made after it in its place; the next drawing
// lists the coalitions that stand.
TEST_F(LedgerTooltipsTest, TheRowOfACoalitionThatEndedWhileItsPageWasOpenShowsNothing)
{
	CGameState& state = *CGameState::GetInstance();
	const CCoalition* ended = state.AddCoalition(std::make_unique<CCoalition>(Tag("GBR"), Tag("FRA")));
	m_Ledger->ShowPage(m_Ledger->GetCatalogue().AllCoalitionsPage);
	const auto rows = m_Ledger->GetBoxRows(0);
	const auto found = std::find(rows.begin(), rows.end(), CLedgerRow::Of(*ended));
	ASSERT_NE(found, rows.end());
	const auto row = static_cast<std::size_t>(found - rows.begin());
	const CGuiObject* name = List().GetRows().at(row)->GetWindow()->FindChild("t00");
	CTooltipInfo shown;
	ASSERT_TRUE(Tooltip(name, shown, FirstCell(row)));
	EXPECT_EQ(shown.text, ended->GetName());

	state.RemoveCoalition(ended);
	const CCoalition* next = state.AddCoalition(std::make_unique<CCoalition>(Tag("GBR"), Tag("FRA")));
	CTooltipInfo gone;
	Tooltip(name, gone, FirstCell(row));
	EXPECT_EQ(gone.text, "");
	EXPECT_EQ(gone.description, "");
	m_Ledger->SortBoxRows();
	EXPECT_EQ(m_Ledger->GetBoxRows(0).size(), rows.size());

	m_Ledger->OnSortClick(SortButtons().FindChild("b0"));
	const auto& redrawn = m_Ledger->GetBoxRows(0);
	EXPECT_EQ(redrawn.size(), rows.size());
	EXPECT_NE(std::find(redrawn.begin(), redrawn.end(), CLedgerRow::Of(*next)), redrawn.end());
	state.RemoveCoalition(next);
}

// A box whose row names a thing that is gone is drawn again at the next frame's refresh, with only the pointer resting
// over it: the page of all coalitions and the coalitions' panes leave the row of a coalition that ended.
TEST_F(LedgerTooltipsTest, ABoxIsDrawnAgainInTheFrameAfterTheThingOfARowWent)
{
	CGameState& state = *CGameState::GetInstance();
	for (const int page : {m_Ledger->GetCatalogue().AllCoalitionsPage, m_Ledger->GetCatalogue().CoalitionsPage})
	{
		const CCoalition* ended = state.AddCoalition(std::make_unique<CCoalition>(Tag("GBR"), Tag("FRA")));
		const CLedgerRow row = CLedgerRow::Of(*ended);
		m_Ledger->ShowPage(page);
		const std::vector<CLedgerRow>& rows = m_Ledger->GetBoxRows(0);
		ASSERT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << "page " << page;
		state.RemoveCoalition(ended);
		std::vector<CInputEvent> none;
		m_Ledger->HandleRowInput(none);
		EXPECT_EQ(std::find(rows.begin(), rows.end(), row), rows.end()) << "page " << page;
	}
}
