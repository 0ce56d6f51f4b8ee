#include "application/ComputedTooltips.h"
#include "application/InGameTooltips.h"
#include "application/InGameViews.h"
#include "application/MapInput.h"
#include "core/InputCodes.h"
#include "core/InputEvent.h"
#include "core/StringUtils.h"
#include "country/Country.h"
#include "country/CountryDatabase.h"
#include "country/Ledger.h"
#include "diplomacy/Relation.h"
#include "diplomacy/War.h"
#include "gamestate/GameState.h"
#include "gui/GuiObject.h"
#include "map/Province.h"
#include "military/SubUnit.h"
#include "military/Unit.h"
#include "rules/Localise.h"
#include "rules/ModifierKey.h"
#include "rules/TriggeredModifier.h"
#include "rules/TriggeredModifierDatabase.h"

#include "InGameFixture.h"

#include <algorithm>
#include <map>

namespace
{
// An element of any type name and scope at a screen position, outside any window.
class CTooltipProbe : public CGuiObject
{
public:
	CTooltipProbe(std::string type, const std::string& scope, SPoint at = {})
		: CGuiObject(nullptr, nullptr), m_Type(std::move(type)), m_At(at)
	{
		SetScope(scope);
	}
	void HandleInput(CInputEvent&, CMouse*) override {}
	void UpdateFrame(CMouse*) override {}
	void Show() override {}
	void Hide() override {}
	SPoint GetPosition() const override { return m_At; }
	std::string GetTypeName() const override { return m_Type; }

private:
	std::string m_Type;
	SPoint m_At;
};

// Views that answer for the owners given a text, and record whom they were asked for.
class CTooltipProbeViews : public CInGameViews
{
public:
	bool GetViewTooltip(ETooltipOwner owner, const CGuiObject&, CTooltipInfo& info) const override
	{
		asked.push_back(owner);
		const auto answer = answers.find(owner);
		if (answer == answers.end())
			return false;
		info.text = answer->second;
		return true;
	}
	CUnit* FindUnitOfElement(const CGuiObject*) const override { return unit; }
	void OpenModifierList() override { ++modifierListOpened; }

	static inline std::map<ETooltipOwner, std::string> answers;
	static inline std::vector<ETooltipOwner> asked;
	static inline CUnit* unit = nullptr;
	static inline int modifierListOpened = 0;
};
}

class InGameTooltipsTest : public InGameIdlerTest
{
protected:
	void SetUp() override
	{
		InGameIdlerTest::SetUp();
		CTooltipProbeViews::answers.clear();
		CTooltipProbeViews::asked.clear();
		CTooltipProbeViews::unit = nullptr;
		CTooltipProbeViews::modifierListOpened = 0;
		CInGameViews::SetMaker([] { return std::make_unique<CTooltipProbeViews>(); });
		Start();
	}
	void TearDown() override
	{
		CInGameViews::SetMaker(nullptr);
		InGameIdlerTest::TearDown();
	}

	CTooltipInfo Tooltip(const std::string& type, const std::string& scope = "", SPoint at = {})
	{
		return m_Idler->BuildTooltip(CTooltipProbe(type, scope, at));
	}
	int Row(const std::string& type, const std::string& scope)
	{
		return m_Idler->GetTooltips().FindRow(CTooltipProbe(type, scope));
	}
	CCountry& Player() const { return *m_State->GetPlayerTag().GetCountry(); }
	int IndexOf(const char* tag) const { return CountryDatabase::GetInstance()->FindValidTag(tag).GetIndex(); }
};

