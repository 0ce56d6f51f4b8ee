/*
 * Puts deliberate mistakes into a small scripted world and checks what the game says about them,
 * then checks how tag changes and recorded changes end up in the histories. The tests alter
 * provinces, countries and wars directly, or feed script text to a history root. Results are read
 * from the captured error lines, from the number of entries a root holds after reading, and from
 * the text a history writes. The tests share the singletons of the game state, the country
 * database and the history database, so the fixture clears the histories after each test.
 */
#include "ScriptTestWorld.h"

#include "core/LogChannels.h"
#include "script/Keywords.h"
#include "country/Loan.h"
#include "diplomacy/Diplomacy.h"
#include "diplomacy/VassalAgreement.h"
#include "diplomacy/War.h"
#include "gamestate/CountryHistory.h"
#include "gamestate/DiplomaticHistory.h"
#include "gamestate/HistoryDatabase.h"
#include "gamestate/ProvinceHistory.h"
#include "gamestate/WarHistory.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
class HistoryWorld : public CScriptTestWorld
{
protected:
	// The histories go first, while the world of the base class still stands, mirroring SetUp,
	// where the base class runs first.
	void TearDown() override
	{
		CHistoryDatabase::GetInstance()->Clear();
		CHistoryDatabase::DeleteInstance();
		CScriptTestWorld::TearDown();
	}

	void SetUp() override
	{
		CScriptTestWorld::SetUp();
		// The game state works on the country list of the database, so a test can look a country
		// up through either one; the tag change test checks both.
		CGameState::GetInstance()->SetCountries(CountryDatabase::GetInstance()->GetCountries());
	}

	// Captured lines end in a line break, so one is added before comparing. The whole line has to
	// match: a line with other text before or after it does not count.
	bool Logged(const std::string& line) const
	{
		const std::vector<std::string> lines = m_Log.On(LOG_ERROR);
		return std::find(lines.begin(), lines.end(), line + "\n") != lines.end();
	}

	std::string ErrorLines() const
	{
		std::string all;
		for (const std::string& line : m_Log.On(LOG_ERROR))
			all += line;
		return all;
	}
};
}

// The validation writes its lines for a world with mistakes and none for what is sound: rebels and enemies may
// hold a province, a non-city needs neither manpower nor tax, and allies at war are reported from both sides.
TEST_F(HistoryWorld, ValidationReportsTheMistakesOfTheSituation)
{
	CGameState& state = *CGameState::GetInstance();
	state.SetDate(CDate::FromString("1700.1.1"));
	// OST owns province 5 and takes no part in the war below, so GBR holding it has no excuse and
	// must be reported.
	Province(5)->SetController(Tag(GBR), CDate::InitNull(), false);
	// FRA attacks VAL and GBR. The test makes no alliance itself: the one between FRA and GBR
	// comes with the fixture's world, and putting GBR among the defenders turns it into a mistake.
	CWar war(Tag(FRA), Tag(VAL));
	war.AddAttacker(Tag(FRA));
	war.AddDefender(Tag(VAL));
	war.AddDefender(Tag(GBR));
	Province(4)->SetController(Tag(FRA), CDate::InitNull(), false);
	// Three cases: province 2 is a city with neither manpower nor tax and earns two lines,
	// province 1 is a city with both and earns none, and province 3 has tax without being a city.
	Province(2)->SetCity(true, false);
	Province(1)->SetCity(true, false);
	Province(1)->SetBaseTax(CFixedPoint(5), false);
	Province(1)->SetManpower(CFixedPoint(2), false);
	Province(3)->SetBaseTax(CFixedPoint(5), false);
	state.ValidateHistory();

	// The texts are compared to the letter, uneven spacing and punctuation included: the manpower
	// line has two spaces after the name and no full stop, the basetax line one space and a full
	// stop.
	const std::vector<std::string> expected = {
		"1700.1.1.0 : Inconsistency in owner/controller for #5 (PROV5 )   (Owner = OST ) (Controller = GBR ) when not at war.",
		"2 - Lowfield  has no manpower specified",
		"2 - Lowfield has no basetax specified.",
		"3 - PROV3 is not a city, but has basetax specified.",
		"Frankmark has no primary culture specified.",
		"Frankmark has no government type specified.",
		"1700.1.1.0 Frankmark lacks a ruler.",
		"1700.1.1.0 Frankmark and Brennish Crown has an alliance when at WAR.",
		"1700.1.1.0 Brennish Crown and Frankmark has an alliance when at WAR.",
	};
	for (const std::string& line : expected)
		EXPECT_TRUE(Logged(line)) << line << "\nlogged:\n" << ErrorLines();
	// Absence is checked on fragments of the joined log, so that no wording of a report can slip
	// past. The space in "#4 " keeps it from matching a longer number such as #41.
	const std::string all = ErrorLines();
	EXPECT_EQ(all.find("#4 "), std::string::npos) << "occupied in a war";
	EXPECT_EQ(all.find("#6 "), std::string::npos) << "held by the rebels";
	EXPECT_EQ(all.find("1 - "), std::string::npos) << "a city with manpower and tax";
	EXPECT_EQ(all.find("Rebels has no"), std::string::npos) << "the rebels need no culture or government";
}

