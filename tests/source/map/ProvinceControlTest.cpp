#include "CapturedLog.h"
#include "ProvinceWorld.h"

#include "core/LogChannels.h"
#include "gamestate/MessageHandler.h"
#include "gamestate/MessageType.h"
#include "gamestate/MessageValue.h"
#include "gamestate/NullIdlerServices.h"
#include "gamestate/ProvinceHistoryEntry.h"
#include "graphics/Color.h"
#include "military/Army.h"
#include "military/Siege.h"
#include "rules/Defines.h"
#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "gamestate/ProvinceHistory.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
// Keeps the messages the game logs: their type and the parameters the dominance news names.
class CNewsLog : public CNullIdlerServices
{
public:
	bool AddLogMessage(const CMessageValue& message) override
	{
		const CMessageParameterList& parameters = message.GetParameters();
		entries.push_back(message.GetType()->GetName() + " " + parameters.GetValue("PROV") + " " +
			parameters.GetValue("TAKER") + "<" + parameters.GetValue("GIVER") + " " + parameters.GetValue("TYPE"));
		return true;
	}
	void RequestRefresh(int kind, int provinceId) override { refreshes.push_back(kind * 1000 + provinceId); }

	std::vector<std::string> entries;
	std::vector<int> refreshes;
};

class ProvinceControl : public CProvinceWorld
{
protected:
	static void SetPlaying(bool playing) { CGameState::GetInstance()->SetGameRunning(playing); }

	static std::set<int> ListOf(const std::vector<int>& provinces) { return {provinces.begin(), provinces.end()}; }

	// Every country's lists of owned, controlled and core provinces say what the provinces say, once each.
	void ExpectListsFollowTheProvinces(const std::string& step) const
	{
		for (int country = FRA; country <= NAR; ++country)
		{
			std::set<int> owned;
			std::set<int> controlled;
			std::set<int> cores;
			for (int id = 0; id <= 8; ++id)
			{
				if (Province(id)->GetOwner().GetIndex() == country)
					owned.insert(id);
				if (Province(id)->GetController().GetIndex() == country)
					controlled.insert(id);
				if (Province(id)->IsCoreOf(Tag(country)))
					cores.insert(id);
			}
			const CCountry& c = *Country(country);
			ASSERT_EQ(ListOf(c.GetOwnedProvinces()), owned) << step << " owned by " << country;
			ASSERT_EQ(c.GetOwnedProvinces().size(), owned.size()) << step;
			ASSERT_EQ(ListOf(c.GetControlledProvinces()), controlled) << step << " controlled by " << country;
			ASSERT_EQ(c.GetControlledProvinces().size(), controlled.size()) << step;
			ASSERT_EQ(ListOf(c.GetCoreProvinces()), cores) << step << " cores of " << country;
			ASSERT_EQ(c.GetCoreProvinces().size(), cores.size()) << step;
		}
	}
};
}

