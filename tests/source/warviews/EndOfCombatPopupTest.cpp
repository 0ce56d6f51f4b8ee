// The battle reports: one battle told to either side, allies of the defender, sides without leaders, the two
// buttons, the losses table, the event log and the parameter list's edge cases.
#include "BattleWorldFixture.h"

#include "dialogs/DialogWindow.h"
#include "gamestate/MessageParameterList.h"
#include "gui/ListBox.h"
#include "gui/WindowHandle.h"
#include "military/Leader.h"
#include "gui/OverlappingElementsBox.h"
#include "military/BattleReport.h"
#include "rules/BattleResult.h"
#include "rules/Localise.h"
#include "warviews/EndOfLandCombatPopup.h"
#include "warviews/EndOfNavalCombatPopup.h"

// Makes up a finished battle, writes it into a message's parameter list and opens the report as a
// chosen country would read it. SetUp fills m_Result with GBR attacking FRA and its ally DUN,
// Parameters turns that into the list, and LandReport builds the popup for a receiver, whose tag
// decides which side is "ours". The popup knows only what the list holds, so a test changes
// m_Result before it calls Parameters, or adds entries to the list before the popup is built.
class CEndOfCombatPopupTest : public CBattleWorldFixture
{
protected:
	void SetUp() override
	{
		SetUpBattleWorld(false);
		if (HasFatalFailure())
			return;
		m_Result.SetName("Battle of Testfield");
		// Raw values count thousandths: this is 12.345, which the report shows as "12.3".
		m_Result.SetScore(CFixedPoint::FromRaw(12345));
		m_Result.GetAttacker().SetCountry(Tag("GBR"));
		m_Result.GetDefender().SetCountry(Tag("FRA"));
		// The list holds the leading defender as well as its ally. DUN counts as a defender
		// through this list alone.
		m_Result.GetDefenderCountries() = {Tag("FRA"), Tag("DUN")};
		SetLosses(m_Result.GetAttacker(), 1, 300, 5000);
		SetLosses(m_Result.GetDefender(), 1, 1200, 8000);
	}

	// In the losses, the current value is the number lost and the maximum is the strength at the
	// start; what is left is the difference, 5000 - 300 = 4700 for the attacker here.
	static void SetLosses(CBattleResultSide& side, int type, int lost, int start)
	{
		side.GetLosses().SetCurrent(type, lost);
		side.GetLosses().SetMaximum(type, start);
	}

	// Adds an entry with an empty text and two numbers. The idea points and positions use the
	// first number, the modifiers the second.
	static void AddWord(CMessageParameterList& parameters, const char* key, int first, int second = 0)
	{
		CMessageParameter parameter(key, std::string());
		parameter.m_FirstWord = first;
		parameter.m_SecondWord = second;
		parameters.Add(parameter);
	}

	// The report as the battle's end writes it, with one modifier for each side.
	CMessageParameterList Parameters() const
	{
		CMessageParameterList parameters;
		parameters.Add("NAME", m_Result.GetName());
		parameters.Add("WINORLOSE", "Victory");
		AddWord(parameters, "A_IDEAPOINT", 1500);
		AddWord(parameters, "D_IDEAPOINT", 2500);
		// The letters at 6 and 7 tell the keys apart: "IC" is the icon with 2, "ID" the index with
		// 1, and "V" the value with -10. The three entries together make one modifier.
		for (const char* key : {"A_MOD_ICON", "A_MOD_IDX", "A_MOD_VALUE"})
			AddWord(parameters, key, 0, key[6] == 'I' && key[7] == 'C' ? 2 : key[6] == 'I' ? 1 : -10);
		// The same split for the defender gives icon 3, index 2 and value 20.
		for (const char* key : {"D_MOD_ICON", "D_MOD_IDX", "D_MOD_VALUE"})
			AddWord(parameters, key, 0, key[6] == 'I' && key[7] == 'C' ? 3 : key[6] == 'I' ? 2 : 20);
		AddBattleReportParameters(parameters, m_Result);
		return parameters;
	}

	std::unique_ptr<CEndOfLandCombatPopup> LandReport(const char* receiver, const CMessageParameterList& parameters)
	{
		// The message is gone once this function returns, while the popup lives on and may be
		// reloaded.
		const CMessageValue message(nullptr, parameters, Tag(receiver), 0, &Province(PROVINCE), CCountryTag(), 0, std::string());
		return std::make_unique<CEndOfLandCombatPopup>(*m_Context, message);
	}

	static std::string Text(const CEndOfCombatPopup& popup, const char* name) { return TextOf(*popup.GetWindow(), name); }

	CBattleResult m_Result;
};