// The first row whose scope or type name matches takes the element, whatever later rows would say.
TEST_F(InGameTooltipsTest, TheFirstMatchingRowOfTheTableWins)
{
	struct
	{
		const char* type;
		const char* scope;
		int row;
	} cases[] = {
		{"closebutton", "tutorial", 1},
		{"army_size", "SingleUnitPanel", 2},
		{"closebutton", "", 14},
		{"closebutton", "CombatView", 14},
		{"dice", "CombatView", 16},
		{"dice", "", 42},
		{"leader_type", "outliner", 8},
		{"modifier_icon", "outliner", 11},
		{"modifier_icon", "", 47},
		{"modifier_icon", "EndOfLandCombatDialog", 61},
		{"modifier_icon", "EndOfNavalCombatDialog", 61},
		{"shield", "chatplayer", 17},
		{"shield", "", 61},
		{"army_size", "province_view", 28},
		{"cb_icon", "", 28},
		{"text_gold", "", 19},
		{"icon_warExhaustion", "", 25},
		{"siege_thing", "siegeview", 61},
		{"mergebutton", "", 38},
		{"msg_trade", "", 58},
		{"anything", "anywhere", 61},
	};
	for (const auto& c : cases)
		EXPECT_EQ(Row(c.type, c.scope), c.row) << c.type << " in " << c.scope;
}

// The rows that take an element only when their view answers: the modifier list before the fixed texts, the siege
// view by its scope, and the open peace view for everything the rows before it leave.
TEST_F(InGameTooltipsTest, ViewsThatAnswerTakeTheirRowsOnlyThen)
{
	CTooltipProbeViews::answers = {{ETooltipOwner::MODIFIER_LIST, "list"}, {ETooltipOwner::PEACE_VIEW, "peace"},
		{ETooltipOwner::SIEGE_VIEW, "siege"}};
	EXPECT_EQ(Row("closebutton", ""), 9);
	EXPECT_EQ(Tooltip("closebutton").text, "list");
	CTooltipProbeViews::answers.erase(ETooltipOwner::MODIFIER_LIST);
	EXPECT_EQ(Row("closebutton", ""), 14);
	EXPECT_EQ(Row("assault", "siegeview"), 51);
	EXPECT_EQ(Row("anything", ""), 54);
	EXPECT_EQ(Tooltip("anything").text, "peace");
}

// A leader portrait whose leader is gone answers nothing, and no later row is tried.
TEST_F(InGameTooltipsTest, AGoneLeadersPortraitHasAnEmptyTooltip)
{
	CTooltipProbeViews::answers = {{ETooltipOwner::PEACE_VIEW, "peace"}};
	const CTooltipInfo info = Tooltip("leader_type");
	EXPECT_EQ(info.text, "");
	EXPECT_EQ(info.description, "");
}

TEST_F(InGameTooltipsTest, MergingNeedsFewerThanThreeSelectedUnits)
{
	std::vector<CProvince*> owned;
	for (CProvince* province : m_State->GetProvinces())
		if (province != nullptr && province->GetOwner() == Player().GetTag())
			owned.push_back(province);
	ASSERT_GE(owned.size(), 3u);
	m_Idler->AddToSelection(owned[0]);
	m_Idler->AddToSelection(owned[1]);
	ASSERT_EQ(m_Idler->GetSelectionCount(), 2);
	EXPECT_EQ(Tooltip("mergebutton").text, Localise("MERGE_UNITS"));
	EXPECT_EQ(Tooltip("mergebutton").description, Localise("MERGE_UNITS_DRO"));
	m_Idler->AddToSelection(owned[2]);
	EXPECT_EQ(Tooltip("mergebutton").text, Localise("NO_MERGE_UNITS"));
	EXPECT_EQ(Tooltip("reorganizebutton").text, Localise("NO_REORGANISE_UNITS"));
}

