// The message icons of diplomatic requests, the icon blink, the go-to-province box and the right-click menu's
// recruitment rows over the sample world at 1805.3.4 played by FRA.

#include <gtest/gtest.h>

#include "DialogWorldFixture.h"
#include "country/BuildUnitCommand.h"
#include "country/Country.h"
#include "dialogs/CloseEntry.h"
#include "dialogs/DiploMessageEntry.h"
#include "dialogs/DiploMessageHandler.h"
#include "dialogs/GotoBox.h"
#include "dialogs/GotoProvinceEntry.h"
#include "dialogs/IconBlink.h"
#include "dialogs/InGameDialogs.h"
#include "dialogs/MilAccessRequestDialog.h"
#include "dialogs/RecruitEntry.h"
#include "diplomacy/MilAccessAction.h"
#include "core/InputCodes.h"
#include "graphics/TextInputWidget.h"
#include "gui/EditBox.h"
#include "gui/FixedWindow.h"
#include "gui/GuiKind.h"
#include "gui/GuiButton.h"
#include "gui/Icon.h"
#include "gui/ListBox.h"
#include "gui/GuiManager.h"
#include "gui/PositionType.h"
#include "map/Province.h"
#include "rules/Brigade.h"
#include "rules/DateTexts.h"
#include "rules/Localise.h"

namespace
{
// Drives the in-game dialogs without real input or real time: a test changes the game date or
// m_Now, calls a handler such as OnClick or OnGo directly, and then runs Update so that the result
// can be read. Answers and commands are checked in what the context has posted, map jumps in
// m_WentTo, and texts in the widgets themselves. Date and clock are separate inputs: the date
// decides whether a request blinks or lapses, while the clock decides which phase of a blink is
// showing. Handlers often just mark a change, so the Update or sweep that follows them belongs to
// the sequence.
class InGameToolsTest : public CDialogWorldFixture
{
protected:
	void SetUp() override
	{
		// The extra interface files have to be in the list before SetUpDialogs, which sets up the
		// interface the windows below are created from.
		m_InterfaceFiles.insert(m_InterfaceFiles.end(), {"frontend.gfx", "alerts.gfx", "alerts.gui", "mapcontrols.gui"});
		SetUpDialogs(false);
		// A skip or fatal failure inside SetUpDialogs ends just that function, so it has to be
		// asked for here before m_Context is dereferenced.
		if (IsSkipped() || HasFatalFailure())
			return;
		m_Dialogs = std::make_unique<CInGameDialogs>(*m_Context);
		// The callbacks capture the fixture, not values: a test that assigns m_Now changes the
		// time at the next clock call, and a map jump is recorded in m_WentTo instead of moving a
		// map.
		m_Dialogs->CreateInGameWindows({.alerts = {}, .goTo = [this](int id) { m_WentTo.push_back(id); }, .clock = [this] { return m_Now; }});
	}

	void TearDown() override
	{
		m_Requests.clear();
		// The dialogs were built on the base fixture's context, so they go before the base tears
		// its world down.
		m_Dialogs.reset();
		CDialogWorldFixture::TearDown();
	}

	// A request for military access from GBR waiting in the bar.
	void AddAccessRequest()
	{
		// The dialog is built on a reference to this action. Holding the actions through
		// unique_ptr keeps their addresses fixed while the vector grows, as when twelve are added
		// in a row.
		m_Requests.push_back(std::make_unique<CMilAccessAction>(Tag("GBR"), Player(), CGameState::GetInstance()->GetDate(), true));
		m_Dialogs->GetMessages()->AddMessage(std::make_unique<CMilAccessRequestDialog>(*m_Context, *m_Requests.back()),
			CDiploMessageEntry::KIND_ASK_ACCESS, Tag("GBR"));
	}

	CDiploMessageHandler& Bar() { return *m_Dialogs->GetMessages(); }
	CGotoBox& Box() { return *m_Dialogs->GetGotoBox(); }

	std::unique_ptr<CInGameDialogs> m_Dialogs;
	// Actions behind the dialogs in the bar; they have to outlast the dialogs' use of them during
	// a test.
	std::vector<std::unique_ptr<CMilAccessAction>> m_Requests;
	std::vector<int> m_WentTo;
	// Seconds on the hand-set clock, apart from the game date.
	double m_Now = 0.0;
};
}