// Owners, controllers and cores changed at random, in and out of a game, with and without the countries' lists
// kept by the province, at war and at peace: every country's lists stay those of the provinces, and the rebels
// never own.
TEST_F(ProvinceControl, RandomChangesKeepEveryCountrysListsConsistent)
{
	// The world lists province 6 among the rebels' own; nobody owns it.
	Country(REB)->RemoveOwnedProvince(6);
	War({GBR, REB}, {FRA, OST});
	ExpectListsFollowTheProvinces("start");
	std::mt19937 random(1805);
	const auto pick = [&random](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
	for (int step = 0; step < 3000; ++step)
	{
		CProvince& province = *Province(pick(9));
		const CCountryTag tag = Tag(pick(NAR + 1));
		SetPlaying(pick(2) == 0);
		switch (pick(7))
		{
		case 0:
			province.SetOwner(tag, Today(), pick(2) == 0, true, pick(2) == 0);
			break;
		case 1:
			province.SetController(tag, Today(), pick(2) == 0);
			break;
		case 2:
			province.ChangeOwner(tag, Today(), pick(2) == 0);
			break;
		case 3:
			province.AddCore(tag, pick(2) == 0);
			break;
		case 4:
			province.RemoveCore(tag, pick(2) == 0);
			break;
		case 5:
			province.ResolveCapture(tag);
			break;
		default:
			province.DailyUpdate();
			break;
		}
		ExpectListsFollowTheProvinces("step " + std::to_string(step));
		ASSERT_FALSE(province.GetOwner().IsRebel()) << step;
	}
}

// The rebels never own: the province is left as it was. A tag outside the country database is refused as owner,
// controller or core, with a line; "---" takes the province from its owner.
TEST_F(ProvinceControl, RebelsAndUnknownCountriesAreRefused)
{
	CProvince& province = *Province(2);
	province.GetFlags().SetFlag("granary", Today());
	province.SetOwner(Tag(REB), Today(), true, true, true);
	EXPECT_EQ(province.GetOwner(), Tag(FRA));
	EXPECT_TRUE(province.GetFlags().HasFlag("granary"));

	for (const CCountryTag& stranger : {CCountryTag("ZZZ", 99), CCountryTag("XXX", -1)})
	{
		province.SetOwner(stranger, Today(), false, true, false);
		province.SetController(stranger, Today(), false);
		province.AddCore(stranger, false);
		EXPECT_EQ(province.GetOwner(), Tag(FRA));
		EXPECT_EQ(province.GetController(), Tag(FRA));
	}
	EXPECT_EQ(m_Log.On(LOG_ERROR).size(), 6u);
	EXPECT_EQ(m_Log.On(LOG_ERROR)[0], "Refused owner ZZZ (index 99) of province 2: no such country\n");

	province.SetOwner(CCountryTag(), Today(), true, true, false);
	EXPECT_FALSE(province.HasOwner());
	EXPECT_FALSE(province.GetFlags().HasFlag("granary")) << "an owner that is no country takes the flags along";
	EXPECT_EQ(Country(FRA)->GetOwnedProvinces(), std::vector<int>{1});
	EXPECT_EQ(province.GetController(), Tag(FRA)) << "control is a matter of its own";
}

// Outside a game a real controller of an unowned province also owns it; during a game an unowned province that
// is no city cannot be taken at all, and a city is taken with its ownership.
TEST_F(ProvinceControl, AnUnownedProvinceIsTakenOnlyAsACityDuringAGame)
{
	CProvince& wild = *Province(8);
	SetPlaying(true);
	wild.SetController(Tag(GBR), Today(), true);
	EXPECT_FALSE(wild.GetController().IsValid());
	wild.SetCity(true, false);
	wild.SetController(Tag(GBR), Today(), true);
	EXPECT_EQ(wild.GetOwner(), Tag(GBR));

	SetPlaying(false);
	CProvince& rebels = *Province(6);
	rebels.SetController(Tag(VAL), Today(), false);
	EXPECT_EQ(rebels.GetOwner(), Tag(VAL));
	EXPECT_EQ(Country(VAL)->GetOwnedProvinces(), (std::vector<int>{4, 6}));
	EXPECT_EQ(Country(GBR)->GetControlledProvinces(), (std::vector<int>{3, 8}));
}

// The owner of a city taken with history pays prestige: the capital's cost, unless rebels take it, else the
// province's; nothing for a province that is no city or a change without history. The costs are changes, below 0
// a loss.
TEST_F(ProvinceControl, ALostCityCostsItsOwnerPrestige)
{
	const CDefineOverride capital(NDiplomacy::LOSE_CAPITAL_PRESTIGE_COST, CFixedPoint(-10));
	const CDefineOverride city(NDiplomacy::LOSE_PROVINCE_PRESTIGE_COST, CFixedPoint(-2));
	struct
	{
		int province;
		bool isCity;
		int taker;
		bool withHistory;
		int prestige;
	} cases[] = {{1, true, GBR, true, -10}, {1, true, REB, true, -2}, {2, true, GBR, true, -2}, {2, false, GBR, true, 0},
		{1, true, GBR, false, 0}};
	for (const auto& c : cases)
	{
		CProvince& province = *Province(c.province);
		province.SetCity(c.isCity, false);
		const CFixedPoint before = Country(FRA)->GetPrestige();
		province.SetController(Tag(c.taker), Today(), c.withHistory);
		EXPECT_EQ(Country(FRA)->GetPrestige() - before, CFixedPoint(c.prestige)) << c.province << " " << c.taker;
		province.SetController(Tag(FRA), Today(), false);
	}
}

// A vassal takes for its overlord while the overlord fights the controller, except on its own cores; a country
// at peace with the controller leaves it in control; an ally of the owner hands the province back and is
// thanked with the define's relation.
TEST_F(ProvinceControl, ACaptureGoesToWhomTheWarsSay)
{
	const CDefineOverride most(NDiplomacy::RELATION_MAX, CFixedPoint(200));
	const CDefineOverride least(NDiplomacy::RELATION_MIN, CFixedPoint(-200));
	const CDefineOverride thanks(NDiplomacy::LIBERATE_OCCUPIED_PROVINCE_INCREASE_RELATION, CFixedPoint(10));
	Country(VAL)->SetOverlordTag(Tag(GBR));
	CWar& war = War({GBR, VAL}, {FRA, OST});
	SetDate("1701.3.1");

	EXPECT_FALSE(Province(1)->ResolveCapture(Tag(NAR))) << "at peace with FRA";
	EXPECT_TRUE(Province(1)->ResolveCapture(Tag(VAL)));
	EXPECT_EQ(Province(1)->GetController(), Tag(GBR));
	EXPECT_TRUE(Country(GBR)->IsCachedDataDirty());
	EXPECT_TRUE(Province(2)->ResolveCapture(Tag(VAL)));
	EXPECT_EQ(Province(2)->GetController(), Tag(VAL)) << "a core of the vassal";

	Country(FRA)->SetRelation(Tag(OST), CFixedPoint(0));
	EXPECT_TRUE(Province(1)->ResolveCapture(Tag(OST)));
	EXPECT_EQ(Province(1)->GetController(), Tag(FRA));
	EXPECT_EQ(war.GetActionDate(), Today()) << "taken back from an enemy of the owner";
	EXPECT_EQ(Country(FRA)->GetRelation(OST)->GetValue(), CFixedPoint(10));
	EXPECT_EQ(Country(OST)->GetRelation(FRA)->GetValue(), CFixedPoint(10));
	EXPECT_FALSE(Province(1)->ResolveCapture(Tag(FRA)));
	EXPECT_EQ(Country(FRA)->GetRelation(OST)->GetValue(), CFixedPoint(10)) << "the owner held it already";
}

// While a game runs, control of a dominance objective changing hands is news: for the player in its own form, for
// the others in the plain one, naming the objective's kind; the dominance map shows the objective dark while an
// enemy holds it and bright while the player or a coalition partner does.
TEST_F(ProvinceControl, DominanceObjectivesMakeNewsAndColours)
{
	ReadInto(*Country(FRA), "land_dominance = 2\nnaval_dominance = 1\n", "FRA.txt");
	ReadInto(*Country(VAL), "land_dominance = 2\n", "VAL.txt");
	CNewsLog news;
	CGameState::GetInstance()->SetIdler(&news);
	CGameState::GetInstance()->SetPlayerTag(Tag(FRA));
	CMessageHandler* handler = CMessageHandler::GetInstance();
	handler->EnableDisplay();
	auto types = ReaderOver("DOMINANCE_OBJECTIVE_TAKEN_PLAYER = { log = yes }\nDOMINANCE_OBJECTIVE_TAKEN = { log = yes }\n"
							"DOMINANCE_OBJECTIVE_LOST_PLAYER = { log = yes }\nDOMINANCE_OBJECTIVE_LOST = { log = yes }\n",
		"messagetypes.txt");
	handler->ReadMessageTypes(*types);
	const auto colour = [this](int id) { return Province(id)->GetDominanceColour().GetRGBA(); };
	using RGBA = std::array<float, 4>;

	Province(2)->SetController(Tag(VAL), Today(), false);
	EXPECT_TRUE(news.entries.empty()) << "no news outside a game";
	EXPECT_EQ(colour(2), (RGBA{0.0f, 0.4f, 0.0f, 1.0f}));
	SetPlaying(true);
	Province(2)->SetController(Tag(FRA), Today(), true);
	Province(1)->SetController(Tag(VAL), Today(), true);
	EXPECT_EQ(news.entries, (std::vector<std::string>{
								"DOMINANCE_OBJECTIVE_TAKEN_PLAYER Lowfield Frankmark<Valdoria Land dominance",
								"DOMINANCE_OBJECTIVE_LOST Lowfield Frankmark<Valdoria Land dominance",
								"DOMINANCE_OBJECTIVE_LOST_PLAYER Westreach Valdoria<Frankmark Naval dominance"}));
	EXPECT_EQ(colour(2), (RGBA{0.2f, 1.0f, 0.2f, 1.0f}));
	EXPECT_EQ(colour(1), (RGBA{0.0f, 0.0f, 0.4f, 1.0f}));
	Province(1)->SetController(Tag(GBR), Today(), false);
	EXPECT_EQ(colour(1), (RGBA{0.2f, 0.2f, 1.0f, 1.0f})) << "GBR is FRA's coalition partner";
	EXPECT_EQ(colour(3), (RGBA{1.0f, 1.0f, 1.0f, 1.0f}));
	EXPECT_NE(std::find(news.refreshes.begin(), news.refreshes.end(), 1001), news.refreshes.end());
	CGameState::GetInstance()->SetIdler(nullptr);
	CMessageHandler::DestroyInstance();
}

// A conquest destroys what is destroyed on conquest, unless it is spared on a core and the conqueror has one;
// building counts move to the new owner; defection ends. Timed modifiers end with an owner change in a game only.
TEST_F(ProvinceControl, APeaceTransferKeepsOnlyTheBuildingsTheConquerorMayKeep)
{
	for (int id : {1, 2})
	{
		Province(id)->AddBuilding(Building("workshop"), false);
		Province(id)->AddBuilding(Building("guildhall"), false);
		Province(id)->AddBuilding(Building("fort2"), false);
	}
	ReadInto(*Province(2), "defection = yes\nmodifier = { modifier = \"good_harvest\" date = \"1705.1.1\" }\n");
	Province(2)->ChangeOwner(Tag(VAL), Today(), true);
	EXPECT_FALSE(Province(2)->HasBuilding(*Building("workshop")));
	EXPECT_TRUE(Province(2)->HasBuilding(*Building("guildhall"))) << "VAL has a core";
	EXPECT_TRUE(Province(2)->HasBuilding(*Building("fort2")));
	EXPECT_FALSE(Province(2)->IsDefecting());
	EXPECT_EQ(Province(2)->GetTimedModifiers().size(), 1u);
	EXPECT_EQ(Country(VAL)->GetNumProvincesWithBuilding(*Building("fort1")), 1);
	EXPECT_EQ(Country(VAL)->GetNumProvincesWithBuilding(*Building("guildhall")), 1);
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("fort1")), 1);
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("workshop")), 1);

	SetPlaying(true);
	Province(2)->ChangeOwner(Tag(FRA), Today(), true);
	EXPECT_TRUE(Province(2)->GetTimedModifiers().empty());
	Province(1)->ChangeOwner(Tag(GBR), Today(), true);
	EXPECT_FALSE(Province(1)->HasBuilding(*Building("guildhall"))) << "GBR has no core";
	EXPECT_EQ(Province(1)->GetController(), Tag(GBR));
	EXPECT_EQ(Country(FRA)->GetNumProvincesWithBuilding(*Building("workshop")), 0);
}