// In the lowest fifth of the screen the tooltip hangs above its element; elsewhere it starts 64 pixels below it.
TEST_F(InGameTooltipsTest, ATooltipIsPlacedBelowItsElementExceptLowOnTheScreen)
{
	const int height = m_Idler->GetScreenHeight();
	ASSERT_EQ(height % 5, 0);
	const int low = height * 4 / 5;
	struct
	{
		int element;
		int y;
		std::uint8_t below;
	} cases[] = {{20, 84, 1}, {low, low + 64, 1}, {low + 1, low + 1, 0}, {height - 10, height - 10, 0}};
	for (const auto& c : cases)
	{
		const CTooltipInfo info = Tooltip("closebutton", "", SPoint{10, c.element});
		EXPECT_EQ(info.x, 10);
		EXPECT_EQ(info.y, c.y) << c.element;
		EXPECT_EQ(info.flags[0], c.below) << c.element;
	}
	CTooltipInfo fixed;
	fixed.x = 5;
	fixed.y = 7;
	fixed.flags[1] = 0;
	CIdler::PlaceTooltip(fixed, SPoint{100, 100}, 240, false);
	EXPECT_EQ(fixed.x, 5);
	EXPECT_EQ(fixed.y, 71);
}

// The war buttons: index 0 and a country the player is not at war with show the short text only; a number past
// the country list, or no number at all after a wrong prefix, shows nothing; a war shows its name and sides.
TEST_F(InGameTooltipsTest, AWarButtonNamesOnlyARunningWar)
{
	const std::string shortText = Localise("WAR_OVERVIEW_SHORT");
	EXPECT_EQ(Tooltip("button_war_overview_item", "waroverview_0").text, shortText);
	EXPECT_EQ(Tooltip("button_war_overview_item", "waroverview_0").description, "");
	const int countries = static_cast<int>(m_State->GetCountries().size());
	EXPECT_EQ(Tooltip("button_war_overview_item", "waroverview_" + std::to_string(countries)).text, "");
	EXPECT_EQ(Tooltip("button_war_overview_item", "waroverview_-1").text, "");
	const int britain = IndexOf("GBR");
	if (Player().GetRelation(britain)->GetWar() == nullptr)
	{
		CWar* war = m_State->AddWar(std::make_unique<CWar>());
		war->AddAttacker(Player().GetTag());
		war->AddDefender(CountryDatabase::GetInstance()->FindValidTag("GBR"));
	}
	ASSERT_NE(Player().GetRelation(britain)->GetWar(), nullptr);
	const CTooltipInfo war = Tooltip("button_war_overview_item", "waroverview_" + std::to_string(britain));
	EXPECT_EQ(war.text.find(Player().GetRelation(britain)->GetWar()->GetName()), 0u) << war.text;
	EXPECT_NE(war.description.find(CountryDatabase::GetInstance()->FindValidTag("GBR").GetName()), std::string::npos)
		<< war.text << "|" << war.description;
	for (const CCountry* country : m_State->GetCountries())
	{
		const int index = country != nullptr ? country->GetTag().GetIndex() : 0;
		if (index > 0 && index != Player().GetTag().GetIndex() && Player().GetRelation(index)->GetWar() == nullptr)
		{
			EXPECT_EQ(Tooltip("button_war_overview_item", "waroverview_" + std::to_string(index)).text, shortText);
			break;
		}
	}
}

// A province decision by its ordinal among those the player may take there; ordinals and provinces past the
// lists show nothing.
TEST_F(InGameTooltipsTest, AProvinceDecisionIsFoundByItsOrdinal)
{
	Player().SetTreasury(CFixedPoint(500));
	const std::string capital = std::to_string(Player().GetCapital());
	const CTooltipInfo walls = Tooltip("decision_icon", "provdec_" + capital + "_0");
	EXPECT_NE(walls.text, "");
	EXPECT_NE(walls.text, "raise_city_walls_title");
	const std::string past = std::to_string(m_State->GetProvinces().size());
	for (const std::string& scope : {"provdec_" + capital + "_1", "provdec_" + capital + "_-1", "provdec_" + past + "_0",
			 std::string("provdec_x_0"), std::string("provdec")})
		EXPECT_EQ(Tooltip("decision_icon", scope).text, "") << scope;
}