// A vassal at war with its overlord is reported; the vassal bond follows the agreement.
TEST_F(HistoryWorld, ValidationReportsAVassalAtWarWithItsOverlord)
{
	// The overlord comes first and the vassal second: once applied, OST names VAL as its overlord.
	CVassalAgreement vassal;
	vassal.Init(Tag(VAL), Tag(OST), CDate::InitNull());
	vassal.Apply();
	EXPECT_EQ(Country(OST)->GetOverlordTag().GetText(), "VAL");
	CWar war(Tag(VAL), Tag(OST));
	war.AddAttacker(Tag(VAL));
	war.AddDefender(Tag(OST));
	// This test sets no date, which is why the expected line starts with 1.1.1.0.
	CGameState::GetInstance()->ValidateHistory();
	EXPECT_TRUE(Logged("1.1.1.0 Valdoria and OST has a vassal-relationship when at WAR.")) << ErrorLines();
	// The war's sides and the bond are taken back by hand before the local objects go; removing
	// the agreement must also leave OST without a valid overlord tag.
	war.RemoveAttacker(Tag(VAL));
	war.RemoveDefender(Tag(OST));
	vassal.Remove();
	EXPECT_FALSE(Country(OST)->GetOverlordTag().IsValid());
}

// History files with mistakes are reported with what is wrong, and an unknown key's block is skipped whole.
TEST_F(HistoryWorld, ReadingReportsMistakesAndSkipsUnknownBlocks)
{
	ProvinceHistory province(Province(1), true);
	auto reader = ReaderOver("owner = ZZZ\nadd_core = XXX\nmystery = { owner = GBR }\nis_port = yes\n"
							 "1710.1.1 = { controller = GBR }\n",
		"1 - Westreach.txt");
	province.Read(*reader);
	// A known key with an unknown tag is reported yet still becomes an entry, while an unknown key
	// is reported and leaves none.
	EXPECT_TRUE(Logged("Unknown countrytag for ZZZ owner-change in Westreach")) << ErrorLines();
	EXPECT_TRUE(Logged("Unknown countrytag XXX for add-core in Westreach")) << ErrorLines();
	EXPECT_TRUE(Logged("Unknown History Command ==>'mystery'<==  for province: 1 - Westreach.txt")) << ErrorLines();
	// owner, add_core and the dated block; nothing from inside the unknown block or the port statement.
	EXPECT_EQ(province.GetChildren().GetCount(), 3);

	CountryHistory country(Country(FRA), true);
	// The misspelt key is intended, as it has to be unknown to the reader. Only historical_friend
	// leaves an entry, hence the count of 1.
	reader = ReaderOver("goverment = absolute_monarchy\nhistorical_friend = QQQ\n", "FRA.txt");
	country.Read(*reader);
	EXPECT_TRUE(Logged("Unknown History Command ==>'goverment'<==  for Country. FRA.txt line: 1")) << ErrorLines();
	EXPECT_TRUE(Logged("Unknown country tag for QQQ historical friend change for Frankmark")) << ErrorLines();
	EXPECT_EQ(country.GetChildren().GetCount(), 1);

	DiplomaticHistory diplomacy(true);
	// One vassal statement gives two entries, for 1650.1.1 and for 1700.1.1, so a count of 2 shows
	// that the alliance block added nothing.
	reader = ReaderOver("alliance = { first = FRA second = GBR }\nvassal = { first = FRA second = VAL start_date = 1650.1.1 "
						"end_date = 1700.1.1 }\n",
		"diplomacy.txt");
	diplomacy.ReadFile(*reader);
	EXPECT_EQ(diplomacy.GetChildren().GetCount(), 2) << "the vassal bond's start and end; the unknown block skipped";

	// The war is given no name, so the report for QQQ ends right after "in "; the trailing space
	// belongs to the expected line.
	CWar war;
	reader = ReaderOver("add_attacker = QQQ\nmystery = { add_defender = GBR }\n", "war.txt");
	war.GetHistory().Read(*reader);
	EXPECT_TRUE(Logged("Unknown countrytag for QQQ add_attacker in ")) << ErrorLines();
	EXPECT_TRUE(Logged("Unknown History Command ==>'mystery'<==  for war: war.txt")) << ErrorLines();
	EXPECT_EQ(war.GetHistory().GetChildren().GetCount(), 1) << "the entry of the unknown tag, which joins no side";
}