// A province that changes hands in peace sends away the armies of every country the new owner grants no access;
// the new owner's own stay.
TEST_F(ProvinceControl, ArmiesWithoutAccessLeaveAProvinceThatChangesHands)
{
	std::vector<std::unique_ptr<CArmy>> armies;
	for (int country : {FRA, GBR, VAL})
	{
		armies.push_back(std::make_unique<CArmy>());
		armies.back()->SetCountry(Tag(country));
		armies.back()->SetLocation(Province(2), false);
	}
	Province(2)->ChangeOwner(Tag(VAL), Today(), true);
	EXPECT_TRUE(armies[0]->IsLeaving()) << "FRA";
	EXPECT_TRUE(armies[1]->IsLeaving()) << "GBR";
	EXPECT_FALSE(armies[2]->IsLeaving()) << "VAL";
}

// A change of controller hands the old controller's garrison to the game for deletion; its other armies and
// other countries' garrisons stay.
TEST_F(ProvinceControl, TheOldControllersGarrisonGoesWithTheProvince)
{
	struct SCase
	{
		int country;
		bool garrison;
		bool deleted;
	};
	const std::vector<SCase> cases = {{FRA, true, true}, {FRA, false, false}, {GBR, true, false}};
	std::vector<std::unique_ptr<CArmy>> armies;
	for (const SCase& c : cases)
	{
		armies.push_back(std::make_unique<CArmy>());
		armies.back()->SetCountry(Tag(c.country));
		armies.back()->Create(CGameState::GetInstance()->NewUnitId());
		armies.back()->SetGarrison(c.garrison);
		armies.back()->SetLocation(Province(2), false);
	}
	ASSERT_EQ(Province(2)->GetController(), Tag(FRA));
	Province(2)->SetController(Tag(FRA), Today(), true);
	EXPECT_FALSE(CGameState::GetInstance()->IsQueuedForDeletion(*armies[0])) << "no change, no deletion";
	Province(2)->SetController(Tag(GBR), Today(), true);
	for (std::size_t i = 0; i < cases.size(); ++i)
		EXPECT_EQ(CGameState::GetInstance()->IsQueuedForDeletion(*armies[i]), cases[i].deleted) << i;
}