TEST_F(CEndOfCombatPopupTest, OneBattleToldToEitherSide)
{
	const auto attacker = LandReport("GBR", Parameters());
	const auto defender = LandReport("FRA", Parameters());
	EXPECT_FALSE(attacker->IsDefender());
	EXPECT_TRUE(defender->IsDefender());
	// Title and score do not depend on who reads the report.
	for (const char* name : {"EndCbt_Title", "Warscore_text"})
		EXPECT_EQ(Text(*attacker, name), Text(*defender, name)) << name;
	EXPECT_EQ(Text(*attacker, "Warscore_text"), "12.3");
	// Unit type 1 stands in row 2, and what one side reads as its own the other reads as the
	// enemy's.
	EXPECT_EQ(Text(*attacker, "Our_unit_type_2_1_text"), Text(*defender, "Enemy_unit_type_2_1_text"));
	EXPECT_EQ(Text(*attacker, "Our_unit_type_2_2_text"), "-300");
	EXPECT_EQ(Text(*defender, "Our_unit_type_2_2_text"), "-1200");
	// Each side reads its own points: the attacker the A_ entry, 1500 or 1.5, and the defender the
	// D_ entry, 2500 or 2.5.
	EXPECT_EQ(Text(*attacker, "ideapoints_text1"), "1.5");
	EXPECT_EQ(Text(*defender, "ideapoints_text1"), "2.5");
	const auto* ours = dynamic_cast<COverlappingElementsBox*>(FindElement(*defender->GetWindow(), "our_modifiers_box"));
	const auto* enemy = dynamic_cast<COverlappingElementsBox*>(FindElement(*defender->GetWindow(), "enemy_modifiers_box"));
	ASSERT_NE(ours, nullptr);
	ASSERT_NE(enemy, nullptr);
	// Parameters writes one modifier per side, so each box holds one icon; a count of 2 would mean
	// that the sides were mixed.
	EXPECT_EQ(ours->GetCount(), 1);
	EXPECT_EQ(enemy->GetCount(), 1);
}

// The losses table's three columns have headings over either side, and the score is labelled as the victor's, since
// both sides read the same figure.
TEST_F(CEndOfCombatPopupTest, TheLossColumnsAndTheScoreAreLabelled)
{
	const auto popup = LandReport("FRA", Parameters());
	const struct
	{
		const char* element;
		const char* key;
	} cases[] = {{"Our_column_1", "COMBATEND_FIELDED"}, {"Our_column_2", "COMBATEND_LOST"}, {"Our_column_3", "COMBATEND_KEPT"},
		{"Enemy_column_1", "COMBATEND_FIELDED"}, {"Enemy_column_2", "COMBATEND_LOST"},
		{"Enemy_column_3", "COMBATEND_KEPT"}, {"Warscore_label", "COMBATEND_VICTORS_WARSCORE"}};
	for (const auto& c : cases)
	{
		ASSERT_NE(FindElement(*popup->GetWindow(), c.element), nullptr) << c.element;
		EXPECT_EQ(Text(*popup, c.element), Localise(c.key)) << c.element;
		// The comparison above looks up the same key on both sides and could pass on a bare key,
		// so the text must also not contain it.
		EXPECT_EQ(Text(*popup, c.element).find(c.key), std::string::npos) << c.element << " shows its key";
	}
}

TEST_F(CEndOfCombatPopupTest, AnAllyOfTheDefenderIsADefender)
{
	const auto ally = LandReport("DUN", Parameters());
	EXPECT_TRUE(ally->IsDefender());
	// The ally reads the losses of the whole defending side, the same 1200 that FRA sees.
	EXPECT_EQ(Text(*ally, "Our_unit_type_2_2_text"), "-1200");
}

TEST_F(CEndOfCombatPopupTest, ASideWithoutLeaderShowsThePlaceholder)
{
	const auto popup = LandReport("FRA", Parameters());
	EXPECT_EQ(Text(*popup, "left_leader_text"), CLeader::GetNoLeader()->GetName());
	CGuiObject* portrait = FindElement(*popup->GetWindow(), "left_leader_portrait");
	ASSERT_NE(portrait, nullptr);
	EXPECT_EQ(popup->GetTooltip(*portrait).text, Localise("NO_LEADER"));
}

TEST_F(CEndOfCombatPopupTest, GotoKeepsThePopupAndOkClosesIt)
{
	const auto popup = LandReport("FRA", Parameters());
	// Pressed twice, since the button has to keep working and leave the popup open however often
	// it is used.
	popup->OnGoto();
	popup->OnGoto();
	EXPECT_TRUE(popup->IsActive());
	popup->OnOk();
	EXPECT_FALSE(popup->IsActive());
}

