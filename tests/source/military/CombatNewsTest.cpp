/*
 * Checks what the player is told when a fight begins, and which neighbouring armies march to a
 * battle. News is chosen by the player's country: the tests set the player, start a fight, post
 * its start news and read the one logged entry back from the idler. Marching is tested by raising
 * armies next door that differ in a single condition and asking the battle to call them in. The
 * last test goes through the manager, to show that starting a fight posts news and loading one
 * does not.
 */
#include "CombatWorld.h"

#include "diplomacy/Relation.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "military/CombatManager.h"
#include "military/NavalCombat.h"
#include "military/Siege.h"
#include "rules/RebelFaction.h"
#include "script/Keywords.h"

namespace
{
// Supplies the texts and message types that the news needs, with helpers to choose the player,
// fetch the single entry and raise an army under marching orders.
class CombatNewsTest : public CCombatWorld
{
protected:
	void SetUp() override
	{
		CCombatWorld::SetUp();
		CTextDatabase::Create(Texts() + MilitaryTexts() + MovementTexts() +
				"AND;and ;\nMARCH_TO_SOUND_OF_GUNS_MAP_TEXT;To the guns!;\nPROV5;Eastmarch;\n",
			1);
		// Each of these types has its log switched on, because the tests find the news through the
		// log entries.
		auto types = ReaderOver("ATTACKUS = { log = yes }\nATTACKTHEM = { log = yes }\nNAVALATTACKUS = { log = yes }\n"
								"NAVALATTACKTHEM = { log = yes }\nSIEGEUS = { log = yes }\nSIEGETHEM = { log = yes }\n",
			"messagetypes.txt");
		CMessageHandler::GetInstance()->ReadMessageTypes(*types);
	}

	void PlayAs(int country) { CGameState::GetInstance()->SetPlayerTag(Tag(country)); }

	// The one piece of news logged; null when there is none.
	const CMessageValue* News() const { return m_Idler.logEntries.size() == 1 ? m_Idler.logEntries.front().get() : nullptr; }

	// An army in the province next door to the battle in 4, ordered to march to the guns.
	CArmy* MarcherIn(int province, int country)
	{
		CArmy* army = RaiseArmy(country, province, {"fusiliers"});
		army->SetMarchToGuns(true);
		return army;
	}
};
}

TEST_F(CombatNewsTest, TheBesiegedPlayerHearsOfTheMainBesiegerAndReadsBothNames)
{
	PlayAs(VAL);
	DeclareWar(GBR, VAL);
	// The loading factory hands over a siege that takes units straight away; no CreateSides call
	// is made, unlike for a siege built directly.
	std::unique_ptr<CCombat> siege = CCombat::CreateForLoading(KEYWORD_SIEGE_COMBAT);
	siege->SetLocation(Province(4));
	siege->AddAttackingUnit(RaiseArmy(FRA, 4, {"fusiliers"}));
	siege->AddAttackingUnit(RaiseArmy(GBR, 4, {"fusiliers"}));
	// A second French army raises the number of units but must not repeat the country's name in
	// the text.
	siege->AddAttackingUnit(RaiseArmy(FRA, 4, {"fusiliers"}));
	siege->PostStartNews();

	EXPECT_EQ(Province(4)->GetSiege(), siege.get());
	const CMessageValue* news = News();
	ASSERT_NE(news, nullptr);
	EXPECT_EQ(news->GetType()->GetName(), "SIEGEUS");
	EXPECT_EQ(news->GetFirstCountry(), Tag(FRA)) << "the main attacker";
	EXPECT_EQ(news->GetSecondCountry(), Tag(VAL));
	EXPECT_EQ(news->GetProvince(), Province(4));
	EXPECT_EQ(news->GetParameters().GetValue("ATTACKER"), "Frankmark and Brennish Crown") << "three units, two countries";
	EXPECT_EQ(news->GetParameters().GetValue("DEFENDER"), "Valdoria") << "the province's controller";
	EXPECT_EQ(news->GetParameters().GetValue("MESSENGER"), "Marshal");
	siege->Close();
}