// A country's cores held by one owner, in the order the cores were gained.
TEST_F(ProvinceControl, CoresAreFoundByTheirOwner)
{
	CGameState& state = *CGameState::GetInstance();
	Province(2)->ChangeOwner(Tag(VAL), Today(), false);
	Province(4)->AddCore(Tag(FRA), false);
	EXPECT_EQ(state.GetCoresOwnedBy(Tag(FRA), Tag(FRA)), std::vector<CProvince*>{Province(1)});
	EXPECT_EQ(state.GetCoresOwnedBy(Tag(FRA), Tag(VAL)), (std::vector<CProvince*>{Province(2), Province(4)}));
	EXPECT_TRUE(state.GetCoresOwnedBy(Tag(GBR), Tag(GBR)).empty());
}

// Each day an occupied province goes back to an owner no longer at war with its controller, never from or to
// rebels; a city its owner holds takes back the neighbours of that owner where no enemy stands.
TEST_F(ProvinceControl, ControlReturnsWhereNoWarKeepsIt)
{
	CWar& war = War({GBR}, {FRA});
	Province(2)->SetController(Tag(GBR), Today(), true);
	Province(5)->SetController(Tag(REB), Today(), true);
	for (int id : {2, 5})
		Province(id)->DailyUpdate();
	EXPECT_EQ(Province(2)->GetController(), Tag(GBR));
	war.RemoveAttacker(Tag(GBR));
	for (int id : {2, 5})
		Province(id)->DailyUpdate();
	EXPECT_EQ(Province(2)->GetController(), Tag(FRA));
	EXPECT_EQ(Province(5)->GetController(), Tag(REB));

	War({GBR}, {FRA});
	Province(1)->SetCity(true, false);
	Province(2)->SetController(Tag(GBR), Today(), true);
	CArmy army;
	army.SetCountry(Tag(GBR));
	Province(2)->AddUnit(&army);
	Province(1)->DailyUpdate();
	EXPECT_EQ(Province(2)->GetController(), Tag(GBR)) << "a GBR army stands there";
	Province(2)->RemoveUnit(&army);
	Province(1)->DailyUpdate();
	EXPECT_EQ(Province(2)->GetController(), Tag(FRA));
}