TEST_F(CEndOfCombatPopupTest, TheLossesTableShowsStartLossAndWhatIsLeft)
{
	CBattleResultSide& side = m_Result.GetDefender();
	// These changes come before Parameters is called, or they would not reach the report.
	SetLosses(side, 0, 0, 0);
	SetLosses(side, 4, 700, 700);
	SetLosses(side, 5, 0, 900);
	SetLosses(side, 6, 0, 1234567);
	const auto popup = LandReport("FRA", Parameters());
	// Types and rows do not run in step: type 0 is row 1, type 4 row 3, type 5 row 4 and type 6
	// row 7. A type that started with none hides its row, while one that lost all 700 still shows,
	// with 0 left. 1234567 becomes "1234.56M", the last digit cut, as rounding would give .57.
	struct
	{
		int row;
		bool shown;
		const char* start;
		const char* loss;
		const char* left;
	} cases[] = {{1, false, "", "", ""}, {3, true, "700", "-700", "0"}, {4, true, "900", "0", "900"},
		{7, true, "1234.56M", "0", "1234.56M"}};
	for (const auto& c : cases)
	{
		const std::string row = "Our_unit_type_" + std::to_string(c.row) + "_";
		EXPECT_EQ(Shown(*popup->GetWindow(), row + "1_text"), c.shown) << c.row;
		// The texts of a hidden row are not compared, which is why the table leaves them blank.
		if (!c.shown)
			continue;
		EXPECT_EQ(TextOf(*popup->GetWindow(), row + "1_text"), c.start) << c.row;
		EXPECT_EQ(TextOf(*popup->GetWindow(), row + "2_text"), c.loss) << c.row;
		EXPECT_EQ(TextOf(*popup->GetWindow(), row + "3_text"), c.left) << c.row;
	}
}

TEST_F(CEndOfCombatPopupTest, TheDateOnlyOpensTheFirstLineAndAReloadDoesNotDoubleTheLog)
{
	CMessageParameterList parameters = Parameters();
	parameters.Add("EVENT_DATE", "\xA7Y4 March: Hour 9");
	std::string longText;
	// Forty words of ten characters make 400, enough to break over several rows of the list.
	for (int word = 0; word < 40; ++word)
		longText += "manoeuvre ";
	parameters.Add("EVENT_TEXT", longText);
	parameters.Add("EVENT_TEXT", "Short");
	const auto popup = LandReport("FRA", parameters);
	const CListBox& events = *popup->GetEvents();
	// At least two rows for the long text and one for the short one; with fewer, the check of the
	// later rows would not cover a continued line.
	ASSERT_GE(events.GetItemCount(), 3);
	const auto line = [&events](int index) { return TextOf(*events.GetRows()[index]->GetWindow(), "text"); };
	// Searching backwards from position 0 can only match at the very start, so a result of 0 means
	// the line begins with this text. The popup itself adds the closing colour code and the dash.
	EXPECT_EQ(line(0).rfind("\xA7Y4 March: Hour 9\xA7! - ", 0), 0u) << line(0);
	for (int index = 1; index < events.GetItemCount(); ++index)
		EXPECT_EQ(line(index).find("March"), std::string::npos) << index;
	EXPECT_EQ(line(events.GetItemCount() - 1), "Short");
	const int count = events.GetItemCount();
	ASSERT_TRUE(popup->OnReload());
	// The list is fetched anew, so the count comes from the popup as it stands after the reload.
	EXPECT_EQ(popup->GetEvents()->GetItemCount(), count);
}

TEST_F(CEndOfCombatPopupTest, MissingCompanionsEndTheirRow)
{
	CMessageParameterList parameters = Parameters();
	// A second icon with an index but no A_MOD_VALUE entry. The incomplete modifier is left out,
	// so the box stays at the one that Parameters wrote.
	AddWord(parameters, "A_MOD_ICON", 0, 1);
	AddWord(parameters, "A_MOD_IDX", 0, 0);
	const auto land = LandReport("GBR", parameters);
	EXPECT_EQ(dynamic_cast<COverlappingElementsBox*>(FindElement(*land->GetWindow(), "our_modifiers_box"))->GetCount(), 1);
	CMessageParameterList naval = Parameters();
	// The defender's position comes with its cap and is shown on the right for the attacking
	// reader: 755 thousandths read "75%", the half dropped. The cap does not enter the figure, as
	// 755 of 900 would be 83%.
	AddWord(naval, "D_POS", 755);
	AddWord(naval, "D_POS_CAP", 900);
	// This position has no cap entry beside it, so the left text stays empty.
	AddWord(naval, "A_POS", 500);
	const CMessageValue message(nullptr, naval, Tag("GBR"), 0, &Province(PROVINCE), CCountryTag(), 0, std::string());
	CEndOfNavalCombatPopup popup(*m_Context, message);
	EXPECT_EQ(TextOf(*popup.GetWindow(), "position_info_right"), "75%");
	EXPECT_EQ(TextOf(*popup.GetWindow(), "position_info_left"), "");
}