TEST_F(CombatNewsTest, OnlyAPlayerWhoAttacksOrIsAttackedHearsOfABattle)
{
	// A null type stands for no news. The first country is the attacker and the second the
	// defender, whichever of them the player is.
	struct
	{
		int player;
		bool naval;
		const char* type;
		int first;
		int second;
	} cases[] = {
		{FRA, false, "ATTACKTHEM", FRA, VAL},
		{VAL, false, "ATTACKUS", FRA, VAL},
		{OST, false, nullptr, 0, 0},
		{FRA, true, "NAVALATTACKTHEM", FRA, VAL},
		{VAL, true, "NAVALATTACKUS", FRA, VAL},
	};
	for (const auto& c : cases)
	{
		// News returns null for two entries as well as for none, so an entry left from the
		// previous case would look like silence.
		m_Idler.logEntries.clear();
		PlayAs(c.player);
		std::unique_ptr<CCombat> battle;
		if (c.naval)
		{
			battle = std::make_unique<CNavalCombat>();
			battle->SetLocation(Province(SEA));
			battle->CreateSides();
			battle->AddAttackingUnit(RaiseNavy(FRA, {"liners"}));
			battle->AddDefendingUnit(RaiseNavy(VAL, {"liners"}));
		}
		else
			battle = StartBattle(Province(4), RaiseArmy(FRA, 4, {"fusiliers"}), RaiseArmy(VAL, 4, {"fusiliers"}));
		battle->PostStartNews();
		EXPECT_EQ(battle->GetLocation()->GetBattle(), battle.get());
		const CMessageValue* news = News();
		if (c.type == nullptr)
			EXPECT_EQ(news, nullptr) << "a battle in the player's neighbour's land that is none of his";
		else
		{
			ASSERT_NE(news, nullptr) << c.type;
			EXPECT_EQ(news->GetType()->GetName(), c.type);
			EXPECT_EQ(news->GetFirstCountry(), Tag(c.first)) << c.type;
			EXPECT_EQ(news->GetSecondCountry(), Tag(c.second)) << c.type;
			EXPECT_EQ(news->GetParameters().GetValue("DEFENDER"), "Valdoria") << c.type;
			EXPECT_EQ(news->GetParameters().GetValue("ATTACKER"), "Frankmark") << c.type;
		}
		// The cases reuse the same two provinces, so each battle has to be closed before the next
		// one starts there.
		battle->Close();
	}
}

TEST_F(CombatNewsTest, AnArmyNextDoorMarchesToTheGunsOnlyWhenAtWarWithTheOtherSide)
{
	// Valdoria counts Ostmark as a friend, Frankmark does not; the battle in Vale has gone on long enough to be
	// reached.
	Country(VAL)->GetRelation(OST)->SetMilitaryAccess(true);
	Country(FRA)->GetRelation(OST)->SetMilitaryAccess(false);
	auto battle = StartBattle(Province(4), RaiseArmy(FRA, 4, {"fusiliers"}), RaiseArmy(VAL, 4, {"fusiliers"}));
	battle->SetRound(100);

	// OST is still at peace with FRA, so the order to march and the friendship with the defender
	// are both present and only the war is missing.
	CArmy* allyOnly = MarcherIn(5, OST);
	battle->CheckMarchToSoundOfGuns();
	EXPECT_EQ(allyOnly->GetLocation(), Province(5)) << "merely allied with the defender, at peace with the attacker";
	EXPECT_EQ(allyOnly->GetCombat(), nullptr);

	// Now the same army qualifies. The three raised after it each fail one other condition: one is
	// moving, one is fighting and one has no order to march.
	DeclareWar(OST, FRA);
	CArmy* moving = MarcherIn(5, OST);
	moving->SetPath(Path({8}), true);
	CArmy* busy = MarcherIn(5, OST);
	// The new war makes this second battle possible; it holds `busy` in province 5 as a defender.
	auto other = StartBattle(Province(5), RaiseArmy(FRA, 5, {"fusiliers"}), busy);
	CArmy* idle = MarcherIn(5, OST);
	idle->SetMarchToGuns(false);
	battle->CheckMarchToSoundOfGuns();
	EXPECT_EQ(allyOnly->GetLocation(), Province(4));
	EXPECT_EQ(allyOnly->GetCombat(), battle.get());
	// The original defender and `allyOnly`. None of the other three was counted in.
	EXPECT_EQ(battle->GetDefenderUnits().GetCount(), 2) << "it joins its friend's side";
	EXPECT_EQ(battle->GetAttackerUnits().GetCount(), 1);
	EXPECT_EQ(busy->GetCombat(), other.get()) << "an army in a battle of its own stays";
	EXPECT_EQ(idle->GetLocation(), Province(5)) << "an army not ordered to march stays";
	EXPECT_EQ(moving->GetLocation(), Province(5)) << "an army on the move stays";
	ASSERT_FALSE(m_Idler.mapTexts.empty());
	// The text appears over province 5, where the army sets out, and not over the battle in 4.
	EXPECT_EQ(m_Idler.mapTexts.back(), (std::pair<int, std::string>(5, "To the guns!")));
	other->Close();
	battle->Close();
}