// Declined past its expiry, the request's lapse is told in the message log; a right-click is the player's own answer.
TEST_F(InGameToolsTest, ARequestBlinksFromDay24AndIsDeclinedPastItsExpiryWithAWordInTheLog)
{
	RecordMessageLog();
	AddAccessRequest();
	ASSERT_EQ(Bar().GetEntries().size(), 1u);
	CDiploMessageEntry& entry = *Bar().GetEntries().front();
	EXPECT_TRUE(entry.IsPlaced());
	SetDate("1805.3.28");
	// At 0.05 a running blink would be dim, as the check on the next day shows, so full alpha here
	// proves that the blink has not begun.
	m_Now = 0.05;
	Bar().Update(m_Now);
	EXPECT_FLOAT_EQ(entry.GetButtonAlpha(), 1.0f) << "day 24 is not yet past the blink's start";
	SetDate("1805.3.29");
	Bar().Update(m_Now);
	EXPECT_FLOAT_EQ(entry.GetButtonAlpha(), CDiploMessageEntry::DIM_ALPHA);
	// A tenth of a second later on the same date the icon is in its bright phase: 0.05 is dim,
	// 0.15 is full.
	m_Now = 0.15;
	Bar().Update(m_Now);
	EXPECT_FLOAT_EQ(entry.GetButtonAlpha(), 1.0f);
	SetDate("1805.4.4");
	Bar().Update(m_Now);
	EXPECT_EQ(Bar().GetEntries().size(), 1u) << "on its expiry date the icon stays";
	EXPECT_TRUE(PostedAnswers().empty());
	EXPECT_TRUE(m_MessageLog.news.empty());
	// One hour into the expiry day is enough. The request dates from 1805.3.4 and expires on
	// 1805.4.4, and the comparison includes the hour, so the lapse comes at 1805.4.4.1 and not a
	// day later.
	SetDate("1805.4.4.1");
	Bar().Update(m_Now);
	EXPECT_TRUE(Bar().GetEntries().empty());
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_DECLINED});
	ASSERT_EQ(m_MessageLog.news, std::vector<std::string>{"REQUESTLAPSED"});
	EXPECT_EQ(m_MessageLog.parameters[0].GetValue("ACTOR"), Tag("GBR").GetName());
}

TEST_F(InGameToolsTest, AnIconTheBarHadNoRoomForStillExpires)
{
	// Twelve icons are more than the bar can place, so the last one stays unplaced but remains in
	// the entries, and Update must reach it as well.
	for (int i = 0; i < 12; ++i)
		AddAccessRequest();
	const auto& entries = Bar().GetEntries();
	EXPECT_FALSE(entries.back()->IsPlaced());
	SetDate("1805.4.5");
	Bar().Update(m_Now);
	EXPECT_TRUE(Bar().GetEntries().empty());
	EXPECT_EQ(PostedAnswers().size(), 12u);
}

TEST_F(InGameToolsTest, AClickOpensTheDialogAsAPopupAndARightClickDeclinesUnseen)
{
	RecordMessageLog();
	AddAccessRequest();
	AddAccessRequest();
	Bar().GetEntries()[0]->OnClick(nullptr);
	Bar().GetEntries()[1]->OnRightClick(nullptr);
	// Both entries leave the bar in the same Update, but with different outcomes: the clicked one
	// hands its dialog to the popups without an answer, the right-clicked one posts a decline.
	Bar().Update(m_Now);
	EXPECT_TRUE(Bar().GetEntries().empty());
	ASSERT_EQ(m_Context->GetPopups().size(), 1u);
	EXPECT_NE(dynamic_cast<CMilAccessRequestDialog*>(m_Context->GetPopups().front().get()), nullptr);
	EXPECT_EQ(PostedAnswers(), std::vector<int>{CDiplomaticAction::ANSWER_DECLINED});
	EXPECT_TRUE(m_MessageLog.news.empty()) << "no lapse";
}

TEST_F(InGameToolsTest, TheTooltipNamesTheSenderButNotThePlayerForItsOwnRepayment)
{
	AddAccessRequest();
	// The entry has no dialog, which is enough for its tooltip. With the player as sender the text
	// without a nation is chosen.
	Bar().AddMessage(nullptr, CDiploMessageEntry::KIND_REPAY_LOAN, Player());
	const auto& entries = Bar().GetEntries();
	// Both messages were added on the same date, so the first one's expiry text also serves for
	// the second.
	const std::string date = DateToLongText(entries[0]->GetExpiry());
	EXPECT_EQ(Bar().GetTooltip(*entries[0]->GetButton()).text,
		Localise3("DIPLOICON_TIP", "TYPE", Localise("ICON_ASKMIL"), "NATION", Tag("GBR").GetName(), "DATE", date));
	EXPECT_EQ(Bar().GetTooltip(*entries[1]->GetWindow()->Find(GUI_KIND_ICON, "flag_small")).text,
		Localise2("DIPLOICON_TIP_NONATION", "TYPE", Localise("ICON_REPAYLOAN"), "DATE", date));
}