// Cores come and go with their countries' lists; a core given clears the temporary claim; a repeated core and a
// missing one are refused with their lines.
TEST_F(ProvinceControl, CoresComeAndGoWithTheirLines)
{
	Country(GBR)->AddTempClaim(2);
	Province(2)->AddCore(Tag(GBR), true);
	EXPECT_FALSE(Country(GBR)->HasTempClaim(2));
	EXPECT_EQ(Country(GBR)->GetCoreProvinces(), std::vector<int>{2});
	Province(2)->AddCore(Tag(GBR), true);
	Province(2)->RemoveCore(Tag(VAL), true);
	Province(2)->RemoveCore(Tag(VAL), true);
	EXPECT_FALSE(Province(2)->IsCoreOf(Tag(VAL)));
	EXPECT_TRUE(Country(VAL)->GetCoreProvinces().empty());
	EXPECT_EQ(m_Log.On(LOG_ERROR), (std::vector<std::string>{"Failed to set prov 2 as core for GBR, it is already core!\n",
									   "Failed to remove prov 2 as core for VAL, it hasnt got it!\n"}));
}

// A swap of two countries' tags moves their cores with them, and a reset forgets every core.
TEST_F(ProvinceControl, CoresFollowASwapOfTagsAndAReset)
{
	CProvince& province = *Province(2);
	province.AddCore(Tag(GBR), false);
	std::set<int> before;
	for (const CCountryTag& core : province.GetCores())
		before.insert(core.GetIndex());
	ASSERT_FALSE(before.count(NAR));
	province.SwapCountryTags(Tag(GBR), Tag(NAR));
	for (int country = FRA; country <= NAR; ++country)
	{
		const int was = country == NAR ? GBR : (country == GBR ? NAR : country);
		EXPECT_EQ(province.IsCoreOf(Tag(country)), before.count(was) == 1) << country;
	}
	province.Reset();
	for (int country = FRA; country <= NAR; ++country)
		EXPECT_FALSE(province.IsCoreOf(Tag(country))) << country;
}