TEST_F(CombatNewsTest, AnArmyBesiegingNextDoorLeavesItsSiegeWhenItMarches)
{
	// Province 5 belongs to Ostmark, so this war gives the Valdorian army there an enemy to
	// besiege.
	DeclareWar(VAL, OST);
	Country(FRA)->GetRelation(VAL)->SetMilitaryAccess(false);
	auto battle = StartBattle(Province(4), RaiseArmy(FRA, 4, {"fusiliers"}), RaiseArmy(VAL, 4, {"fusiliers"}));
	battle->SetRound(100);
	// A Valdorian army besieging Eastmarch next door; Frankmark counts Valdoria's armies as friends no more.
	CArmy* besieger = MarcherIn(5, VAL);
	std::unique_ptr<CCombat> siege = CCombat::CreateForLoading(KEYWORD_SIEGE_COMBAT);
	siege->SetLocation(Province(5));
	siege->AddAttackingUnit(besieger);
	battle->CheckMarchToSoundOfGuns();
	EXPECT_EQ(besieger->GetSiege(), nullptr);
	// The march takes the army out of the siege from both ends: the army forgets the siege and the
	// siege drops the army. The siege object itself remains, empty, until the test closes it.
	EXPECT_EQ(siege->GetAttackerUnits().GetCount(), 0);
	EXPECT_EQ(besieger->GetCombat(), battle.get());
	EXPECT_EQ(battle->GetDefenderUnits().GetCount(), 2) << "its own country's side";
	siege->Close();
	battle->Close();
}

TEST_F(CombatNewsTest, RebelArmiesGoByTheirFactionsName)
{
	CArmy* risen = RaiseArmy(REB, 4, {"fusiliers"});
	// Same rebel tag as `risen`, but in no faction, so the two armies must be named differently
	// although they share a country.
	CArmy* stray = RaiseArmy(REB, 4, {"fusiliers"});
	auto faction = std::make_unique<CRebelFaction>();
	faction->SetName("Vale Loyalists");
	faction->AddArmy(risen->GetPair());
	// The game state takes over the faction here; `faction` is empty afterwards.
	CGameState::GetInstance()->AddRebelFaction(std::move(faction));
	auto battle = StartBattle(Province(4), risen, RaiseArmy(VAL, 4, {"fusiliers"}));
	battle->AddAttackingUnit(stray);
	// An army in a faction goes by the faction's name, one without by the name of the rebel
	// country.
	EXPECT_EQ(battle->GetAttacker()->GetCountryNames(), "Vale Loyalists and " + Tag(REB).GetName());
	battle->Close();
}

TEST_F(CombatNewsTest, AFightTheManagerStartsIsNewsOnceAndOneReadFromASaveIsNot)
{
	PlayAs(VAL);
	CCombatManager& manager = CGameState::GetInstance()->GetCombatManager();
	RaiseArmy(VAL, 4, {"fusiliers"});
	CArmy* attacker = RaiseArmy(FRA, 4, {"fusiliers"});
	// The army passed in becomes the attacker, so the Valdorian player is the one attacked and the
	// type is ATTACKUS.
	manager.CheckUnit(*attacker, Province(4));
	ASSERT_EQ(manager.GetCombats().size(), 1u);
	const CMessageValue* news = News();
	ASSERT_NE(news, nullptr);
	EXPECT_EQ(news->GetType()->GetName(), "ATTACKUS");

	const std::string written = WrittenMembers(manager);
	manager.Clear();
	// Emptied after the manager, so that the check below sees only what Read itself logs.
	m_Idler.logEntries.clear();
	manager.Read(*ReaderOver(written + "}", "save.eu"));
	EXPECT_EQ(manager.GetCombats().size(), 1u);
	EXPECT_TRUE(m_Idler.logEntries.empty()) << "a loaded battle was told of when it began";
	// The manager belongs to the game state and this fixture has no TearDown of its own, so the
	// loaded battle is removed here.
	manager.Clear();
}