// Asking whether a blink runs on leaves the icon as it is; the popup list's sweep moves it.
TEST_F(InGameToolsTest, AskingWhetherABlinkRunsOnLeavesTheIconAlone)
{
	CFixedWindow* window = m_Dialogs->GetAlerts()->GetAlert(0).m_Window;
	auto& icon = dynamic_cast<CIcon&>(*window->Find(GUI_KIND_ICON, "alerticon"));
	double now = 0.0;
	m_Context->AddPopup(std::make_unique<CIconBlink>(icon, [&now] { return now; }));
	// The popup list owns the blink, so this reference holds until the sweep that removes it; it
	// must not be used after the last sweep below.
	CGuiHandler& blink = *m_Context->GetPopups().back();
	ASSERT_EQ(icon.GetFrame(), 1);
	now = 0.11;
	EXPECT_TRUE(blink.IsActive());
	EXPECT_EQ(icon.GetFrame(), 1);
	m_Context->SweepPopups();
	EXPECT_EQ(icon.GetFrame(), 0);
	now = 2.01;
	// The result is of no interest here. The call comes before the sweep to show that asking first
	// does not keep a finished blink in the list.
	blink.IsActive();
	m_Context->SweepPopups();
	EXPECT_TRUE(m_Context->GetPopups().empty());
	EXPECT_EQ(icon.GetFrame(), 0);
}

TEST_F(InGameToolsTest, ABlinkSwitchesEveryTenthOfASecondAndRestsOnFrameZero)
{
	CFixedWindow* window = m_Dialogs->GetAlerts()->GetAlert(0).m_Window;
	auto& icon = dynamic_cast<CIcon&>(*window->Find(GUI_KIND_ICON, "alerticon"));
	double now = 0.0;
	// Both blinks read the same local clock by reference, so assigning now moves the time for the
	// two of them together.
	CIconBlink first(icon, [&now] { return now; });
	now = 0.05;
	EXPECT_TRUE(RunFrame(first));
	EXPECT_EQ(icon.GetFrame(), 1) << "untouched before a tenth of a second";
	now = 0.11;
	EXPECT_TRUE(RunFrame(first));
	EXPECT_EQ(icon.GetFrame(), 0) << "an icon not on frame 0 goes to 0 first";
	now = 0.22;
	RunFrame(first);
	EXPECT_EQ(icon.GetFrame(), 2);
	now = 1.0;
	CIconBlink second(icon, [&now] { return now; });
	// The first blink is 2.01 seconds old and ends, the second is 1.01 seconds old and goes on.
	// The order of the calls matters: the first puts the icon on frame 0, and the second then
	// switches it from 0 to 2.
	now = 2.01;
	EXPECT_FALSE(RunFrame(first));
	EXPECT_EQ(icon.GetFrame(), 0);
	EXPECT_TRUE(RunFrame(second)) << "the second runs on";
	EXPECT_EQ(icon.GetFrame(), 2);
	now = 3.1;
	EXPECT_FALSE(RunFrame(second));
	EXPECT_EQ(icon.GetFrame(), 0);
}

TEST_F(InGameToolsTest, TheGotoBoxFoldsAccentsAndReadsNumbers)
{
	// Single-byte accented letters, small and capital, fold to the same plain lower-case key, so a
	// name is found however it is typed.
	EXPECT_EQ(CGotoBox::KeyForm("\xE9"), "e");
	EXPECT_EQ(CGotoBox::KeyForm("\xC9"), "e");
	EXPECT_EQ(CGotoBox::KeyForm("E"), "e");
	EXPECT_EQ(CGotoBox::ReadProvinceId("12abc"), 12);
	// The province list is indexed by id, so size - 1 is the highest id that can be read; size
	// itself and 0 both give 0, meaning no province.
	const int size = static_cast<int>(CGameState::GetInstance()->GetProvinces().size());
	EXPECT_EQ(CGotoBox::ReadProvinceId("0"), 0);
	EXPECT_EQ(CGotoBox::ReadProvinceId(std::to_string(size)), 0);
	EXPECT_EQ(CGotoBox::ReadProvinceId(std::to_string(size - 1)), size - 1);
}