// The siege detachment button of a navy's panel has no main text.
TEST_F(InGameTooltipsTest, ANavyCannotDetachSiegeTroops)
{
	EXPECT_EQ(Tooltip("detach_siege_button").text, "");
	for (CUnit* unit : Player().GetUnits())
		if (unit->IsNavy())
			CTooltipProbeViews::unit = unit;
	ASSERT_NE(CTooltipProbeViews::unit, nullptr);
	EXPECT_EQ(Tooltip("detach_siege_button").text, "");
	for (CUnit* unit : Player().GetUnits())
		if (!unit->IsNavy())
			CTooltipProbeViews::unit = unit;
	EXPECT_NE(Tooltip("detach_siege_button").text, "");
}

// Texts of the fallback table are shown without the spaces and line breaks they start or end with, and single play
// gives the speed buttons and the date none.
TEST_F(InGameTooltipsTest, FallbackTextsAreTrimmedAndSinglePlayHasNoSpeedTooltips)
{
	const std::string scorch = Tooltip("scorch_button").text;
	EXPECT_NE(scorch, "");
	EXPECT_EQ(scorch, StringTrim(scorch));
	EXPECT_EQ(Tooltip("button_speedup").text, "");
	EXPECT_EQ(Tooltip("DateText").text, "");
	EXPECT_EQ(Tooltip("button_pause").text, Localise("DT_PAUSE"));
	EXPECT_EQ(Tooltip("x", "ARMY_REGIMENTSLEDGER_O-FIRE").description, Localise("ARMY_REGIMENTSLEDGER_O-FIRE_L"));
	EXPECT_EQ(m_Idler->GetTooltips().FindFallbackRow(CTooltipProbe("x", "provdec_1_0")), 27);
	EXPECT_EQ(m_Idler->GetTooltips().FindFallbackRow(CTooltipProbe("x", "ARMY_REGIMENTSLEDGER_MANUEVER")), 17);
	EXPECT_EQ(m_Idler->GetTooltips().FindFallbackRow(CTooltipProbe("x", "y")), 42);
}

// Without a land-dominant realm the tooltip names the strongest with its share beside the player's; a dominant
// other realm is named with the player's share in whole per cent.
TEST_F(InGameTooltipsTest, LandDominanceNamesTheDominantOrTheStrongestRealm)
{
	CCountry& player = Player();
	m_State->SetLandDominantTag(CCountryTag());
	m_State->UpdateLandStrongestTag();
	ASSERT_TRUE(m_State->GetLandStrongestTag().IsValid());
	player.SetLandDominance(false, CFixedPoint::FromRaw(250));
	const CTooltipInfo none = CComputedTooltips::BuildDominance(*m_State, player, false);
	const CCountryTag& strongest = m_State->GetLandStrongestTag();
	EXPECT_NE(none.text.find(strongest.GetName()), std::string::npos) << none.text;
	EXPECT_NE(none.text.find("25.00%"), std::string::npos) << none.text;
	EXPECT_EQ(none.description, "");
	m_State->SetLandDominantTag(CountryDatabase::GetInstance()->FindValidTag("GBR"));
	const CTooltipInfo other = CComputedTooltips::BuildDominance(*m_State, player, false);
	EXPECT_EQ(other.text, Localise2("LAND_DOMINANCE_TOOLTIP_NO", "COUNTRY", m_State->GetLandDominantTag().GetName(), "VALUE", "25"));
	EXPECT_NE(other.description, "");
}

TEST_F(InGameTooltipsTest, EqualIncomeAndExpenseIsNoLoss)
{
	CLedger& ledger = Player().GetLedger();
	ledger.Reset();
	ledger.AddIncome(INCOME_PROVINCE_TAX, CFixedPoint(7));
	ledger.AddExpense(EXPENSE_LAND_MAINTENANCE, CFixedPoint(7));
	const std::string text = Tooltip("text_gold").text;
	EXPECT_NE(text.find(Localise("PROFIT_GAIN") + " 0.00"), std::string::npos) << text;
	EXPECT_NE(text.find("7.00"), std::string::npos) << text;
}

