// The actions and conditions of tutorial pages in a game of FRA on the sample world: what entering a page does to
// the pause and the speed, what a page holds while it is not done, and when its conditions hold.

#include "../application/InGameFixture.h"
#include "CapturedLog.h"
#include "core/LogChannels.h"
#include "country/Country.h"
#include "map/Province.h"
#include "effects/ScriptScope.h"
#include "frontend/TutorialEffect.h"
#include "frontend/TutorialTrigger.h"
#include "military/Unit.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <memory>
#include <string>

namespace
{
// Runs tutorial effects and triggers, written as script text, against a started game and compares
// the pause, the speed, the selection and the unit list with what the script asks for. SetUp
// starts the game and points the script scope at the player's country; the helpers parse a block
// into a new object and execute or evaluate it at once in that scope. The rows of a table run in
// one and the same game, so they first set the speed, pause or selection they depend on.
class TutorialActionTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		// A fatal assertion in the base SetUp returns from that function alone; without this check
		// the game would be started on a half-built fixture.
		if (HasFatalFailure())
			return;
		Start();
		m_Scope.SetCountry(m_State->GetPlayerTag());
	}

	// The text is the inside of a block, without its name and braces, because it is read at top
	// level. The file name given to the lexer is the one the error messages quote.
	template<class T>
	static std::unique_ptr<T> ReadBlock(const std::string& text)
	{
		auto object = std::make_unique<T>();
		CScriptReader reader(new CTextLexer(text, "tutorial/test.txt"), "test", true);
		reader.ReadTopLevel(*object);
		return object;
	}

	// The parsed effect dies at the end of the statement, so what remains of it is what Execute
	// changed in the game.
	void Run(const std::string& effect) { ReadBlock<CTutorialEffect>(effect)->Execute(m_Scope, 0); }
	bool Holds(const std::string& trigger) { return ReadBlock<CTutorialTrigger>(trigger)->Evaluate(m_Scope); }

	// Throws when the player has no unit of that kind, so callers may use the reference without a
	// check.
	CUnit& FirstUnit(bool army) const
	{
		for (CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits().ToVector())
			if (unit->IsArmy() == army)
				return *unit;
		throw std::runtime_error("no unit");
	}
	void Select(CTooltipSource& item)
	{
		// Dropped first, so that the item does not join whatever an earlier step left selected.
		m_Idler->ClearSelection();
		m_Idler->AddToSelection(&item);
	}

	CScriptScope m_Scope;
};
}

TEST_F(TutorialActionTest, EnteringAPageSetsThePauseAndTheSpeed)
{
	// Each row starts at speed 2: speed = 1 is taken as it is, speed = 5 comes out as 4, and speed
	// = 0 leaves the 2 alone, as a block without a speed does.
	const struct
	{
		const char* effect;
		bool pausedBefore;
		bool pausedAfter;
		int speedAfter;
	} cases[] = {
		{"", false, true, 2},
		{"pause = no", true, false, 2},
		{"pause = yes speed = 5", false, true, 4},
		{"speed = 1", true, true, 1},
		{"speed = 0", true, true, 2},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.effect);
		m_State->SetSpeed(2);
		// TogglePause flips the state, so it may be called only when the previous row left the
		// wrong one.
		if (m_Idler->IsPaused() != c.pausedBefore)
			m_Idler->TogglePause();
		Run(c.effect);
		EXPECT_EQ(m_Idler->IsPaused(), c.pausedAfter);
		EXPECT_EQ(m_State->GetSpeed(), c.speedAfter);
	}
}

TEST_F(TutorialActionTest, HeldActionsUndoThePlayersChangeAtTheNextFrame)
{
	auto held = ReadBlock<CTutorialEffect>("max_speed = 3 allow_select_army = no");
	// A starting speed below max_speed tells the two readings apart: a cap would leave the 1
	// alone.
	m_State->SetSpeed(1);
	held->Enforce();
	EXPECT_EQ(m_State->GetSpeed(), 3) << "held, not only capped";
	Select(FirstUnit(true));
	held->Enforce();
	EXPECT_TRUE(m_Idler->GetSelection().IsEmpty());
	Select(*m_State->FindProvince(307));
	held->Enforce();
	EXPECT_EQ(m_Idler->GetSelectionCount(), 1) << "a province selection stays";
}