TEST_F(InGameToolsTest, TypingOffersProvincesInIdOrderAndReturnTakesTheFirst)
{
	Box().Open();
	Box().SetText("sa");
	// The offers are brought in line with the text by Update, so it comes before they are read.
	Box().Update();
	const std::vector<int> offered = Box().GetOfferedProvinces();
	ASSERT_FALSE(offered.empty());
	EXPECT_TRUE(std::is_sorted(offered.begin(), offered.end()));
	for (const int id : offered)
		EXPECT_TRUE(CGotoBox::KeyForm(Province(id).GetName()).starts_with("sa")) << Province(id).GetName();
	EXPECT_EQ(Box().IsGoEnabled(), offered.size() == 1);
	// Called directly, this takes the first offer even when several provinces match and the Go
	// button is disabled.
	Box().OnGo();
	EXPECT_EQ(m_WentTo, std::vector<int>{offered.front()});
	EXPECT_FALSE(Box().IsVisible());
	EXPECT_TRUE(Box().GetText().empty());
}

TEST_F(InGameToolsTest, ANumberOffersItsProvinceAndAnEmptyReturnGoesNowhere)
{
	Box().Open();
	Box().SetText(std::to_string(PROVINCE));
	Box().Update();
	EXPECT_EQ(Box().GetOfferedProvinces(), std::vector<int>{PROVINCE});
	EXPECT_TRUE(Box().IsGoEnabled());
	// 0 is read as no province, so whatever is still offered must match by name. The loop also
	// accepts an empty list.
	Box().SetText("0");
	Box().Update();
	for (const int id : Box().GetOfferedProvinces())
		EXPECT_TRUE(Province(id).GetName().starts_with("0"));
	Box().SetText("");
	Box().OnGo();
	EXPECT_TRUE(m_WentTo.empty());
	EXPECT_FALSE(Box().IsVisible());
}

TEST_F(InGameToolsTest, ReturnTypedInTheEditLineTakesTheFirstOfferOrClosesWhenEmpty)
{
	// The expected target comes from the same search the box offers from, so the test does not
	// depend on a particular province id.
	const std::vector<int> sa = CGotoBox::FindProvinces("sa");
	ASSERT_FALSE(sa.empty());
	const struct
	{
		const char* typed;
		std::vector<int> wentTo;
	} cases[] = {{"sa", {sa.front()}}, {"", {}}};
	for (const auto& test : cases)
	{
		// The cases share one box and one record, so the jump of the first case must not be left
		// for the second.
		m_WentTo.clear();
		Box().Open();
		auto* edit = dynamic_cast<CEditBox*>(Box().GetWindow()->FindChild("goto_edit"));
		ASSERT_NE(edit, nullptr);
		for (const char* c = test.typed; *c != '\0'; ++c)
			edit->OnCharacter(static_cast<unsigned char>(*c));
		// The typed characters must have become offers before Return picks the first of them.
		Box().Update();
		RouteTextInputKey(*edit, KEY_RETURN);
		EXPECT_EQ(m_WentTo, test.wentTo) << test.typed;
		EXPECT_FALSE(Box().IsVisible()) << test.typed;
		EXPECT_TRUE(Box().GetText().empty()) << test.typed;
	}
}

TEST_F(InGameToolsTest, AClickedRowGoesToItsProvince)
{
	Box().Open();
	Box().SetText("sa");
	Box().Update();
	ASSERT_FALSE(Box().GetRows().empty());
	// Read before the click, since going to the province empties the box and its rows may not
	// outlive that.
	const int last = Box().GetRows().back()->GetProvinceId();
	Box().GetRows().back()->OnClick();
	Box().Update();
	EXPECT_EQ(m_WentTo, std::vector<int>{last});
	EXPECT_TRUE(Box().GetText().empty());
}