// The prestige tooltip shows two decimals, cut, and no sign on a figure that shows only zeros.
TEST_F(InGameTooltipsTest, PrestigeShowsTwoDecimalsWithoutANegativeZero)
{
	struct
	{
		int raw;
		const char* shown;
	} cases[] = {{-4, "0.00"}, {-10, "-0.01"}, {-1250, "-1.25"}, {0, "0.00"}, {42999, "42.99"}};
	for (const auto& c : cases)
	{
		Player().SetPrecisePrestige(CFixedPoint::FromRaw(c.raw * 100));
		const std::string text = CComputedTooltips::BuildPrestige(Player()).text;
		EXPECT_EQ(text.substr(0, text.find('\n')), Localise1("CVIEW_PRESTIGE", "VALUE", c.shown)) << c.raw;
	}
}

// A modifier badge's tooltip gives the modifier's title on a line of its own, then what the modifier does.
TEST_F(InGameTooltipsTest, AModifierBadgesTitleStandsOnALineOfItsOwn)
{
	const CTriggeredModifier* modifier = CTriggeredModifierDatabase::GetInstance()->GetModifier("disgraced_realm");
	ASSERT_NE(modifier, nullptr);
	const std::string text = CComputedTooltips::BuildCountryModifier(Player(), "disgraced_realm", *m_State).text;
	EXPECT_EQ(text, "\xA7Y" + modifier->GetName() + "\xA7W\n" + modifier->GetDescription(2));
}

// Armies out of supply are counted; navies never are.
TEST_F(InGameTooltipsTest, ManpowerCountsArmiesOutOfSupply)
{
	int unsupplied = 0;
	for (const CUnit* unit : Player().GetUnits())
		unsupplied += !unit->IsNavy() && !unit->IsSupplied() ? 1 : 0;
	const std::string text = Tooltip("text_manpower").text;
	const std::string line = Localise1Text("MANPOWER_OUT_OF_SUPPLY", "COUNT", unsupplied);
	EXPECT_EQ(text.find(line) != std::string::npos, unsupplied > 0) << text;
	EXPECT_NE(Tooltip("text_manpower").description, "");
}

// With no divisor left the yearly base is the plain maximum.
TEST_F(InGameTooltipsTest, ABaseManpowerWithoutDivisorIsTheMaximum)
{
	CCountry& player = Player();
	const CFixedPoint factor = player.GetModifier().GetValue(MODIFIER_GLOBAL_MANPOWER_MODIFIER);
	player.GetModifier().SetValue(MODIFIER_GLOBAL_MANPOWER_MODIFIER, CFixedPoint(-1));
	EXPECT_EQ(CComputedTooltips::GetBaseManpower(player), player.GetMaxManpower().GetRaw());
	player.GetModifier().SetValue(MODIFIER_GLOBAL_MANPOWER_MODIFIER, factor);
}

// Event option scopes with a wrong count of numbers, words or an event that is gone give nothing.
TEST_F(InGameTooltipsTest, AnEventOptionOfNoEventHasNoTooltip)
{
	for (const char* scope : {"", "1_2", "99999_0_5_0_0", "x_0_5_0_0", "1_0_5_0_0_7"})
		EXPECT_EQ(Tooltip("EventOptionButton", scope).text, "") << scope;
}

TEST_F(InGameTooltipsTest, NumbersReadFromScopesAreWholeDecimals)
{
	EXPECT_EQ(CComputedTooltips::ReadNumbers("12_3_-4", '_'), (std::vector<int>{12, 3, -4}));
	for (const char* text : {"", "1__2", "1_2x", "99999999999", "0x10"})
		EXPECT_TRUE(CComputedTooltips::ReadNumbers(text, '_').empty()) << text;
}

// The player opens the list of triggered modifiers with its key on the map: the key's press (as with Ctrl held) or
// the character it types, in either case, as the keyboard of the window delivers letters.
TEST_F(InGameTooltipsTest, TheModifierListKeyOpensTheList)
{
	const struct
	{
		int code;
		unsigned message;
		int opened;
	} keys[] = {{CMapInput::MODIFIER_LIST_KEY, MSG_KEY_DOWN, 1}, {'m', MSG_CHAR, 1}, {'M', MSG_CHAR, 1}, {'n', MSG_CHAR, 0}};
	for (const auto& typed : keys)
	{
		CTooltipProbeViews::modifierListOpened = 0;
		CInputEvent key;
		key.m_isKey = 1;
		key.m_keyCode = typed.code;
		key.m_message = typed.message;
		m_Idler->QueueInputEvent(key);
		Frames(1);
		EXPECT_EQ(CTooltipProbeViews::modifierListOpened, typed.opened) << typed.code << " " << typed.message;
	}
}