// A siege with attackers puts its first attacker in effective control and stops supply while it lasts.
TEST_F(ProvinceControl, ASiegeChangesTheEffectiveController)
{
	CSiege siege;
	Province(1)->SetSiege(&siege);
	EXPECT_EQ(Province(1)->GetEffectiveController(), Tag(FRA)) << "no attacker yet";
	siege.AddAttackerTag(Tag(REB));
	siege.AddAttackerTag(Tag(GBR));
	EXPECT_EQ(Province(1)->GetEffectiveController(), Tag(REB));
	EXPECT_EQ(Province(1)->GetSupplyProduction(), CFixedPoint());
	const std::vector<std::string> sources = Sources(*Province(1));
	EXPECT_NE(std::find(sources.begin(), sources.end(), "under_siege"), sources.end());
	Province(1)->EndSiege();
	EXPECT_EQ(Province(1)->GetEffectiveController(), Tag(FRA));
	EXPECT_FALSE(Province(1)->HasSiege());
}

// National defense: a core the owner holds itself, of its own culture group, while the owner fights a war that
// began with an attack on it; not in a war it began.
TEST_F(ProvinceControl, ACountryAttackedDefendsItsHeartland)
{
	const auto defended = [this](int id) {
		Province(id)->UpdateModifiers();
		const std::vector<std::string> sources = Sources(*Province(id));
		return std::find(sources.begin(), sources.end(), "national_defense") != sources.end();
	};
	ReadInto(*Province(1), "culture = valdorian\n");
	War({FRA}, {VAL});
	EXPECT_FALSE(defended(1));
	War({GBR}, {FRA});
	EXPECT_TRUE(defended(1));
	EXPECT_FALSE(defended(2)) << "no culture of the western group";
	Province(1)->SetController(Tag(GBR), Today(), false);
	EXPECT_FALSE(defended(1));
}

// The history searches read the province's history from the newest entry back; with no history every date is
// the null date and there are no owners.
TEST_F(ProvinceControl, HistorySearchesReadTheNewestEntriesFirst)
{
	CProvince& province = *Province(2);
	auto record = [&province](int keyword, const char* tag, const char* date) {
		auto* entry = new CProvinceHistoryEntry(&province, keyword);
		entry->SetValue(tag);
		province.AddHistoryEntry(entry, CDate::FromString(date));
	};
	const CDate none = CDate::InitNull();
	EXPECT_EQ(province.GetOwnerSince(Tag(FRA)), none);
	EXPECT_EQ(province.GetLastOwnerChangeDate(), none);
	EXPECT_FALSE(province.GetHistoryOwner(0).IsValid());
	EXPECT_EQ(province.CountHistoryOwners(), 0);

	record(KEYWORD_OWNER, "FRA", "1500.1.1");
	record(KEYWORD_OWNER, "GBR", "1600.1.1");
	record(KEYWORD_OWNER, "FRA", "1650.1.1");
	record(KEYWORD_CONTROLLER, "GBR", "1660.1.1");
	EXPECT_EQ(province.GetOwnerSince(Tag(FRA)), CDate::FromString("1650.1.1"));
	EXPECT_EQ(province.GetOwnerSince(Tag(GBR)), CDate::FromString("1600.1.1"));
	EXPECT_EQ(province.GetControllerSince(Tag(GBR)), CDate::FromString("1660.1.1"));
	EXPECT_EQ(province.GetLastOwnerChangeDate(), CDate::FromString("1650.1.1"));
	EXPECT_EQ(province.GetLastControllerChangeDate(), CDate::FromString("1660.1.1"));
	EXPECT_EQ(province.GetHistoryOwner(0).GetIndex(), Tag(FRA).GetIndex());
	EXPECT_EQ(province.GetHistoryOwner(1).GetIndex(), Tag(GBR).GetIndex());
	EXPECT_EQ(province.GetHistoryOwner(2).GetIndex(), Tag(FRA).GetIndex());
	EXPECT_FALSE(province.GetHistoryOwner(3).IsValid());
	EXPECT_EQ(province.CountHistoryOwners(), 3);

	// An owner of nobody ends the count of owners; the owners before it are still found one by one.
	record(KEYWORD_OWNER, "---", "1550.1.1");
	EXPECT_EQ(province.CountHistoryOwners(), 2);
	EXPECT_EQ(province.GetHistoryOwner(2).GetIndex(), Tag(FRA).GetIndex());
}