TEST_F(InGameToolsTest, AnOwnProvinceOffersEachBrigadeOnceAndAClickRecruitsOne)
{
	CFixedWindow* menu = m_Manager->CreateWindow("rightClickMenu");
	ASSERT_NE(menu, nullptr);
	ASSERT_TRUE(m_Dialogs->FillRightClickMenu(*menu, Province(PROVINCE)));
	const auto& rows = dynamic_cast<CListBox&>(*menu->Find(GUI_KIND_LISTBOX, "options")).GetRows();
	std::vector<CRecruitEntry*> recruits;
	// The list mixes row types, with the close entry last, so the recruitment rows are picked out
	// by their type.
	for (CWindowHandle* row : rows)
		if (auto* recruit = dynamic_cast<CRecruitEntry*>(row))
			recruits.push_back(recruit);
	EXPECT_EQ(std::count_if(recruits.begin(), recruits.end(),
				  [](const CRecruitEntry* row) { return row->GetBrigade().GetName() == "FRA_Line_Infantry_Brigade_1805"; }),
		1);
	EXPECT_NE(dynamic_cast<CCloseEntry*>(rows.back()), nullptr);
	// With treasury and manpower at zero, the Update below has to disable the recruit button.
	Player().GetCountry()->SetTreasury(CFixedPoint(0));
	Player().GetCountry()->SetManpower(CFixedPoint(0));
	m_Dialogs->Update();
	EXPECT_TRUE(recruits.front()->GetButton()->IsDisabled()) << "nothing is affordable without money";
	// Calling OnClick directly passes by the disabled button, so the command and the sound can be
	// checked without paying for a brigade.
	recruits.front()->OnClick();
	ASSERT_EQ(m_Context->m_Posted.size(), 1u);
	EXPECT_NE(dynamic_cast<const CBuildUnitCommand*>(m_Context->m_Posted.front().get()), nullptr);
	EXPECT_EQ(std::count(m_Context->m_Played.begin(), m_Context->m_Played.end(), "recruitment"), 1);
	m_Dialogs->Update();
	EXPECT_FALSE(menu->IsVisible()) << "a used row closes the menu";
}

TEST_F(InGameToolsTest, AForeignProvinceOffersNothing)
{
	CFixedWindow* menu = m_Manager->CreateWindow("rightClickMenu");
	ASSERT_NE(menu, nullptr);
	const CProvince* foreign = nullptr;
	// Empty slots and provinces without a valid owner are passed over; the last province owned by
	// another country is kept.
	for (const CProvince* province : CGameState::GetInstance()->GetProvinces())
		if (province != nullptr && province->GetOwner().IsValid() && !(province->GetOwner() == Player()))
			foreign = province;
	ASSERT_NE(foreign, nullptr);
	EXPECT_FALSE(m_Dialogs->FillRightClickMenu(*menu, *foreign));
	EXPECT_EQ(dynamic_cast<CListBox&>(*menu->Find(GUI_KIND_LISTBOX, "options")).GetItemCount(), 0);
	EXPECT_FALSE(menu->IsVisible());
}

// The icons are children of the bar, named by their place, placed in a row from its left edge; when one goes the
// rest move up and take the names of their new places.
TEST_F(InGameToolsTest, TheIconsAreTheBarsChildrenNamedByTheirPlace)
{
	for (int i = 0; i < 3; ++i)
		AddAccessRequest();
	CFixedWindow* bar = Bar().GetWindow();
	ASSERT_NE(bar, nullptr);
	const auto* offset = dynamic_cast<const CPositionType*>(m_Context->GetGui().FindType("diplomessageicon_offset"));
	// Without the offset type in the interface the icons stand side by side with no gap.
	const int gap = offset != nullptr ? offset->GetPosition().x : 0;
	const auto expectRow = [&](std::size_t count) {
		const auto& entries = Bar().GetEntries();
		// This ASSERT leaves just the lambda, which keeps the loop from indexing past the entries;
		// the test itself goes on.
		ASSERT_EQ(entries.size(), count);
		for (std::size_t n = 0; n < count; ++n)
		{
			CFixedWindow* icon = entries[n]->GetWindow();
			EXPECT_EQ(bar->FindChild("diploicon_" + std::to_string(n)), icon) << n;
			EXPECT_EQ(icon->GetPosition().x, static_cast<int>(n) * (icon->GetSize().x + gap)) << n;
			EXPECT_EQ(icon->GetPosition().y, 0) << n;
			EXPECT_TRUE(icon->IsVisible()) << n;
		}
		// The name after the last one must be free. After a removal this shows that diploicon_2
		// has been given up and not left on a stale window.
		EXPECT_EQ(bar->FindChild("diploicon_" + std::to_string(count)), nullptr);
	};
	expectRow(3);
	// The first icon goes, so the one at place 1 must become diploicon_0 at x 0, and the one at
	// place 2 moves to width plus gap.
	Bar().GetEntries()[0]->OnRightClick(nullptr);
	Bar().Update(m_Now);
	expectRow(2);
}