// The recruit buttons: without a whole diplomat the diplomats are missing; with one, a treasury below the leader's
// cost of 1 ducat cannot afford it, and one that holds it shows the cost and what the leader brings.
TEST_F(InGameTooltipsTest, RecruitingALeaderNeedsADiplomatAndItsCost)
{
	CCountry& player = Player();
	const struct
	{
		int envoysRaw;
		int treasuryRaw;
		const char* general;
		const char* admiral;
		bool delayed;
	} cases[] = {
		{999, 5000, "RECRUIT_NO_DIPLOMATS", "RECRUIT_NO_DIPLOMATS", false},
		{1000, 999, "RECRUIT_CANT_AFFORD", "RECRUIT_CANT_AFFORD", false},
		{1000, 1000, "RECRUIT_GENERAL_IRO", "RECRUIT_ADMIRAL_IRO", true},
	};
	for (const auto& c : cases)
	{
		player.AddEnvoys(0, CFixedPoint::FromRaw(c.envoysRaw) - player.GetEnvoys(0));
		ASSERT_EQ(player.GetEnvoys(0), CFixedPoint::FromRaw(c.envoysRaw));
		player.SetTreasury(CFixedPoint::FromRaw(c.treasuryRaw));
		for (const bool admiral : {false, true})
		{
			const CTooltipInfo info = Tooltip(admiral ? "button_recruit_admiral" : "button_recruit_general");
			const std::string key = admiral ? c.admiral : c.general;
			const std::string text = key == "RECRUIT_NO_DIPLOMATS" ? Localise(key.c_str()) : Localise1(key.c_str(), "COST", "1.0");
			EXPECT_EQ(info.text, text) << key;
			EXPECT_EQ(info.description, c.delayed ? Localise(admiral ? "RECRUIT_ADMIRAL_DRO" : "RECRUIT_GENERAL_DRO") : "") << key;
		}
	}
	EXPECT_NE(Localise1("RECRUIT_CANT_AFFORD", "COST", "1.0").find("1.0"), std::string::npos);
}

// A navy's size ends with the room its ships leave to get into position: 100 less their position values, at least
// 1; an army's has no such line.
TEST_F(InGameTooltipsTest, ANavysSizeNamesTheRoomToGetIntoPosition)
{
	CUnit* navy = nullptr;
	CUnit* army = nullptr;
	for (CUnit* unit : Player().GetUnits())
		(unit->IsNavy() ? navy : army) = unit;
	ASSERT_NE(navy, nullptr);
	ASSERT_NE(army, nullptr);
	CFixedPoint ships;
	for (const CSubUnit* ship : navy->GetSubUnits())
		ships += ship->GetFrontageRaw();
	EXPECT_EQ(navy->GetShipPositionSum(), ships);
	const std::string room = FixedPointToString(std::max(CFixedPoint(100) - ships, CFixedPoint(1)), 0);
	const std::string line = Localise1("POS_CAP_TT", "VAL", room);
	EXPECT_EQ(line.find("POS_CAP_TT"), std::string::npos) << "the text is localised";
	CTooltipProbeViews::unit = navy;
	const std::string navyText = Tooltip("army_size").text;
	ASSERT_GE(navyText.size(), line.size());
	EXPECT_EQ(navyText.substr(navyText.size() - line.size()), line) << navyText;
	CTooltipProbeViews::unit = army;
	EXPECT_EQ(Tooltip("army_size").text.find(Localise1("POS_CAP_TT", "VAL", "")), std::string::npos);
}