namespace
{
std::string WrittenHistory(const CProvince& province)
{
	CByteBuffer buffer;
	{
		CScriptWriter writer(new CMemoryFile(&buffer, true, FILE_TEXT, false), true);
		writer.WriteTopLevel(province.GetHistory());
	}
	return std::string(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}
}

// A dated block of a history whose key is no date of the calendar is reported with its line and passed over; the
// blocks around it are read.
TEST_F(ProvinceControl, AHistoryBlockOfNoDateIsReportedAndPassedOver)
{
	CProvince& province = *Province(3);
	province.GetHistory().ClearChildren();
	const std::string text = "1700.1.1 = { owner = \"FRA\" }\n1700.2.30 = { owner = \"GBR\" }\n2147483647.99.99.99 = { }\n"
							 "1701.1.1 = { controller = \"GBR\" }\n";
	auto file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
	file->SetName("history/provinces/3.txt");
	CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
	province.GetHistory().Read(reader);
	EXPECT_EQ(reader.GetFirstProblem(), "history/provinces/3.txt:2: Malformed \"1700.2.30\"");
	const std::string written = WrittenHistory(province);
	EXPECT_NE(written.find("1700.1.1.0="), std::string::npos) << written;
	EXPECT_NE(written.find("1701.1.1.0="), std::string::npos) << written;
	EXPECT_EQ(written.find("owner=\"GBR\""), std::string::npos) << written;
}

// Entries recorded during a game, at any hour, come back from their saved text as they were held: the same text
// again and the same answers to the history searches.
TEST_F(ProvinceControl, RecordedHistoryReadsBackAsItWasHeld)
{
	CProvince& played = *Province(2);
	auto record = [&played](int keyword, const char* value, const char* date) {
		auto* entry = new CProvinceHistoryEntry(&played, keyword);
		entry->SetValue(value);
		played.AddHistoryEntry(entry, CDate::FromString(date));
	};
	record(KEYWORD_OWNER, "FRA", "1500.1.1");
	record(KEYWORD_OWNER, "GBR", "1700.1.1.0");
	record(KEYWORD_CONTROLLER, "FRA", "1700.1.16.7");
	record(KEYWORD_OWNER, "FRA", "1700.1.16.7");
	record(KEYWORD_OWNER, "---", "1700.2.3.7");
	record(KEYWORD_ADD_CORE, "GBR", "1700.2.3.7");
	const std::string text = WrittenHistory(played);

	CProvince& loaded = *Province(3);
	loaded.GetHistory().ClearChildren();
	{
		const CCapturedLog log;
		auto file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
		CScriptReader reader(new CTextLexer(file, true), "UNNAMED_SESSION", true);
		loaded.GetHistory().Read(reader);
		EXPECT_TRUE(log.On(LOG_ERROR).empty()) << "an owner of nobody reads back without an error";
	}
	EXPECT_EQ(WrittenHistory(loaded), text);
	for (int tag : {FRA, GBR})
	{
		EXPECT_EQ(loaded.GetOwnerSince(Tag(tag)), played.GetOwnerSince(Tag(tag))) << tag;
		EXPECT_EQ(loaded.GetControllerSince(Tag(tag)), played.GetControllerSince(Tag(tag))) << tag;
	}
	EXPECT_EQ(loaded.GetLastOwnerChangeDate(), played.GetLastOwnerChangeDate());
	EXPECT_EQ(loaded.GetLastControllerChangeDate(), played.GetLastControllerChangeDate());
	EXPECT_EQ(loaded.CountHistoryOwners(), played.CountHistoryOwners());
	for (int n = 0; n < 4; ++n)
		EXPECT_EQ(loaded.GetHistoryOwner(n).GetIndex(), played.GetHistoryOwner(n).GetIndex()) << n;
}