TEST_F(TutorialActionTest, ConditionsHoldForWhatThePlayerHasDone)
{
	// The quotes keep a name with spaces together as one value in the script text.
	const std::string army = "\"" + FirstUnit(true).GetName() + "\"";
	// A page entry names where to go next and checks nothing, so it holds alone just as the empty
	// block does. No row touches the pause, so the two pause rows rely on the game running after
	// Start.
	const struct
	{
		const char* trigger;
		int selection;
		bool holds;
	} cases[] = {
		// 0 nothing selected, 1 province 307, 2 the first army.
		{"page = 4", 0, true},
		{"", 0, true},
		{"close_window = all", 0, false},
		{"close_window = budgetview", 0, true},
		{"open_window = budgetview", 0, false},
		{"select_province = any", 0, false},
		{"select_province = any", 1, true},
		{"select_province = 307", 1, true},
		{"select_province = 308", 1, false},
		{"select_army = any", 2, true},
		{"select_army = any", 1, false},
		{"pause = no", 0, true},
		{"pause = yes", 0, false},
		{"unit_not_exist = \"Nobody's Army\"", 0, true},
		{"army_construction = any", 0, false},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.trigger);
		m_Idler->ClearSelection();
		if (c.selection == 1)
			Select(*m_State->FindProvince(307));
		else if (c.selection == 2)
			Select(FirstUnit(true));
		EXPECT_EQ(Holds(c.trigger), c.holds);
	}
	EXPECT_FALSE(Holds("unit_not_exist = " + army));
	Select(FirstUnit(true));
	EXPECT_TRUE(Holds("select_army = " + army + " page = 2"));
	EXPECT_FALSE(Holds("select_army = " + army + " pause = yes")) << "every given check must hold";
}

TEST_F(TutorialActionTest, ARaisedUnitJoinsThePlayerWhereItsFileSaysAndUnknownNamesAreLogged)
{
	const int before = m_State->GetPlayerTag().GetCountry()->GetUnits().GetCount();
	CCapturedLog log;
	// Both blocks sit in one effect, so the failure of the first must not keep the second from
	// being raised.
	Run("army = { name = \"Lost\" location = 99999 center = { type = \"No_Such_Brigade\" } }"
		"army = { name = \"Guard\" location = 307 leader = \"Nobody at all\" center = { name = \"1st\" type = \"FRA_Infantry_Brigade\" experience = 250 } }");
	std::string logged;
	for (const std::string& line : log.On(LOG_ERROR))
		logged += line;
	EXPECT_NE(logged.find("Unknown location: 99999 in file: tutorial/test.txt"), std::string::npos) << logged;
	EXPECT_NE(logged.find("Invalid Template Name: No_Such_Brigade in file: tutorial/test.txt"), std::string::npos) << logged;
	// An unknown leader is logged but does not stop the unit, which is why the count below still
	// grows by one.
	EXPECT_NE(logged.find("Unknown leader: Nobody at all in file: tutorial/test.txt"), std::string::npos) << logged;
	EXPECT_EQ(m_State->GetPlayerTag().GetCountry()->GetUnits().GetCount(), before + 1) << "the unit without a place is not raised";
	const CUnit* guard = nullptr;
	for (const CUnit* unit : m_State->GetPlayerTag().GetCountry()->GetUnits().ToVector())
		if (unit->GetName() == "Guard")
			guard = unit;
	ASSERT_NE(guard, nullptr);
	EXPECT_EQ(guard->GetLocation()->GetId(), 307);
	EXPECT_EQ(guard->GetCountry(), m_State->GetPlayerTag());
}