// A country going on under another tag takes its provinces, units and relations along, and the object of the
// target tag takes the old tag with its history, culture, government and capital.
TEST_F(HistoryWorld, TagChangeSwapsWhatTheCountryHolds)
{
	CGameState& state = *CGameState::GetInstance();
	// The pointers are taken before the swap, because afterwards the same index leads to the other
	// object.
	CCountry* france = Country(FRA);
	CCountry* narrow = Country(NAR);
	const CCountryTag fra = Tag(FRA);
	const CCountryTag nar = Tag(NAR);
	// Sets up what has to follow the tag: a capital, the access GBR's relation with FRA holds, and
	// a loan to GBR with FRA as lender.
	france->SetCapital(1);
	Country(GBR)->GetRelation(FRA)->SetMilitaryAccess(true);
	Country(GBR)->AddLoan(std::make_unique<CLoan>(fra, CIdPair(), CFixedPoint(4), 100, 12, true));
	CountryHistory* franceHistory = &france->GetHistory();

	state.ChangeTag(fra, nar);

	// The objects trade places in the list: the one that was FRA now sits at NAR and keeps
	// provinces 1 and 2.
	EXPECT_EQ(CountryDatabase::GetInstance()->GetCountries()[NAR], france);
	EXPECT_EQ(CountryDatabase::GetInstance()->GetCountries()[FRA], narrow);
	EXPECT_EQ(state.GetCountries()[NAR], france);
	EXPECT_EQ(france->GetTag().GetText(), "NAR");
	EXPECT_EQ(narrow->GetTag().GetText(), "FRA");
	EXPECT_EQ(Province(1)->GetOwner().GetText(), "NAR");
	EXPECT_EQ(Province(1)->GetOwner().GetIndex(), NAR);
	EXPECT_EQ(france->GetOwnedProvinces(), (std::vector<int>{1, 2}));
	EXPECT_TRUE(Province(2)->IsCoreOf(nar));
	EXPECT_EQ(narrow->GetCapital(), 1);
	// Compares addresses: the history object itself changes hands and is not copied.
	EXPECT_EQ(&narrow->GetHistory(), franceHistory);
	EXPECT_TRUE(Country(GBR)->GetRelation(NAR)->HasMilitaryAccess());
	EXPECT_FALSE(Country(GBR)->GetRelation(FRA)->HasMilitaryAccess());
	EXPECT_EQ(Country(GBR)->GetLoans().front()->GetLender().GetText(), "NAR");
	EXPECT_EQ(m_Coalition.GetMembers().front().GetText(), "NAR");
	// The object now tagged NAR starts over with a history of one dated block, whose first entry
	// records the tag it came from.
	ASSERT_EQ(france->GetHistory().GetChildren().GetCount(), 1);
	EXPECT_EQ(france->GetHistory().GetChildren().GetHead()->m_Value->GetChildren().GetHead()->m_Value->GetType(),
		KEYWORD_CHANGED_TAG_FROM);
}

// Changes made in a running game are recorded at the game's date, a country's of one date in one block; the
// written history reads back to the same text.
TEST_F(HistoryWorld, RecordedChangesGoIntoTheOwnersHistoryAndReadBack)
{
	CGameState::GetInstance()->SetDate(CDate::FromString("1750.3.1"));
	// Passing true records the change. Both capitals fall on 1750.3.1, so they share one block
	// with two entries, while the core goes into the history of province 4.
	Country(FRA)->SetCapital(2, true);
	Country(FRA)->SetCapital(1, true);
	Province(4)->AddCore(Tag(FRA), true);
	ASSERT_EQ(Country(FRA)->GetHistory().GetChildren().GetCount(), 1);
	EXPECT_EQ(Country(FRA)->GetHistory().GetChildren().GetHead()->m_Value->GetChildren().GetCount(), 2);
	ASSERT_EQ(Province(4)->GetHistory().GetChildren().GetCount(), 1);

	const std::string written = WrittenMembers(Country(FRA)->GetHistory());
	EXPECT_NE(written.find("1750.3.1.0"), std::string::npos) << written;
	EXPECT_NE(written.find("capital=2"), std::string::npos) << written;
	// A second root over the same country reads the text back, so the comparison does not depend
	// on entries the first root already holds.
	CountryHistory copy(Country(FRA), true);
	auto reader = ReaderOver(written, "save.txt");
	copy.Read(*reader);
	EXPECT_EQ(WrittenMembers(copy), written);
	EXPECT_NE(WrittenMembers(Province(4)->GetHistory()).find("add_core=\"FRA\""), std::string::npos)
		<< WrittenMembers(Province(4)->GetHistory());
}
